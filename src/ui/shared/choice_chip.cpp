/*
 * Paints and sizes a choice chip: a rounded outline with an icon and a label. The selected look is
 * not stored; it is asked of the selected callback at every paint, so the chip follows state the
 * owner keeps. A click runs the onTap callback. The size hint adds the fixed paddings, icon and
 * gap to the label's measured width. Theme changes ask for new geometry, and enable changes swap
 * the cursor.
 */
#include "ui/shared/choice_chip.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kPadLeft = 10, kPadRight = 14, kIcon = 18, kGap = 6, kHeight = 36;
}

ChoiceChip::ChoiceChip(Icons::Glyph icon, const QString &label, std::function<bool()> selected,
                       std::function<void()> onTap, QWidget *parent)
    : InkButton(parent), m_icon(icon), m_selected(std::move(selected)), m_onTap(std::move(onTap)) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback is copied into a local before it runs, because a tap that rebuilds the
        // screen may delete this chip, and m_onTap with it, while the call is still going.
        auto tap = m_onTap; // the callback may rebuild the screen
        if (tap)
            tap();
    });
}

QFont ChoiceChip::labelFont() const { return AppTheme::instance().font(14, QFont::DemiBold); }

QSize ChoiceChip::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // The height is at least 36 px, or the font's line height plus 14 when that is taller: a 20 px
    // line gives 36, a 24 px line gives 38.
    const double h = std::max(kHeight, fm.height() + 14);
    return {int(std::ceil(kPadLeft + kIcon + kGap + fm.horizontalAdvance(text()) + kPadRight)), int(std::ceil(h))};
}

void ChoiceChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const bool on = selected();
    const bool enabled = isEnabled();
    // Half a pixel is inset on each side so the 1 px outline lands on whole pixels and is not
    // clipped at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = 8;
    const QPainterPath shape = roundedPath(r, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? withAlpha(t.practiceAccent(), 40) : (enabled ? t.practiceRaised() : Qt::transparent));
    p.drawPath(shape);
    // Hovering adds a faint accent wash over whichever base fill was drawn, selected or not.
    if (enabled && underMouse()) {
        p.setBrush(withAlpha(t.practiceAccent(), 16));
        p.drawPath(shape);
    }
    // The ripple is drawn over the fills but under the outline, so the border stays crisp on top.
    m_ripple->paint(p, shape, withAlpha(t.practiceAccent(), 50));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? t.practiceAccent() : t.practiceBorder(), 1));
    p.drawPath(shape);

    QColor iconColor = on ? t.practiceAccent() : t.mutedText();
    QColor textColor = on ? t.headingText() : t.bodyText();
    if (!enabled) {
        iconColor = withAlpha(t.mutedText(), 110);
        textColor = withAlpha(t.mutedText(), 140);
    }
    Icons::paint(p, QRectF(r.left() + kPadLeft, r.center().y() - kIcon / 2, kIcon, kIcon), m_icon, iconColor);
    p.setPen(textColor);
    p.setFont(labelFont());
    p.drawText(QRectF(r.left() + kPadLeft + kIcon + kGap, r.top(), r.width() - kPadLeft - kIcon - kGap, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2, radius - 2);
    }
}

void ChoiceChip::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    if (e->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractButton::changeEvent(e);
}
