/*
 * Implements a slider with one or two thumbs over [m_min, m_max]. Values map to pixels through
 * trackRect and xFor. Pointer and key input go through valueAt or a step, then snap, then
 * moveThumb, which keeps start <= end and emits valuesChanged only on a real change. setValues and
 * setBounds clamp the same way but never emit. m_active is the thumb that keys move, m_pressed the
 * dragged thumb and m_hovered the haloed one, and paintEvent reads all three.
 */
#include "ui/shared/range_slider.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kTrackHeight = 4;
constexpr double kTrackArea = 34; // the thumb and its halo
constexpr double kSidePad = 14;
// Division dots are skipped when they would fall closer together than this many pixels.
constexpr double kMinTickSpacing = 8;
} // namespace

// The thumb count is clamped to 1 or 2, so indices 0 and m_thumbs - 1 are always valid. With one
// thumb both slots start at 0, and every setter keeps them equal.
RangeSlider::RangeSlider(int thumbs, QWidget *parent) : QWidget(parent), m_thumbs(std::clamp(thumbs, 1, 2)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    trackKeyboardFocus(this);
    if (m_thumbs == 1)
        m_values[1] = m_values[0] = 0;
}

void RangeSlider::setBounds(double minimum, double maximum) {
    m_min = minimum;
    // A maximum below the minimum collapses the range to one point instead of inverting it.
    // Re-applying the current values then clamps them into the new bounds.
    m_max = std::max(minimum, maximum);
    setValues(m_values[0], m_values[1]);
}

void RangeSlider::setDivisions(int divisions) {
    m_divisions = std::max(0, divisions);
    update();
}

void RangeSlider::setValues(double start, double end) {
    start = std::clamp(start, m_min, m_max);
    // Values are clamped here, not snapped. With two thumbs the end is clamped to [start, max], so
    // setValues(0.8, 0.3) on 0..1 gives 0.8 and 0.8.
    end = m_thumbs == 1 ? start : std::clamp(end, start, m_max);
    if (start == m_values[0] && end == m_values[1])
        return;
    m_values[0] = start;
    m_values[1] = end;
    update();
}

void RangeSlider::setLabelFormatter(std::function<QString(double)> format) {
    m_format = std::move(format);
    update();
}

QString RangeSlider::labelFor(int thumb) const {
    const double v = m_values[std::clamp(thumb, 0, m_thumbs - 1)];
    return m_format ? m_format(v) : QString::number(v);
}

void RangeSlider::setColor(const QColor &color) {
    m_color = color;
    update();
}

QColor RangeSlider::color() const { return m_color.isValid() ? m_color : PracticeTheme(this).practiceAccent(); }

QFont RangeSlider::labelFont() const { return AppTheme::instance().font(12, QFont::Bold); }

int RangeSlider::labelHeight() const { return int(std::ceil(QFontMetricsF(labelFont()).height() + 8)); }

QSize RangeSlider::sizeHint() const { return {240, labelHeight() + 2 + int(kTrackArea)}; }
QSize RangeSlider::minimumSizeHint() const { return {120, sizeHint().height()}; }

double RangeSlider::trackY() const { return height() - kTrackArea / 2; }

QRectF RangeSlider::trackRect() const {
    // The width is kept at least 1, so valueAt never divides by zero on a very narrow widget.
    return QRectF(kSidePad, trackY() - kTrackHeight / 2, std::max(1.0, width() - 2 * kSidePad), kTrackHeight);
}

double RangeSlider::xFor(double value) const {
    const QRectF t = trackRect();
    const double span = m_max - m_min;
    // With an empty range (min == max), every value lands at the left end. Example: bounds 0..10
    // and a track from 14 to 214 put 2.5 at 14 + 0.25 * 200 = 64.
    return t.left() + (span > 0 ? (value - m_min) / span : 0) * t.width();
}

QPointF RangeSlider::thumbCenter(int thumb) const {
    return {xFor(m_values[std::clamp(thumb, 0, m_thumbs - 1)]), trackY()};
}

