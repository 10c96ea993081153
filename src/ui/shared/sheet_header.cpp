/*
 * Fills the widget with a shape whose top corners are rounded by the given radius, in the colour
 * the fill role returns for the current theme. Once setBottomLine has been called, it also draws a
 * 1-pixel line along the bottom edge.
 */
#include "ui/shared/sheet_header.h"

#include "ui/shared/control_paint.h"
#include "ui/theme/practice_theme.h"

#include <QPainter>

SheetHeader::SheetHeader(Role fill, double radius, QWidget *parent)
    : QWidget(parent), m_fill(std::move(fill)), m_radius(radius) {}

void SheetHeader::setBottomLine(Role line) {
    m_line = std::move(line);
    update();
}

void SheetHeader::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    p.fillPath(topRoundedPath(QRectF(rect()), m_radius), m_fill(t));
    if (m_line) {
        p.setPen(QPen(m_line(t), 1));
        // The half-pixel offset centres the 1-pixel pen on the last pixel row, so the line stays
        // inside the widget.
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
}
