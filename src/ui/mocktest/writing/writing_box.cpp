/*
 * Paints themed rounded panels and the shared look of tappable rows. WritingBox reads its fill and
 * border roles afresh at each paint, so a theme change shows on the next repaint. paintInkRow is
 * called from a row's own paintEvent, with that row's ripple.
 */
#include "ui/mocktest/writing/writing_box.h"

#include "ui/shared/ink.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/practice_theme.h"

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
    // Inset by half a pixel so the 1 px border falls on pixel centres and is not halved by the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    p.fillPath(shape, m_fill(colors));
    if (m_stripeWidth > 0) {
        p.save();
        // Clipping to the rounded shape makes the straight stripe follow the curve of the left
        // corners.
        p.setClipPath(shape);
        p.fillRect(QRectF(r.left(), r.top(), m_stripeWidth, r.height()), m_stripe);
        p.restore();
    }
    // An empty ColorRole, the default, means no outline at all.
    if (m_border) {
        p.setPen(QPen(m_border(colors), 1));
        p.drawPath(shape);
    }
}

void paintInkRow(QPainter &p, const QWidget *row, InkRipple *ripple) {
    const AppThemeColors c(row);
    const QRectF r = row->rect();
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);
    if (row->underMouse())
        p.fillPath(shape, withAlpha(c.mutedText(), 18));
    // The hover tint uses alpha 18 and the ripple alpha 40, both over the muted text colour, so
    // the ripple shows through the tint.
    ripple->paint(p, shape, withAlpha(c.mutedText(), 40));
    if (showsFocusRing(row)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        // A 1 px inset with radius 7 keeps the 2 px ring inside the row and following its 8 px
        // corners.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
    }
}