double RangeSlider::step() const {
    const double span = m_max - m_min;
    // Without divisions, the keys step by 1% of the range.
    return m_divisions > 0 ? span / m_divisions : span / 100.0;
}

double RangeSlider::snap(double value) const {
    value = std::clamp(value, m_min, m_max);
    if (m_divisions <= 0)
        return value;
    const double s = step();
    // Rounds to the nearest division counted from the minimum. Example: 0..10 with 4 divisions
    // gives a step of 2.5, so 6.1 becomes round(2.44) * 2.5 = 5.
    return std::clamp(m_min + std::round((value - m_min) / s) * s, m_min, m_max);
}

double RangeSlider::valueAt(double x) const {
    const QRectF t = trackRect();
    const double f = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
    return snap(m_min + f * (m_max - m_min));
}

void RangeSlider::moveThumb(int thumb, double value) {
    value = snap(value);
    double start = m_values[0], end = m_values[1];
    // A thumb can be pushed up to the other thumb but not past it. Unlike setValues, this path
    // snaps and emits, so the signal marks only user moves.
    if (m_thumbs == 1)
        start = end = value;
    else if (thumb == 0)
        start = std::min(value, end);
    else
        end = std::max(value, start);
    if (start == m_values[0] && end == m_values[1])
        return;
    m_values[0] = start;
    m_values[1] = end;
    update();
    emit valuesChanged(start, end);
}

void RangeSlider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    const QRectF track = trackRect();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c, 60));
    p.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    // The fill runs between the two thumbs, or from the track's left edge to a single thumb.
    const double a = m_thumbs == 1 ? track.left() : xFor(m_values[0]);
    const double b = xFor(m_values[m_thumbs - 1]);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(a, track.top(), std::max(0.0, b - a), track.height()), kTrackHeight / 2,
                      kTrackHeight / 2);
    // Division marks, when they are far enough apart to tell.
    if (m_divisions > 0 && track.width() / m_divisions >= kMinTickSpacing) {
        for (int i = 0; i <= m_divisions; ++i) {
            const double x = track.left() + track.width() * i / m_divisions;
            // Dots inside the filled span are drawn light so they show against the accent.
            const bool inside = x >= a && x <= b;
            p.setBrush(inside ? QColor(255, 255, 255, 150) : withAlpha(c, 140));
            p.drawEllipse(QPointF(x, track.center().y()), 1.2, 1.2);
        }
    }
    const bool focusRing = showsFocusRing(this);
    for (int i = 0; i < m_thumbs; ++i) {
        const QPointF center = thumbCenter(i);
        if (isEnabled() && (i == m_pressed || i == m_hovered)) {
            p.setBrush(withAlpha(c, 40));
            p.drawEllipse(center, thumbRadius + 8, thumbRadius + 8);
        }
        p.setBrush(c);
        p.drawEllipse(center, thumbRadius, thumbRadius);
        if (focusRing && i == m_active) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c, 2));
            p.drawEllipse(center, thumbRadius + 5, thumbRadius + 5);
            p.setPen(Qt::NoPen);
        }
    }
    // The value of the thumb being moved, in a bubble over it.
    const int labelled = m_pressed >= 0 ? m_pressed : (focusRing ? m_active : -1);
    if (labelled >= 0 && isEnabled()) {
        const QString text = labelFor(labelled);
        const QFont f = labelFont();
        const QFontMetricsF fm(f);
        const double w = fm.horizontalAdvance(text) + 16, h = labelHeight() - 4;
        const QPointF center = thumbCenter(labelled);
        // The bubble is kept inside the widget horizontally, while its tip stays at the thumb's x.
        const double x = std::clamp(center.x() - w / 2, 0.0, std::max(0.0, width() - w));
        const QRectF bubble(x, 0, w, h);
        p.setBrush(c);
        p.drawRoundedRect(bubble, h / 2, h / 2);
        QPolygonF tip;
        tip << QPointF(center.x() - 5, bubble.bottom() - 1) << QPointF(center.x() + 5, bubble.bottom() - 1)
            << QPointF(center.x(), bubble.bottom() + 5);
        p.drawPolygon(tip);
        p.setPen(Qt::white);
        p.setFont(f);
        p.drawText(bubble, Qt::AlignCenter, text);
    }
}

