/*
 * Draws a three-quarter arc in a square of the given diameter and turns it once per second while
 * the widget is shown. Each animation value change repaints the widget, and show and hide events
 * start and stop the endless loop.
 */
#include "ui/shared/busy_indicator.h"

#include "ui/theme/practice_theme.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(int diameter, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_spin(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(diameter, diameter);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyIndicator::setColor(const QColor &color) {
    m_color = color;
    update();
}

void BusyIndicator::showEvent(QShowEvent *) { m_spin->start(); }
void BusyIndicator::hideEvent(QHideEvent *) { m_spin->stop(); }

void BusyIndicator::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = m_color.isValid() ? m_color : PracticeTheme(this).practiceAccent();
    const qreal w = std::max(2.0, m_diameter / 10.0);
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    // Qt arc angles are in sixteenths of a degree and count counter-clockwise, so negating the
    // 0–360 value turns the arc clockwise; at 90 degrees the start is -1440.
    const int start = int(-m_spin->currentValue().toDouble() * 16);
    p.drawArc(r, start, 270 * 16);
}
