/*
 * Paints an accent-coloured button with no fill, either outlined with a 1.5 px border and
 * expanding to its parent's width, or borderless as a text button no wider than its label. The
 * colour comes from setColor() while it holds a valid colour, else from the theme accent; the
 * hover wash, ink ripple, icon and label and the focus ring are all drawn on the same rounded
 * shape.
 */
#include "ui/shared/practice_outlined_button.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

PracticeOutlinedButton::PracticeOutlinedButton(const QString &label, std::optional<Icons::Glyph> icon,
                                               std::function<void()> onPressed, Look look, QWidget *parent)
    : PracticeButtonBase(label, std::move(onPressed), parent), m_glyph(icon), m_look(look) {
    // The outlined look expands horizontally; the text look keeps to its size hint. Both have a
    // fixed height.
    setSizePolicy(look == Look::outlined ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QFont PracticeOutlinedButton::labelFont() const {
    return AppTheme::instance().font(m_look == Look::outlined ? 16 : 14, QFont::Bold);
}

void PracticeOutlinedButton::setColor(const QColor &color) {
    m_color = color;
    update();
}

QSize PracticeOutlinedButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // Width is label advance, 28 for an icon and its gap, and 32 of padding; a 40 px label with no
    // icon gives 72. Height is the font height, at least 20, plus 30 for outlined or 20 for text.
    const double icon = m_glyph ? 20 + 8 : 0;
    const double padV = m_look == Look::outlined ? 30 : 20;
    return {int(std::ceil(fm.horizontalAdvance(text()) + icon + 32)), int(std::ceil(std::max(20.0, fm.height()) + padV))};
}

QSize PracticeOutlinedButton::minimumSizeHint() const {
    // An outlined button may shrink to 80 px wide; a text button never gets narrower than its
    // label.
    return {m_look == Look::outlined ? 80 : sizeHint().width(), sizeHint().height()};
}

void PracticeOutlinedButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QColor accent = m_color.isValid() ? m_color : t.practiceAccent();
    // Inset by half the 1.5 px pen so the outline is not clipped at the widget edge.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = m_look == Look::outlined ? 14 : 10;
    const QPainterPath shape = roundedPath(r, radius);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(accent, 18));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, withAlpha(accent, 50));
    if (m_look == Look::outlined) {
        p.setPen(QPen(accent, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    paintIconAndLabel(p, r, m_glyph, labelFont(), accent, 16);
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
    }
}
