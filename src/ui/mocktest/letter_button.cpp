/*
 * Draws a fixed-size round button holding one letter, built on MarkButton with the tap callback
 * passed through. Both the size hint and the painting use the theme's 14-point bold font.
 */
#include "ui/mocktest/letter_button.h"

#include "ui/shared/control_paint.h"
#include "ui/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double kSide = 34;
QFont letterFont() { return AppTheme::instance().font(FontRole(14, QFont::Bold)); }
} // namespace

LetterButton::LetterButton(const QString &letter, std::function<void()> onTap, QWidget *parent)
    : MarkButton({38, 1.8, false}, letter, std::move(onTap), parent) {
    setText(letter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LetterButton::sizeHint() const {
    const QFontMetricsF fm(letterFont());
    // The side is kSide or the font's line height plus 12, whichever is larger, rounded up. A 20.5
    // px line needs 32.5, so 34 is used; a 25 px line gives 37.
    const int side = int(std::ceil(std::max(kSide, fm.height() + 12)));
    return {side, side};
}

void LetterButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double bw = borderWidth();
    // Taking the border width off the shorter side and centring the square keeps the circle round
    // and inside the widget when the widget is not square.
    const double side = std::min(width(), height()) - bw;
    const QRectF r((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath shape;
    shape.addEllipse(r);
    paintLabelled(p, shape, r, letterFont(), side / 2);
}
