/*
 * Draws a question number as a white label on a rounded square filled with its tone's colour,
 * sized from the current theme font. setTone repaints only on a real change of tone, and a theme
 * change asks the layout to measure the badge again.
 */
#include "ui/mocktest/number_badge.h"

#include "ui/mocktest/tone_colors.h"
#include "ui/shared/control_paint.h"
#include "ui/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kSide = 28, kRadius = 6;
QFont badgeFont() { return AppTheme::instance().font(FontRole(13, QFont::Bold)); }
} // namespace

NumberBadge::NumberBadge(int number, Tone tone, QWidget *parent) : QWidget(parent), m_number(number), m_tone(tone) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Question %1").arg(number));
    // Mouse events pass through the badge to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NumberBadge::setTone(Tone tone) {
    if (tone == m_tone)
        return;
    m_tone = tone;
    update();
}

QColor NumberBadge::fillColor() const { return toneColor(m_tone, this); }

QSize NumberBadge::sizeHint() const {
    // Three-digit numbers and large text scales widen it past 28.
    const QFontMetricsF fm(badgeFont());
    // The width is the number's advance plus 10 px of padding, and the height is the font height
    // plus 6; each is at least 28.
    const double w = std::max(kSide, fm.horizontalAdvance(QString::number(m_number)) + 10);
    const double h = std::max(kSide, fm.height() + 6);
    // The width never drops below the height, so short numbers stay square and longer ones become
    // a wider rounded rectangle.
    return {int(std::ceil(std::max(w, h))), int(std::ceil(h))};
}

void NumberBadge::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

void NumberBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.setPen(Qt::white);
    p.setFont(badgeFont());
    p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(m_number));
}
