/*
 * Sizes and paints a verdict chip: a pill that hugs its bold 13 pt label with 16 px on each side
 * and stands at least 34 px tall, drawn through MarkButton's labelled painting.
 */
#include "ui/mocktest/verdict_chip.h"

#include "ui/shared/control_paint.h"
#include "ui/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kRadius = 20, kPadH = 16, kHeight = 34;
QFont chipFont() { return AppTheme::instance().font(FontRole(13, QFont::Bold)); }
} // namespace

VerdictChip::VerdictChip(const QString &label, std::function<void()> onTap, QWidget *parent)
    : MarkButton({33, 1.8, false}, label, std::move(onTap), parent) {
    setText(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VerdictChip::sizeHint() const {
    const QFontMetricsF fm(chipFont());
    // Width is the text advance plus both paddings; height is the font's line height plus 16,
    // never under 34, so a 20 px line gives 36.
    return {int(std::ceil(2 * kPadH + fm.horizontalAdvance(text()))), int(std::ceil(std::max(kHeight, fm.height() + 16)))};
}

void VerdictChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double bw = borderWidth();
    const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const double radius = std::min(kRadius, r.height() / 2);
    const QPainterPath shape = roundedPath(r, radius);
    paintLabelled(p, shape, r, chipFont(), radius);
}