void RangeSlider::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(e);
        return;
    }
    const double x = e->position().x();
    int thumb = 0;
    // The nearer thumb takes the press. A press exactly midway between two separate thumbs goes to
    // the start thumb.
    if (m_thumbs == 2) {
        const double d0 = std::abs(x - thumbCenter(0).x()), d1 = std::abs(x - thumbCenter(1).x());
        // Both thumbs on one spot: the side of the press decides.
        thumb = d0 == d1 ? (x > thumbCenter(1).x() ? 1 : 0) : (d1 < d0 ? 1 : 0);
    }
    m_pressed = m_active = thumb;
    // A press away from a thumb makes the chosen thumb jump to that spot at once.
    moveThumb(thumb, valueAt(x));
    // Repaints even when the value is unchanged, because the new m_pressed shows the halo and the
    // bubble.
    update();
}

void RangeSlider::mouseMoveEvent(QMouseEvent *e) {
    if (m_pressed >= 0) {
        moveThumb(m_pressed, valueAt(e->position().x()));
        return;
    }
    int hovered = -1;
    // Hover counts within 6 pixels of a thumb's edge. Where both thumbs overlap, the end thumb
    // wins because it is checked last.
    for (int i = 0; i < m_thumbs; ++i)
        if (QLineF(thumbCenter(i), e->position()).length() <= thumbRadius + 6)
            hovered = i;
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && m_pressed >= 0) {
        m_pressed = -1;
        update();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void RangeSlider::leaveEvent(QEvent *e) {
    m_hovered = -1;
    update();
    QWidget::leaveEvent(e);
}

void RangeSlider::keyPressEvent(QKeyEvent *e) {
    // Keys step from the current value. moveThumb then snaps the result and stops it at the other
    // thumb, so a key pressing toward a touching thumb changes nothing.
    const double v = m_values[m_active];
    const double s = step();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        moveThumb(m_active, v - s);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        moveThumb(m_active, v + s);
        break;
    case Qt::Key_PageDown:
        moveThumb(m_active, v - 10 * s);
        break;
    case Qt::Key_PageUp:
        moveThumb(m_active, v + 10 * s);
        break;
    case Qt::Key_Home:
        moveThumb(m_active, m_min);
        break;
    case Qt::Key_End:
        moveThumb(m_active, m_max);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void RangeSlider::focusInEvent(QFocusEvent *e) {
    // Tab enters at the first thumb and Back-Tab at the last. Other reasons, such as a click, keep
    // m_active as it was.
    if (e->reason() == Qt::TabFocusReason)
        m_active = 0;
    else if (e->reason() == Qt::BacktabFocusReason)
        m_active = m_thumbs - 1;
    update();
    QWidget::focusInEvent(e);
}

void RangeSlider::focusOutEvent(QFocusEvent *e) {
    // Losing focus in the middle of a drag ends the drag, so the thumb does not stay pressed.
    m_pressed = -1;
    update();
    QWidget::focusOutEvent(e);
}

bool RangeSlider::focusNextPrevChild(bool next) {
    // Tab steps through both thumbs before it leaves the slider.
    if (hasFocus() && m_thumbs == 2 && ((next && m_active == 0) || (!next && m_active == 1))) {
        m_active = next ? 1 : 0;
        update();
        // Returning true consumes the Tab, so Qt does not move focus to another widget.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void RangeSlider::changeEvent(QEvent *e) {
    // A theme change can change the label font, and with it sizeHint's height.
    if (isThemeEvent(e))
        updateGeometry();
    if (e->type() == QEvent::EnabledChange) {
        // Disabling drops any drag or hover, so no halo or bubble is left over.
        m_pressed = m_hovered = -1;
        update();
    }
    QWidget::changeEvent(e);
}
