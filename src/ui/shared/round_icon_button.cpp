/*
 * Paints a fixed-size circular button: an accent fill, a faint white wash on hover, the press
 * ripple, a white glyph at half the diameter, and a dotted ring while it has keyboard focus.
 * Clicks call the callback given at construction, if there is one.
 */
#include "ui/shared/round_icon_button.h"

#include "ui/shared/ink.h"
#include "ui/theme/practice_theme.h"

#include <QPainter>
#include <QPainterPath>

RoundIconButton::RoundIconButton(Icons::Glyph glyph, int diameter, const QString &tooltip,
                                 std::function<void()> onPressed, QWidget *parent)
    : InkButton(parent), m_glyph(glyph), m_diameter(diameter) {
    setFixedSize(diameter, diameter);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    trackKeyboardFocus(this);
    // An empty callback is allowed, and a click then only emits the clicked signal.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void RoundIconButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.fillPath(circle, t.practiceAccent());
    if (underMouse())
        p.fillPath(circle, QColor(255, 255, 255, 24));
    m_ripple->paint(p, circle, QColor(255, 255, 255, 60));
    // Example: a 48-pixel button gets a 24-pixel icon inset 12 pixels on each side.
    const double icon = m_diameter * 0.5;
    Icons::paint(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), m_glyph, Qt::white);
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
}
