/*
 * Paints a horizontal QAbstractSlider whose track, step marks, thumb and drag bubble are all
 * placed from trackRect, with a band for the bubble above the track. Mouse positions become values
 * through valueAt, which snaps to whole singleSteps from the minimum, and xOf turns values back
 * into x positions, so a press jumps the thumb to the nearest step. Keyboard handling comes from
 * QAbstractSlider, with both single and page step set to 1 by default. The bubble's height follows
 * the theme's font, so a theme change updates the geometry.
 */
#include "ui/shared/step_slider.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kSidePad = 12;
constexpr double kThumb = 10;

QFont bubbleFont() { return AppTheme::instance().font(12, QFont::DemiBold); }
} // namespace

StepSlider::StepSlider(QWidget *parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    trackKeyboardFocus(this);
    setSingleStep(1);
    setPageStep(1);
    // Press and release both repaint, so the bubble and the halo, which are drawn only while the
    // slider is down, appear and vanish even when the value does not change.
    connect(this, &QAbstractSlider::sliderPressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractSlider::sliderReleased, this, qOverload<>(&QWidget::update));
}

void StepSlider::setValueLabel(std::function<QString()> label) {
    m_label = std::move(label);
    update();
}

void StepSlider::setAccent(const QColor &color) {
    m_accent = color;
    update();
}

// The bubble band is the text height plus 10 pixels, rounded up; the size hints add 30 pixels
// below it for the track and thumb.
int StepSlider::bubbleHeight() const { return int(std::ceil(QFontMetricsF(bubbleFont()).height() + 10)); }

QSize StepSlider::sizeHint() const { return {200, bubbleHeight() + 30}; }
QSize StepSlider::minimumSizeHint() const { return {80, bubbleHeight() + 30}; }

QRectF StepSlider::trackRect() const {
    // The track sits 13 pixels below the bubble band and is 4 pixels tall. It is inset kSidePad
    // from each side and is never narrower than 1 pixel.
    const double y = bubbleHeight() + 13;
    return {kSidePad, y, std::max(1.0, width() - 2 * kSidePad), 4};
}

double StepSlider::xOf(int v) const {
    const QRectF t = trackRect();
    // An empty range counts as a span of 1, so every value lands at the left end instead of
    // dividing by zero.
    const int span = std::max(1, maximum() - minimum());
    return t.left() + t.width() * double(std::clamp(v, minimum(), maximum()) - minimum()) / span;
}

int StepSlider::valueAt(double x) const {
    const QRectF t = trackRect();
    const double f = std::clamp((x - t.left()) / t.width(), 0.0, 1.0);
    // With a range of 0 to 10 and singleStep 3, a click 52 percent along gives raw 5, which rounds
    // to step 2 and so value 6. The final clamp is needed because rounding to a step can pass the
    // maximum: with a maximum of 11, raw 11 rounds up to 12.
    const int raw = minimum() + int(std::lround(f * (maximum() - minimum())));
    // Snap to whole steps from the minimum.
    const int step = std::max(1, singleStep());
    return std::clamp(minimum() + int(std::lround(double(raw - minimum()) / step)) * step, minimum(), maximum());
}

void StepSlider::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return e->ignore();
    // The slider is marked down before the position is set, so the press counts as the start of a
    // drag. triggerAction(SliderMove) then applies the position as a slider move.
    setSliderDown(true);
    setSliderPosition(valueAt(e->position().x()));
    triggerAction(SliderMove);
    e->accept();
}

void StepSlider::mouseMoveEvent(QMouseEvent *e) {
    if (!isSliderDown())
        return e->ignore();
    // Moves are followed only while a press that began on this slider lasts.
    setSliderPosition(valueAt(e->position().x()));
    e->accept();
}

void StepSlider::mouseReleaseEvent(QMouseEvent *e) {
    if (!isSliderDown())
        return e->ignore();
    setSliderDown(false);
    e->accept();
}

void StepSlider::changeEvent(QEvent *e) {
    // A theme change can change the bubble font and with it bubbleHeight, so the layout is asked
    // for the size hints again.
    if (isThemeEvent(e))
        updateGeometry();
    QAbstractSlider::changeEvent(e);
}

void StepSlider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const ColorScheme &s = AppTheme::instance().scheme(t.isDark());
    QColor accent = m_accent.isValid() ? m_accent : s.primary;
    // A disabled slider paints its track, marks and thumb in the muted text colour.
    if (!isEnabled())
        accent = t.mutedText();
    const QRectF track = trackRect();
    const double x = xOf(sliderPosition());
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(accent, 70));
    p.drawRoundedRect(track, 2, 2);
    p.setBrush(accent);
    // The track left of the thumb is filled solid and the rest faintly, in the same accent colour.
    p.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), 2, 2);
    // A mark per step.
    const int step = std::max(1, singleStep());
    for (int v = minimum(); v <= maximum(); v += step) {
        const double mx = xOf(v);
        // Marks at or left of the thumb use the on-primary colour so they show against the solid
        // fill.
        p.setBrush(v <= sliderPosition() ? withAlpha(s.onPrimary, 160) : withAlpha(accent, 150));
        p.drawEllipse(QPointF(mx, track.center().y()), 1.2, 1.2);
    }
    const QPointF thumb(x, track.center().y());
    if (hasFocus() || underMouse() || isSliderDown()) {
        // The halo is stronger while the focus ring shows, and fainter for plain hover or a drag.
        p.setBrush(withAlpha(accent, showsFocusRing(this) ? 60 : 30));
        p.drawEllipse(thumb, kThumb + 8, kThumb + 8);
    }
    p.setBrush(accent);
    p.drawEllipse(thumb, kThumb, kThumb);
    if (isSliderDown() && m_label) {
        const QString text = m_label();
        const QFont f = bubbleFont();
        const QFontMetricsF fm(f);
        const double w = std::max(32.0, fm.horizontalAdvance(text) + 16);
        const double h = bubbleHeight() - 4;
        // The bubble is at least 32 pixels wide and is clamped inside the widget, while its tip
        // stays at the thumb's x position.
        const double bx = std::clamp(x - w / 2, 0.0, width() - w);
        const QRectF bubble(bx, 0, w, h);
        p.setBrush(accent);
        p.drawRoundedRect(bubble, h / 2, h / 2);
        QPolygonF tip;
        tip << QPointF(x - 5, h - 1) << QPointF(x + 5, h - 1) << QPointF(x, h + 5);
        p.drawPolygon(tip);
        p.setPen(s.onPrimary);
        p.setFont(f);
        p.drawText(bubble, Qt::AlignCenter, text);
    }
}
