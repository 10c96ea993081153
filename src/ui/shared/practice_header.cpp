/*
 * Implements PracticeHeader, which shows a top row with the badge on the left and a right-aligned
 * "n / total" counter, and below it a 6 px progress track filled in proportion. contentMargins,
 * counterWidth and rowHeight feed sizeHint, placeBadge and paintEvent alike, so the child badge
 * and the painted parts stay aligned. The badge is re-placed on resize, on setPosition, on theme
 * change, and before a paint when the window width has changed.
 */
#include "ui/shared/practice_header.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// --------------------------------------------------------------- PracticeHeader

PracticeHeader::PracticeHeader(PracticeBadge *badge, int index, int total, QWidget *parent)
    : QWidget(parent), m_badge(badge), m_index(index), m_total(total) {
    // Every method checks m_badge before using it, so a header without a badge still lays out and
    // paints.
    if (m_badge)
        m_badge->setParent(this);
    // The height is fixed at sizeHint's height, while the width stretches with the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PracticeHeader::setPosition(int index, int total) {
    m_index = index;
    m_total = total;
    placeBadge();
    update();
}

QString PracticeHeader::counterText() const {
    // The index is shown one-based: index 0 with total 10 gives "1 / 10".
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_total);
}

double PracticeHeader::progress() const {
    // A total of zero or less gives 0 rather than dividing by it.
    if (m_total <= 0)
        return 0.0;
    // The clamp caps overruns: index 4 with total 4 gives 5/4, which clamps to 1.0.
    return std::clamp(double(m_index + 1) / double(m_total), 0.0, 1.0);
}

QMargins PracticeHeader::contentMargins() const {
    const QMargins g = practiceGutter(this, 800);
    // The side insets are the practice gutter plus 16 px, with 14 px at the top and none at the
    // bottom.
    return {g.left() + 16, 14, g.right() + 16, 0};
}

QFont PracticeHeader::counterFont() const { return AppTheme::instance().font(AppTheme::bodyPx, QFont::Bold); }

double PracticeHeader::counterWidth() const {
    // Qt 6.4 has no switch for tabular figures: size the text as if every digit
    // were the widest one, so it does not jitter as the numbers change.
    const QFontMetricsF fm(counterFont());
    double w = 0;
    for (QChar d : QStringLiteral("0123456789"))
        w = std::max(w, fm.horizontalAdvance(d));
    int digits = 0;
    for (QChar c : counterText())
        digits += c.isDigit();
    // Worked example: "2 / 10" has 3 digits, so the width is the advance of " / " plus 3 widest
    // digits plus 1, rounded up.
    return std::ceil(fm.horizontalAdvance(QStringLiteral(" / ")) + digits * w + 1);
}

int PracticeHeader::rowHeight() const {
    const int badgeH = m_badge ? m_badge->sizeHint().height() : 0;
    // The row is as tall as the taller of the badge and one line of counter text.
    return std::max(badgeH, int(std::ceil(QFontMetricsF(counterFont()).height())));
}

QSize PracticeHeader::sizeHint() const {
    const QMargins m = contentMargins();
    const int w = m.left() + m.right() + (m_badge ? m_badge->sizeHint().width() : 0) + int(counterWidth()) + 16;
    // The height is the top margin, then the row, a 12 px gap and the 6 px track.
    return {w, m.top() + rowHeight() + 12 + 6};
}

QSize PracticeHeader::minimumSizeHint() const { return {120, sizeHint().height()}; }

void PracticeHeader::placeBadge() {
    if (!m_badge)
        return;
    const QMargins m = contentMargins();
    const int rowH = rowHeight();
    // The badge gets the row width minus the counter and a 12 px gap, never below 0, so it cannot
    // overlap the counter.
    const int avail = std::max(0, width() - m.left() - m.right() - int(counterWidth()) - 12);
    const QSize hint = m_badge->sizeHint();
    const int w = std::min(hint.width(), avail);
    // The badge is centred vertically in the row, using its hinted height even when its width was
    // shrunk.
    m_badge->setGeometry(m.left(), m.top() + (rowH - hint.height()) / 2, w, hint.height());
}

void PracticeHeader::resizeEvent(QResizeEvent *) { placeBadge(); }

void PracticeHeader::changeEvent(QEvent *e) {
    if (isThemeEvent(e)) {
        updateGeometry();
        placeBadge();
    }
    QWidget::changeEvent(e);
}

bool PracticeHeader::event(QEvent *e) {
    // The gutter follows the window width, which can change without this
    // widget's width changing (for example when it sits in a scroll area).
    if (e->type() == QEvent::Paint && window() && window()->width() != m_windowWidth) {
        m_windowWidth = window()->width();
        placeBadge();
    }
    return QWidget::event(e);
}

void PracticeHeader::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QMargins m = contentMargins();
    const int rowH = rowHeight();
    const double cw = counterWidth();
    p.setFont(counterFont());
    p.setPen(t.mutedText());
    // The counter is drawn right-aligned in a box as wide as counterWidth, so the text does not
    // shift as the digits change.
    p.drawText(QRectF(width() - m.right() - cw, m.top(), cw, rowH), Qt::AlignRight | Qt::AlignVCenter, counterText());
    const QRectF track(m.left(), m.top() + rowH + 12, std::max(0, width() - m.left() - m.right()), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(t.practiceBorder());
    p.drawRoundedRect(track, 3, 3);
    const double value = progress();
    if (value > 0) {
        p.setBrush(t.practiceAccent());
        QRectF fill = track;
        fill.setWidth(track.width() * value);
        // The full rounded track is clipped to the filled width. The left end stays rounded and
        // the right end is cut straight. For example, value 0.5 on a 300 px track fills 150 px.
        p.setClipRect(fill);
        p.drawRoundedRect(track, 3, 3);
    }
}
