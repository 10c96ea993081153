#include "ui/shared/icon_button.h"

#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
QColor faded(QColor c, double factor) {
    c.setAlphaF(float(c.alphaF() * factor));
    return c;
}
} // namespace

IconButton::IconButton(Icons::Glyph glyph, const QString &label, QWidget *parent)
    : InkButton(parent), m_glyph(glyph), m_ring(QColor::fromRgba(AppColors::focus)) {
    setLabel(label);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    trackKeyboardFocus(this);
}

void IconButton::setGlyph(Icons::Glyph glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void IconButton::setColor(const QColor &color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void IconButton::setLabel(const QString &label) {
    setToolTip(label);
    setAccessibleName(label);
}

void IconButton::setSizes(int iconPx, int diameter) {
    m_iconPx = iconPx;
    m_diameter = diameter;
    updateGeometry();
    update();
}

void IconButton::setFocusRingColor(const QColor &color) {
    m_ring = color;
    update();
}

void IconButton::setBadge(const QString &text, const QColor &fill, const QColor &textColor) {
    m_badge = text;
    m_badgeFill = fill;
    m_badgeText = textColor;
    update();
}

QSize IconButton::sizeHint() const { return {m_diameter, m_diameter}; }

void IconButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(width(), height());
    const QRectF circle((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    QPainterPath shape;
    shape.addEllipse(circle);
    QColor icon = m_color;
    if (!isEnabled())
        icon.setAlphaF(icon.alphaF() * 0.38f);
    // Tints of the icon's own colour: a white icon on a navy bar gets a pale
    // veil, a green one on a white card a green one; never a solid panel.
    if (isEnabled() && (underMouse() || isDown()))
        p.fillPath(shape, faded(m_color, isDown() ? 0.22 : 0.14));
    m_ripple->paint(p, shape, faded(m_color, 0.24));
    if (showsFocusRing(this)) {
        p.setPen(QPen(m_ring, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    const QRectF iconRect(circle.center().x() - m_iconPx / 2.0, circle.center().y() - m_iconPx / 2.0, m_iconPx, m_iconPx);
    Icons::paint(p, iconRect, m_glyph, icon);
    if (!m_badge.isEmpty()) {
        const QFont f = AppTheme::instance().font(10.5, QFont::Bold);
        const QFontMetricsF fm(f);
        const double h = std::ceil(std::max(15.0, fm.height()));
        const double w = std::max(h, fm.horizontalAdvance(m_badge) + 8);
        const QRectF pill(std::min(iconRect.right() - h / 2, width() - w), std::max(0.0, iconRect.top() - h / 3), w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(m_badgeFill);
        p.drawRoundedRect(pill, h / 2, h / 2);
        p.setPen(m_badgeText);
        p.setFont(f);
        p.drawText(pill, Qt::AlignCenter, m_badge);
    }
}

