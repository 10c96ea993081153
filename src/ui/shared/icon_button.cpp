/*
 * Implements the round icon button. Setters store the glyph, colours, sizes, badge and busy state
 * and schedule a repaint, plus a new size hint where the width can change. Geometry flows from the
 * sizes through badgeRoom to circleRect, then to iconRect and badgeRect, so the painter and any
 * caller see the same places. While busy, event() swallows presses before InkButton sees them, and
 * paintEvent skips the icon.
 */
#include "ui/shared/icon_button.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// How far the badge reaches over the icon's end and above its top.
constexpr double kBadgeOverlap = 6;
constexpr double kBadgeRise = 4;

// Shared by badgeSize and paintEvent, so the measured pill and the drawn text use the same font.
QFont badgeFont() { return AppTheme::instance().font(10.5, QFont::Bold); }

// Scales the colour's existing alpha, so an already translucent colour stays proportionally
// fainter; alpha 0.5 with factor 0.14 gives 0.07.
QColor faded(QColor c, double factor) {
    c.setAlphaF(float(c.alphaF() * factor));
    return c;
}
} // namespace

IconButton::IconButton(Icons::Glyph glyph, const QString &label, QWidget *parent)
    : InkButton(parent), m_glyph(glyph), m_ring(QColor::fromRgba(AppColors::focus)) {
    setLabel(label);
    // Tab focus only: a click does not take the focus, and trackKeyboardFocus lets the ring show
    // just for focus that came from the keyboard.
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

void IconButton::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Clears a press already under way: its release is swallowed by event() while busy, so without
    // this the button would stay drawn down.
    setDown(false);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleDescription(busy ? QStringLiteral("Busy") : QString());
    update();
}

bool IconButton::event(QEvent *e) {
    // Mouse presses and the activation keys are eaten on both press and release, so a Space let go
    // after busy began cannot click; Tab and other keys still pass, so focus can leave.
    if (m_busy) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            e->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
                e->accept();
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return InkButton::event(e);
}

void IconButton::setBadge(const QString &text, const QColor &fill, const QColor &textColor) {
    // Only a new text can change badgeSize and so the width; new colours alone just repaint.
    const bool resized = text != m_badge;
    m_badge = text;
    m_badgeFill = fill;
    m_badgeText = textColor;
    if (resized)
        updateGeometry();
    update();
}

QSizeF IconButton::badgeSize() const {
    if (m_badge.isEmpty())
        return {};
    const QFontMetricsF fm(badgeFont());
    // At least 15 pixels tall, rounded up to whole pixels; the width is the text plus 4 on each
    // side but never less than the height, so one digit makes a circle.
    const double h = std::ceil(std::max(15.0, fm.height()));
    return {std::max(h, fm.horizontalAdvance(m_badge) + 8), h};
}

int IconButton::badgeRoom() const {
    if (m_badge.isEmpty())
        return 0;
    // With diameter 40 and icon 24, the icon ends at 32; a 22 wide badge starting 6 before that
    // ends at 48, so the button grows by 8. A badge that fits inside the diameter adds nothing.
    const double iconEnd = (m_diameter + m_iconPx) / 2.0;
    return std::max(0, int(std::ceil(iconEnd - kBadgeOverlap + badgeSize().width())) - m_diameter);
}

QSize IconButton::sizeHint() const { return {m_diameter + badgeRoom(), m_diameter}; }

QRectF IconButton::circleRect() const {
    // The round button keeps the space left of the badge's room.
    const double w = std::max(0, width() - badgeRoom());
    const double d = std::min<double>(w, height());
    return QRectF((w - d) / 2.0, (height() - d) / 2.0, d, d);
}

QRectF IconButton::iconRect() const {
    const QPointF c = circleRect().center();
    return QRectF(c.x() - m_iconPx / 2.0, c.y() - m_iconPx / 2.0, m_iconPx, m_iconPx);
}

QRectF IconButton::badgeRect() const {
    if (m_badge.isEmpty())
        return {};
    const QRectF icon = iconRect();
    const QSizeF size = badgeSize();
    // Clamped to the widget's right edge and top; with the default sizes the icon's top is at 8,
    // so the badge starts at 4.
    return QRectF(QPointF(std::min(icon.right() - kBadgeOverlap, width() - size.width()),
                          std::max(0.0, icon.top() - kBadgeRise)),
                  size);
}

void IconButton::changeEvent(QEvent *e) {
    // The badge follows the text size.
    if (isThemeEvent(e) && !m_badge.isEmpty())
        updateGeometry();
    InkButton::changeEvent(e);
}

void IconButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect();
    QPainterPath shape;
    shape.addEllipse(circle);
    QColor icon = m_color;
    // Dims only the glyph; the hover tint and the ripple below take m_color as it is.
    if (!isEnabled())
        icon.setAlphaF(icon.alphaF() * 0.38f);
    // Tints of the icon's own colour: a white icon on a navy bar gets a pale
    // veil, a green one on a white card a green one; never a solid panel.
    if (isEnabled() && !m_busy && (underMouse() || isDown()))
        p.fillPath(shape, faded(m_color, isDown() ? 0.22 : 0.14));
    m_ripple->paint(p, shape, faded(m_color, 0.24));
    if (showsFocusRing(this)) {
        p.setPen(QPen(m_ring, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by half the 2 pixel pen, so the ring stays inside the circle.
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    // A busy button still draws its ripple and focus ring, so keyboard focus stays visible.
    if (!m_busy)
        Icons::paint(p, iconRect(), m_glyph, icon);
    if (!m_badge.isEmpty()) {
        const QRectF pill = badgeRect();
        p.setPen(Qt::NoPen);
        p.setBrush(m_badgeFill);
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setPen(m_badgeText);
        p.setFont(badgeFont());
        p.drawText(pill, Qt::AlignCenter, m_badge);
    }
}

