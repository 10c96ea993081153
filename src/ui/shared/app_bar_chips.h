#pragma once

#include "ui/shared/icons.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class InkRipple;
class QScrollArea;
class QHBoxLayout;
class QVariantAnimation;

// One chip of an app-bar chip bar.
struct AppBarChipData {
    QString label;
    bool selected = false;
    std::function<void()> onTap;
};

class AppBarChip : public QWidget {
    Q_OBJECT
public:
    explicit AppBarChip(AppBarChipData data, QWidget *parent = nullptr);
    const AppBarChipData &data() const { return m_data; }
    void setData(AppBarChipData data);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // 28 px, more when the text scale needs it.
    static int chipHeight();

    static constexpr int animationMs = 150;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QFont labelFont(bool selected) const;
    AppBarChipData m_data;
    double m_selectedness;
    QVariantAnimation *m_animation;
    InkRipple *m_ripple;
};

// The 38 px filter bar under a tab's app bar: a sideways-scrolling row of
// chips (taller when the text scale needs it). It is one Tab stop: Tab walks
// its chips, Space or Enter taps the focused one.
class AppBarChipBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBarChipBar(QList<AppBarChipData> items = {}, QMargins padding = QMargins(10, 0, 10, 0),
                           QWidget *parent = nullptr);
    // Chips are reused by position, so selection changes animate.
    void setItems(QList<AppBarChipData> items);
    QList<AppBarChip *> chips() const { return m_chips; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QSize sizeHint() const override;
    static constexpr int barHeight = 38;
    // barHeight, or more when the text scale needs it.
    static int currentHeight();

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Moves the focus to the next (previous) chip, scrolled into view, or past the bar.
    bool stepChips(bool next);
    QScrollArea *m_scroll;
    QWidget *m_row;
    QHBoxLayout *m_layout;
    QList<AppBarChip *> m_chips;
};
