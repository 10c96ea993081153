#include "ui/mocktest/writing/writing_box.h"

#include <QPainter>
#include <QPainterPath>

WritingBox::WritingBox(ColorRole fill, ColorRole border, double radius, QWidget *parent)
    : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {}

void WritingBox::setStripe(const QColor &color, double width) {
    m_stripe = color;
    m_stripeWidth = width;
    update();
}

void WritingBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    p.fillPath(shape, m_fill(colors));
    if (m_stripeWidth > 0) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(r.left(), r.top(), m_stripeWidth, r.height()), m_stripe);
        p.restore();
    }
    if (m_border) {
        p.setPen(QPen(m_border(colors), 1));
        p.drawPath(shape);
    }
}
