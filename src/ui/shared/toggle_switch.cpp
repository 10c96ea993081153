/*
 * Draws an on/off switch from a single position between 0 and 1. A change of state animates that
 * position through m_slide, and paintEvent blends the colours, the thumb size and the thumb place
 * from it. checkStateSet jumps straight to the end position when the switch is hidden or its
 * signals are blocked. setCheckedQuietly relies on that jump and then forces the position itself.
 */
#include "ui/shared/toggle_switch.h"

#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QPainter>
#include <QVariantAnimation>

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent), m_slide(new QVariantAnimation(this)) {
    setCheckable(true);
    // The size is fixed at the 52 by 32 hint, and the track and thumb geometry in paintEvent is
    // derived from it.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    trackKeyboardFocus(this);
    m_slide->setDuration(140);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the new position and repaints, so the slide is drawn frame by
    // frame.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toDouble();
        update();
    });
}

void ToggleSwitch::setOnColor(const QColor &color) {
    m_onColor = color;
    update();
}

void ToggleSwitch::setCheckedQuietly(bool checked) {
    const QSignalBlocker quiet(this);
    setChecked(checked);
    // If the state was already the one asked for, setChecked does nothing and checkStateSet never
    // runs. Stopping the slide and setting the position here still ends any slide that is running.
    m_slide->stop();
    m_position = checked ? 1.0 : 0.0;
    update();
}

void ToggleSwitch::checkStateSet() {
    m_slide->stop();
    const double target = isChecked() ? 1.0 : 0.0;
    // A hidden switch has nothing to animate, and blocked signals mean a quiet set, so both cases
    // jump straight to the target.
    if (!isVisible() || signalsBlocked()) {
        m_position = target;
        update();
        return;
    }
    // The slide starts from the current position, so reversing halfway through carries on from
    // where the thumb is.
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(target);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkContext(this);
    const ColorScheme &s = AppTheme::instance().scheme(dark);
    const QColor on = m_onColor.isValid() ? m_onColor : s.primary;
    // The track is 48 by 24 at the fixed size, which makes r 12.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const double r = track.height() / 2.0;
    const double t = m_position;
    if (!isEnabled())
        p.setOpacity(0.38);
    // Off: an outlined track with a small thumb; on: a filled track with a large one.
    QColor fill = s.surfaceVariant;
    // Each channel is blended linearly from the off colour to the on colour, so at t 0.5 the fill
    // is halfway between the two.
    fill = QColor::fromRgbF(fill.redF() + (on.redF() - fill.redF()) * t, fill.greenF() + (on.greenF() - fill.greenF()) * t,
                            fill.blueF() + (on.blueF() - fill.blueF()) * t);
    p.setPen(t < 0.5 ? QPen(s.outline, 2) : Qt::NoPen);
    p.setBrush(fill);
    // The outlined track is shrunk by 1 so that the 2 pixel pen stays within the track's bounds.
    p.drawRoundedRect(t < 0.5 ? track.adjusted(1, 1, -1, -1) : track, r, r);
    // The thumb grows from radius 8 when off to 12 when on.
    const double thumbR = 8 + 4 * t;
    // The thumb centre travels from left plus r to right minus r. At the fixed size that is from x
    // 14 to x 38.
    const double x = track.left() + r + (track.width() - 2 * r) * t;
    p.setPen(Qt::NoPen);
    p.setBrush(t < 0.5 ? s.outline : (dark ? s.onPrimary : QColor(Qt::white)));
    p.drawEllipse(QPointF(x, track.center().y()), thumbR, thumbR);
    if (showsFocusRing(this)) {
        // Opacity goes back to full so the focus ring is drawn at full strength even on a disabled
        // switch.
        p.setOpacity(1.0);
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r + 3, r + 3);
    }
}
