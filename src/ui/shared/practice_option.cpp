/*
 * Draws one answer tile with an optional letter marker, wrapped text and a state mark, animates
 * between states, and builds a column of such tiles for a choice question. look() maps each state
 * to fill, border, text and marker colours, border width and trailing glyph; painting blends the
 * previous and current looks by m_anim, which the animation drives from 0 to 1 after setState().
 * The geometry methods share textWidthFor(), so heightForWidth() and painting measure the text at
 * the same width and mirror the marker and trailing sides for right-to-left text. Taps come from a
 * left click released inside the tile, or Space, Return or Enter, and only while an onTap callback
 * is set.
 */
#include "ui/shared/practice_option.h"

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

// --------------------------------------------------------------- PracticeOption

namespace {
// Paddings, marker and trailing-mark sizes, gaps and corner radius in pixels; kOptLineHeight is
// the line-height factor handed to TextParagraph.
constexpr double kOptPadH = 14, kOptPadV = 12, kMarker = 28, kMarkerGap = 12, kTrailing = 22, kTrailingGap = 8,
                 kOptRadius = 14, kOptLineHeight = 1.4;
} // namespace

PracticeOption::PracticeOption(const QString &text, PracticeOptionState state, std::function<void()> onTap,
                               std::optional<int> index, std::optional<Qt::LayoutDirection> textDirection,
                               double fontSize, QWidget *parent)
    : QWidget(parent), m_text(text), m_state(state), m_fromState(state), m_onTap(std::move(onTap)), m_index(index),
      m_direction(textDirection), m_fontSize(fontSize), m_animation(new QVariantAnimation(this)),
      m_ripple(new InkRipple(this)) {
    // The tile's height depends on its width because the text wraps, hence the height-for-width
    // policy.
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Each animation step stores its progress in m_anim and repaints; the current* getters blend
    // by that value.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_anim = v.toDouble();
        update();
    });
    // m_fromState equals the state and m_anim starts at 1, so the first paint shows the given
    // state with no transition.
    updateCursor();
    trackKeyboardFocus(this);
}

QString PracticeOption::markerLetter() const {
    // Adds the index to the code of 'A', so index 2 gives 'C'.
    return m_index ? QString(QChar(char16_t(65 + *m_index))) : QString();
}

// An explicit text direction wins; otherwise the widget's own layout direction applies.
Qt::LayoutDirection PracticeOption::effectiveDirection() const { return m_direction.value_or(layoutDirection()); }

void PracticeOption::setState(PracticeOptionState state) {
    // Setting the state it already has does nothing, so a running transition is not restarted.
    if (state == m_state)
        return;
    // The old state becomes the start of the blend; m_anim is reset to 0 so a paint before the
    // first animation step shows the old look rather than jumping to the new one.
    m_fromState = m_state;
    m_state = state;
    m_anim = 0.0;
    m_animation->stop();
    m_animation->start();
    update();
}

void PracticeOption::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    updateCursor();
}

void PracticeOption::updateCursor() {
    // Without a callback the tile shows the arrow cursor and takes no focus, so the keyboard
    // cannot reach it either.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
}

PracticeOption::Look PracticeOption::look(PracticeOptionState s) const {
    const PracticeTheme t(this);
    // Alpha for the correct and wrong fills, stronger on a dark theme (38 against 26 out of 255).
    const int tint = t.isDark() ? 38 : 26;
    switch (s) {
    case PracticeOptionState::correct:
        return {withAlpha(t.practiceSuccess(), tint), t.practiceSuccess(), t.headingText(), t.practiceSuccess(), 2.0,
                Icons::CheckCircle};
    case PracticeOptionState::wrong:
        return {withAlpha(t.practiceError(), tint), t.practiceError(), t.headingText(), t.practiceError(), 2.0,
                Icons::Cancel};
    case PracticeOptionState::dimmed:
        return {t.practiceRaised(), t.practiceBorder(), t.mutedText(), t.mutedText(), 1.0, std::nullopt};
    case PracticeOptionState::idle:
        // idle leaves the switch and takes the default look after it.
        break;
    }
    return {t.practiceRaised(), t.practiceBorder(), t.headingText(), t.practiceAccent(), 1.0, std::nullopt};
}

