/*
 * Implements the shared base of the practice buttons and its two painted variants. The base stores
 * the click callback and runs it from the clicked signal. paintIconAndLabel() lays out an optional
 * icon and an elided label as one centred group. The primary button is enabled only while it holds
 * a callback, and it fills with its own colour or the theme accent. The grade button paints a
 * tinted, outlined tile in its colour and shares a row's width through equal stretch. Fonts come
 * from AppTheme on each call, and theme events make both buttons re-query their size hints.
 */
#include "ui/shared/practice_buttons.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// ----------------------------------------------------------- PracticeButtonBase

PracticeButtonBase::PracticeButtonBase(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : InkButton(parent), m_onPressed(std::move(onPressed)) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    trackKeyboardFocus(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed) {
            // The callback is copied before it is called, so the running function stays alive even
            // if it replaces m_onPressed through setOnPressed().
            auto f = m_onPressed;
            f();
        }
    });
}

void PracticeButtonBase::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QAbstractButton::changeEvent(e);
}

void PracticeButtonBase::paintIconAndLabel(QPainter &p, const QRectF &r, std::optional<Icons::Glyph> glyph,
                                           const QFont &font, const QColor &color, double sidePad) const {
    const QFontMetricsF fm(font);
    // Without a glyph, both the icon size and the gap are 0, so the label alone is centred.
    const double iconSize = glyph ? 20 : 0, gap = glyph ? 8 : 0;
    // Text width is the smaller of the natural advance and what remains after icon, gap and
    // sidePad; in a 200 px rect with an icon and sidePad 24, that is at most 200 - 20 - 8 - 24 =
    // 148.
    const double textW = std::min(fm.horizontalAdvance(text()), r.width() - iconSize - gap - sidePad);
    // Left edge of the group, chosen so the group's centre lands on r's centre: with 148 px of
    // text in a 200 px rect, x = 100 - (28 + 148) / 2 = 12.
    const double x = r.center().x() - (iconSize + gap + textW) / 2;
    if (glyph)
        Icons::paint(p, QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize), *glyph, color);
    p.setPen(color);
    p.setFont(font);
    // Both the rect and the elide width get 1 px more than textW, so text measuring exactly textW
    // is drawn in full.
    p.drawText(QRectF(x + iconSize + gap, r.top(), textW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(text(), Qt::ElideRight, textW + 1));
}

// -------------------------------------------------------- PracticePrimaryButton

PracticePrimaryButton::PracticePrimaryButton(const QString &label, std::optional<Icons::Glyph> icon,
                                             std::function<void()> onPressed,
                                             QWidget *parent)
    : PracticeButtonBase(label, {}, parent), m_glyph(icon) {
    // Expands to fill the row's width; the height is fixed at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Goes through setOnPressed() rather than the base constructor, so the enabled state follows
    // whether a callback was given.
    setOnPressed(std::move(onPressed));
}

void PracticePrimaryButton::setOnPressed(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    // An empty callback disables the button, and paintEvent() then draws it greyed out.
    setEnabled(bool(m_onPressed));
}

void PracticePrimaryButton::setGlyph(std::optional<Icons::Glyph> icon) {
    // An unchanged glyph skips the relayout and the repaint.
    if (m_glyph == icon)
        return;
    m_glyph = icon;
    // Adding or removing the icon changes the width that sizeHint() reports.
    updateGeometry();
    update();
}

void PracticePrimaryButton::setColor(const QColor &color) {
    // An invalid colour, which is the default, makes paintEvent() fall back to the theme accent.
    m_color = color;
    update();
}

QFont PracticePrimaryButton::labelFont() const { return AppTheme::instance().font(16, QFont::Bold); }

QSize PracticePrimaryButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // Icon plus gap, 28 px, reserved only when a glyph is set.
    const double icon = m_glyph ? 20 + 8 : 0;
    // Width is the label advance, the icon block and 48 px of padding; height is the taller of 20
    // and the font height, plus 30. A 100 px label with a glyph gives 176 px wide.
    return {int(std::ceil(fm.horizontalAdvance(text()) + icon + 48)), int(std::ceil(std::max(20.0, fm.height()) + 30))};
}

// Only 80 px wide at minimum, so narrow layouts can shrink the button; paintIconAndLabel() elides
// the label to fit.
QSize PracticePrimaryButton::minimumSizeHint() const { return {80, sizeHint().height()}; }

void PracticePrimaryButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const ColorScheme &scheme = AppTheme::instance().scheme(t.isDark());
    const QRectF r = QRectF(rect());
    const QPainterPath shape = roundedPath(r, 14);
    QColor bg = m_color.isValid() ? m_color : t.practiceAccent(), fg = Qt::white;
    if (!isEnabled()) {
        // When disabled, fill and label become translucent onSurface of the current scheme, and
        // any custom colour is ignored.
        bg = withAlpha(scheme.onSurface, 31);
        fg = withAlpha(scheme.onSurface, 97);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(shape);
    // The faint white hover wash appears only while the button is enabled.
    if (isEnabled() && underMouse()) {
        p.setBrush(QColor(255, 255, 255, 20));
        p.drawPath(shape);
    }
    // The ripple is painted after fill and hover, so it sits under the label.
    m_ripple->paint(p, shape, QColor(255, 255, 255, 50));
    paintIconAndLabel(p, r, m_glyph, labelFont(), fg, 24);
    // Dotted white ring inset 3 px; a radius of 11 = 14 - 3 makes it follow the outer corners.
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
    }
}

// ---------------------------------------------------------- PracticeGradeButton

PracticeGradeButton::PracticeGradeButton(const QString &label, const QColor &color, std::function<void()> onPressed,
                                         QWidget *parent)
    : PracticeButtonBase(label, std::move(onPressed), parent), m_color(color) {
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An equal stretch of 1 makes several grade buttons in one row split the width evenly.
    sp.setHorizontalStretch(1);
    setSizePolicy(sp);
}

QFont PracticeGradeButton::labelFont() const { return AppTheme::instance().font(14, QFont::ExtraBold); }

QSize PracticeGradeButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // Label advance plus 24 px wide; font height plus 28 tall.
    return {int(std::ceil(fm.horizontalAdvance(text()) + 24)), int(std::ceil(fm.height() + 28))};
}

// Minimum width is 40 px; a longer label is elided in paintEvent().
QSize PracticeGradeButton::minimumSizeHint() const { return {40, sizeHint().height()}; }

void PracticeGradeButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    // Inset by half the 1.5 px border width, so the stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = roundedPath(r, 14);
    p.setPen(Qt::NoPen);
    // The tint is stronger on dark themes (alpha 36 instead of 22).
    p.setBrush(withAlpha(m_color, t.isDark() ? 36 : 22));
    p.drawPath(shape);
    if (underMouse()) {
        p.setBrush(withAlpha(m_color, 18));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, withAlpha(m_color, 50));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(m_color, 150), 1.5));
    p.drawPath(shape);
    p.setPen(m_color);
    p.setFont(labelFont());
    // Elided to the tile width minus 8 px, which leaves about 4 px on each side.
    p.drawText(r, Qt::AlignCenter, QFontMetricsF(labelFont()).elidedText(text(), Qt::ElideRight, r.width() - 8));
    if (showsFocusRing(this)) {
        // Focus ring in the app focus colour, inset 3 px with radius 11 to match the 14 px
        // corners.
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
    }
}
