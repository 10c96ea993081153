/*
 * Speaking-page helpers whose colours are ColorFn callbacks, read when painting or restyling, so
 * they follow live theme changes. RoleCard paints a rounded shape in three layers: the fill, an
 * optional left bar clipped to the shape, then the outline. roleLabel and setRoleColor recolour a
 * label on each AppTheme::changed. The connection is stored on the label, so a new colour replaces
 * the old one rather than adding a second. RoleColors hands out ready-made callbacks.
 */
#include "ui/mocktest/speaking/role_card.h"

#include "ui/theme/app_theme_colors.h"
#include "ui/theme/widget_palette.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <memory>

RoleCard::RoleCard(ColorFn fill, ColorFn border, double radius, double borderWidth, QWidget *parent)
    : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius),
      m_borderWidth(borderWidth) {
    // The colours are read at paint time, so a theme change only needs a repaint.
    connect(&AppTheme::instance(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

void RoleCard::setSideBar(const QColor &color, double width) {
    m_bar = color;
    m_barWidth = width;
    update();
}

void RoleCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so insetting by half the border width keeps it inside the
    // widget. For example, a 1 px border gives a 0.5 px inset.
    const double inset = m_border ? m_borderWidth / 2 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    if (m_fill)
        p.fillPath(shape, m_fill(this));
    // The bar is clipped to the rounded shape so its corners follow the card's radius. Restoring
    // removes the clip before the outline is drawn.
    if (m_barWidth > 0) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(r.left(), r.top(), m_barWidth, r.height()), m_bar);
        p.restore();
    }
    if (m_border) {
        p.setPen(QPen(m_border(this), m_borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

void setRoleColor(QLabel *label, ColorFn color) {
    // One restyle per label: a new colour replaces the last one's connection.
    const char *key = "roleColorConnection";
    // On the first call the property holds no connection, and disconnecting an invalid connection
    // does nothing.
    QObject::disconnect(label->property(key).value<QMetaObject::Connection>());
    auto apply = [label, color] { setTextColor(label, color(label)); };
    apply();
    // The label is the context object, so Qt drops the connection when the label is destroyed.
    label->setProperty(key, QVariant::fromValue(QObject::connect(&AppTheme::instance(), &AppTheme::changed, label, apply)));
}

QLabel *roleLabel(const QString &text, const FontRole &font, ColorFn color, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // Plain text, so any markup in the text is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setThemeFont(label, font);
    setRoleColor(label, std::move(color));
    return label;
}

QScrollArea *plainScroll(QWidget *parent) {
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport does not fill its background, so the page beneath shows through.
    scroll->viewport()->setAutoFillBackground(false);
    // No Tab stop of its own: it would show no mark and Space would do nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

namespace RoleColors {
ColorFn cardSurface() {
    // Each factory returns a callback that reads the theme for the given widget on every call.
    // fixed ignores the widget.
    return [](const QWidget *w) { return AppThemeColors(w).cardSurface(); };
}
ColorFn subtleBorder() {
    return [](const QWidget *w) { return AppThemeColors(w).subtleBorder(); };
}
ColorFn subtleFill() {
    return [](const QWidget *w) { return AppThemeColors(w).subtleFill(); };
}
ColorFn body() {
    return [](const QWidget *w) { return AppThemeColors(w).bodyText(); };
}
ColorFn heading() {
    return [](const QWidget *w) { return AppThemeColors(w).headingText(); };
}
ColorFn muted() {
    return [](const QWidget *w) { return AppThemeColors(w).mutedText(); };
}
ColorFn fixed(QColor color) {
    return [color](const QWidget *) { return color; };
}
} // namespace RoleColors
