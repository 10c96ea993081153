/*
 * Replaces QComboBox's own drawing with a rounded pill that shows the chosen text or the
 * placeholder on the left and a drop-down arrow on the right. The box has a fixed size: boxWidth
 * wide and tall enough for the current font. The size is asked for again after a theme event.
 * Entering and leaving only schedule a repaint, because the fill's tint depends on underMouse().
 */
#include "ui/mocktest/letter_drop_down.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/icons.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The gap fields' pill: its edge, its edge with the focus, its tint.
constexpr double kBorder = 1.4, kFocusBorder = 2.4, kPadH = 12, kArrow = 20;
} // namespace

LetterDropDown::LetterDropDown(QWidget *parent) : QComboBox(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setThemeFont(this, FontRole(14));
}

QSize LetterDropDown::sizeHint() const {
    // The height is the font's line height plus 14, never under 34. A 16 px line gives 34, and a
    // 24 px line gives 38.
    return {boxWidth, int(std::ceil(std::max(34.0, QFontMetricsF(font()).height() + 14)))};
}

void LetterDropDown::changeEvent(QEvent *e) {
    // A theme change can change the font, so the layout is told to read the size hint again.
    if (isThemeEvent(e))
        updateGeometry();
    QComboBox::changeEvent(e);
}

void LetterDropDown::enterEvent(QEnterEvent *e) {
    update();
    QComboBox::enterEvent(e);
}

void LetterDropDown::leaveEvent(QEvent *e) {
    update();
    QComboBox::leaveEvent(e);
}

void LetterDropDown::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors c(this);
    const bool on = isEnabled();
    const bool focused = on && hasFocus();
    const QColor edge = on ? MockTestColors::accent() : c.subtleBorder();
    const double bw = focused ? kFocusBorder : kBorder;
    // Insetting by half the pen width keeps the stroke inside the widget. A radius of half the
    // pill's height makes both ends fully round.
    const QRectF pill = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const double radius = pill.height() / 2;
    p.setPen(Qt::NoPen);
    // The fill is painted first and the outline over it. When enabled, the edge colour is tinted
    // at alpha 22 if focused or hovered and at alpha 12 otherwise. When disabled, the neutral fill
    // is used.
    p.setBrush(on ? withAlpha(edge, focused || underMouse() ? 22 : 12) : c.subtleFill());
    p.drawRoundedRect(pill, radius, radius);
    p.setPen(QPen(edge, bw));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill, radius, radius);

    // QComboBox reports index -1 when nothing is chosen; the placeholder is then drawn in the
    // muted colour.
    const bool chosen = currentIndex() >= 0;
    // The arrow is a kArrow square ending kPadH/2 from the right edge and centred vertically. The
    // text runs from kPadH to the arrow's left edge, so at boxWidth 76 that is x 12 to 50.
    const QRectF arrow(width() - kPadH / 2 - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow);
    p.setFont(font());
    p.setPen(chosen ? c.bodyText() : c.mutedText());
    p.drawText(QRectF(kPadH, 0, arrow.left() - kPadH, height()), Qt::AlignLeft | Qt::AlignVCenter,
               chosen ? currentText() : placeholderText());
    Icons::paint(p, arrow, Icons::ArrowDropDown, on ? MockTestColors::accent() : c.mutedText());
}
