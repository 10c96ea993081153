/*
 * Paints the card as a rounded rectangle, in the subtle fill or the card surface according to the
 * flag, edged in the subtle border colour.
 */
#include "ui/mocktest/question_card.h"

#include "ui/theme/app_theme_colors.h"

#include <QPainter>

QuestionCard::QuestionCard(bool subtle, QWidget *parent) : QWidget(parent), m_subtle(subtle) {}

void QuestionCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    p.setBrush(m_subtle ? colors.subtleFill() : colors.cardSurface());
    p.setPen(QPen(colors.subtleBorder(), 1));
    // Inset by half a pixel so the 1 px border lies wholly inside the widget instead of being half
    // clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
