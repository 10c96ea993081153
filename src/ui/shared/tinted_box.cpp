#include "ui/shared/tinted_box.h"

#include <QPainter>

TintedBox::TintedBox(const QColor &fill, const QColor &border, double radius, double borderWidth, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius), m_borderWidth(borderWidth) {}

void TintedBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = m_border.isValid() ? m_borderWidth / 2 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(m_border.isValid() ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    p.setBrush(m_fill);
    p.drawRoundedRect(r, m_radius, m_radius);
}
