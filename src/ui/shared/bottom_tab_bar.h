#pragma once

#include "ui/shared/icons.h"

#include <QColor>
#include <QWidget>
#include <variant>

class BottomTabItem;

// The row of tabs along the bottom of the shell and of the test pages. Every
// item shows its icon over its label and the items share the width equally;
// the selected one is drawn in the selected colour with a bold label, the
// others muted. An icon is a glyph, or a short text such as a part number
// (bold, the size of a glyph), as on the test pages' part tabs. Each item may
// carry a badge, a count at its icon's top end corner in a colour of its own
// (the test pages turn a part's badge green once every question is answered).
//
// One Tab stop whose items Tab walks; Enter and Space pick the focused item.
// The bar grows with the text scale so the labels are never cut.
//
//     auto *tabs = new BottomTabBar(page);
//     tabs->addTab(QStringLiteral("Part 1"), QStringLiteral("1"));
//     connect(tabs, &BottomTabBar::currentChanged, page, &MyPage::showPart);
//     tabs->setBadge(0, QStringLiteral("7"), MockTestColors::incomplete());
class BottomTabBar : public QWidget {
    Q_OBJECT
public:
    using Icon = std::variant<Icons::Glyph, QString>;

    explicit BottomTabBar(QWidget *parent = nullptr);

    void addTab(const QString &label, Icon icon);
    int count() const { return int(m_items.size()); }
    QString label(int index) const;
    int currentIndex() const { return m_current; }
    // Selects an item; currentChanged follows a change.
    void setCurrentIndex(int index);
    // An empty text hides the badge. Without a colour the badge takes the
    // count-badge colour of the theme (practiceWarning), as the shell's do.
    void setBadge(int index, const QString &text, const QColor &color = {});
    QString badgeText(int index) const;
    QColor badgeColor(int index) const;
    // The selected item's colour: the theme's accent unless set.
    void setSelectedColor(const QColor &color);
    QColor selectedColor() const;
    // The item widget, for tests and for the window's Tab order.
    QWidget *item(int index) const;

    // The bar's height at text scale 1; larger text makes it taller.
    static constexpr int baseHeight = 64;
    static int currentHeight();

signals:
    // A tap or a key picked another item, or setCurrentIndex() changed it.
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *e) override;

private:
    friend class BottomTabItem;
    QRectF itemRect(int i) const;
    int itemAt(QPointF pos) const;
    void refresh();

    QList<BottomTabItem *> m_items;
    int m_current = 0;
    int m_pressed = -1;
    QColor m_selected;
};
