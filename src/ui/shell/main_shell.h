#pragma once

#include "core/base/observable.h"
#include "ui/shared/icons.h"

#include <QWidget>
#include <functional>

class BottomTabBar;
class QStackedWidget;

// The home screen: five study areas side by side, switched by a bottom bar.
// Every page is created with the shell and kept alive while hidden.
class MainShell : public QWidget {
    Q_OBJECT
public:
    explicit MainShell(QWidget *parent = nullptr);

    // One tab: everything the shell knows of it.
    struct Tab {
        QString label;
        Icons::Glyph icon;
        // Makes the tab's page (after the shell's first frame).
        std::function<QWidget *(QWidget *parent)> build;
        // The count its badge shows while above 0, looked up when the shell
        // is made; none: the tab has no badge.
        std::function<const Observable<int> &()> badge;
    };
    // The tabs in their order.
    static const QList<Tab> &tabs();

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    QWidget *page(int index) const;
    int pageCount() const;
    // Badge text of a tab: empty when hidden.
    QString badgeText(int index) const;
    QWidget *navigationBar() const;
    // Builds every page's content: the shown one first, the others one per
    // event-loop turn. Runs by itself after the shell's first frame.
    void buildPages();
    // Puts the bottom bar after the shown page in the window's Tab order.
    void placeBarLastInTabOrder();

signals:
    void currentIndexChanged(int index);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int m_index = 0;
    QStackedWidget *m_stack;
    BottomTabBar *m_bar;
    bool m_framed = false;
};