// A linear blend: at m_anim 0.5 the fill is halfway between the two looks.
QColor PracticeOption::currentFill() const { return lerpColor(look(m_fromState).fill, look(m_state).fill, m_anim); }
QColor PracticeOption::currentBorder() const {
    return lerpColor(look(m_fromState).border, look(m_state).border, m_anim);
}
double PracticeOption::currentBorderWidth() const {
    // From idle (1.0) to correct (2.0) at m_anim 0.25 the width is 1.0 + 1.0 × 0.25 = 1.25.
    const double a = look(m_fromState).borderWidth, b = look(m_state).borderWidth;
    return a + (b - a) * m_anim;
}

QFont PracticeOption::textFont() const { return AppTheme::instance().font(m_fontSize, QFont::DemiBold); }

// For width 360 with a marker and a trailing mark: 360 − 28 − (28 + 12) − (8 + 22) = 262. The
// trailing mark depends on the new state, not the blended one, so the text width changes at once
// on setState().
double PracticeOption::textWidthFor(int width) const {
    double w = width - 2 * kOptPadH;
    if (m_index)
        w -= kMarker + kMarkerGap;
    if (look(m_state).trailing)
        w -= kTrailingGap + kTrailing;
    // Clamped to 1 so a very narrow tile still gives the paragraph a positive width.
    return std::max(1.0, w);
}

// The text height, raised to the marker or mark height when present, plus both vertical paddings,
// rounded up, plus the spaceBelow gap; text 21 px tall with a marker gives 28 + 24 = 52, then 62.
int PracticeOption::heightForWidth(int width) const {
    TextParagraph b;
    b.text = m_text;
    b.font = textFont();
    b.lineHeight = kOptLineHeight;
    double content = b.heightForWidth(textWidthFor(width));
    if (m_index)
        content = std::max(content, kMarker);
    if (look(m_state).trailing)
        content = std::max(content, kTrailing);
    return int(std::ceil(content + 2 * kOptPadV)) + spaceBelow;
}

QSize PracticeOption::sizeHint() const {
    const int w = 360;
    return {w, heightForWidth(w)};
}

QSize PracticeOption::minimumSizeHint() const {
    // Layouts ask heightForWidth() for the real height; the minimum is one line.
    return {120, heightForWidth(100000)};
}

// The tile leaves a spaceBelow strip at the bottom, so stacked options keep a gap without layout
// spacing, and presses in that strip are ignored.
QRectF PracticeOption::tileRect() const { return QRectF(0, 0, width(), height() - spaceBelow); }

QRectF PracticeOption::markerRect() const {
    if (!m_index)
        return {};
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    // The marker sits at the leading edge, left in left-to-right text and right in right-to-left,
    // centred vertically in the tile.
    const double x = rtl ? tile.right() - kOptPadH - kMarker : tile.left() + kOptPadH;
    return QRectF(x, tile.center().y() - kMarker / 2, kMarker, kMarker);
}

QRectF PracticeOption::trailingRect() const {
    if (!look(m_state).trailing)
        return {};
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    // The trailing mark takes the opposite edge from the marker.
    const double x = rtl ? tile.left() + kOptPadH : tile.right() - kOptPadH - kTrailing;
    return QRectF(x, tile.center().y() - kTrailing / 2, kTrailing, kTrailing);
}

QRectF PracticeOption::textRect() const {
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    const double w = textWidthFor(width());
    // The text starts after the padding and, with an index, the marker and its gap, measured from
    // the right in right-to-left text.
    double start = kOptPadH + (m_index ? kMarker + kMarkerGap : 0);
    const double x = rtl ? tile.right() - start - w : tile.left() + start;
    return QRectF(x, tile.top() + kOptPadV, w, tile.height() - 2 * kOptPadV);
}

