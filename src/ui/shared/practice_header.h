/*
 * Declares PracticeHeader, the session header with a badge, a "n / total" counter and a progress
 * bar. The zero-based index is shown plus one, and setPosition changes both numbers together.
 */
#pragma once

#include "ui/shared/icons.h"
#include "ui/shared/practice_badge.h"
#include "ui/theme/practice_theme.h"

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

// Session header: badge, "n / total" and a progress bar.
class PracticeHeader : public QWidget {
    Q_OBJECT
public:
    PracticeHeader(PracticeBadge *badge, int index, int total, QWidget *parent = nullptr);
    PracticeBadge *badge() const { return m_badge; }
    int index() const { return m_index; }
    int total() const { return m_total; }
    void setPosition(int index, int total);
    QString counterText() const;
    double progress() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    QMargins contentMargins() const;
    QFont counterFont() const;
    double counterWidth() const;
    int rowHeight() const;
    void placeBadge();

    PracticeBadge *m_badge;
    int m_index;
    int m_total;
    // Holds the window width seen at the last paint. It starts at -1 so the first paint places the
    // badge.
    int m_windowWidth = -1;
};