// Draws in order fill, hover wash, ink ripple, border, marker, text, trailing mark and focus ring,
// so the border stays above the ripple.
void PracticeOption::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look now = look(m_state);
    const PracticeTheme t(this);
    const QRectF tile = tileRect();
    const double bw = currentBorderWidth();
    const QPainterPath shape = roundedPath(tile, kOptRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(currentFill());
    p.drawPath(shape);
    if (m_hover && m_onTap) {
        p.setBrush(withAlpha(t.practiceAccent(), 14));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(currentBorder(), bw));
    // The stroke is inset by half its width so it lies inside the tile, and the radius shrinks by
    // the same amount to keep the curve concentric.
    p.drawRoundedRect(tile.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), kOptRadius - bw / 2, kOptRadius - bw / 2);

    if (m_index) {
        const QRectF mr = markerRect();
        // Correct and wrong give the marker a stronger background (alpha 60 against 30).
        const bool strong = m_state == PracticeOptionState::correct || m_state == PracticeOptionState::wrong;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(now.marker, strong ? 60 : 30));
        p.drawRoundedRect(mr, 8, 8);
        p.setPen(now.marker);
        p.setFont(AppTheme::instance().font(13, QFont::ExtraBold));
        QTextOption opt(Qt::AlignCenter);
        // The marker letter is always laid out left to right, whatever the text direction.
        opt.setTextDirection(Qt::LeftToRight);
        p.drawText(mr, markerLetter(), opt);
    }
    TextParagraph b;
    b.text = m_text;
    b.font = textFont();
    b.color = now.text;
    b.lineHeight = kOptLineHeight;
    b.direction = effectiveDirection();
    b.alignment = effectiveDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const QRectF tr = textRect();
    // The paragraph is centred vertically in the tile by its measured height rather than placed at
    // the top of textRect.
    const double h = b.heightForWidth(tr.width());
    b.paint(p, QRectF(tr.left(), tile.center().y() - h / 2, tr.width(), h));
    // The trailing mark uses the new look's border colour, not the blended one.
    if (now.trailing)
        Icons::paint(p, trailingRect(), *now.trailing, now.border);
    // The focus ring is drawn only on tappable tiles, 3 px inside the tile edge.
    if (showsFocusRing(this) && m_onTap) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(3, 3, -3, -3), kOptRadius - 3, kOptRadius - 3);
    }
}

void PracticeOption::activate() {
    auto tap = m_onTap; // the callback may replace or delete this option
    // tapped() is emitted before the callback runs, while the option is still in its current
    // state.
    emit tapped();
    tap();
}

void PracticeOption::mousePressEvent(QMouseEvent *e) {
    // Presses on an untappable tile, with another button or in the strip below the tile are
    // ignored, so they reach the parent.
    if (!m_onTap || e->button() != Qt::LeftButton || !tileRect().contains(e->position())) {
        e->ignore();
        return;
    }
    m_ripple->press(e->position());
}

void PracticeOption::mouseReleaseEvent(QMouseEvent *e) {
    if (!m_onTap || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // The ripple is released on any left release, but a tap happens only if the release is still
    // inside the tile, so dragging off cancels it.
    m_ripple->release();
    if (tileRect().contains(e->position()))
        activate();
}

void PracticeOption::keyPressEvent(QKeyEvent *e) {
    // Space, Return and Enter tap a tappable tile; other keys go to the base class.
    if (m_onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        activate();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PracticeOption::enterEvent(QEnterEvent *e) {
    m_hover = true;
    update();
    QWidget::enterEvent(e);
}

void PracticeOption::leaveEvent(QEvent *e) {
    m_hover = false;
    update();
    QWidget::leaveEvent(e);
}

void PracticeOption::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

// Each option's state follows this order: before reveal it is idle and tappable; after reveal a
// case-insensitive match with the answer is correct, an exact match with the pick is wrong, and
// the rest are dimmed. With answer "Paris" and pick "Rome", "paris" shows correct, "Rome" wrong
// and the others dimmed; a pick equal to the answer shows correct because that test comes first.
PracticeOption *addChoiceOptions(QBoxLayout *column, const QStringList &options, const QString &answer,
                                 const std::optional<QString> &picked, bool revealed,
                                 std::function<void(const QString &)> onPick) {
    PracticeOption *first = nullptr;
    for (int i = 0; i < options.size(); ++i) {
        const QString option = options[i];
        PracticeOptionState state = PracticeOptionState::idle;
        std::function<void()> onTap;
        if (!revealed)
            onTap = [onPick, option] { onPick(option); };
        else if (option.toLower() == answer.toLower())
            state = PracticeOptionState::correct;
        else if (picked && option == *picked)
            state = PracticeOptionState::wrong;
        else
            state = PracticeOptionState::dimmed;
        // i is the index that gives the marker letter, A for the first option.
        auto *tile = new PracticeOption(option, state, onTap, i);
        tile->setObjectName(QStringLiteral("mcqOption"));
        column->addWidget(tile);
        // After reveal no tile has a callback, so the result is null.
        if (!first && onTap)
            first = tile;
    }
    return first;
}
