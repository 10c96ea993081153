/*
 * Implements the practice screen's controls: a plain frame, the card, a badge, the header with its
 * counter and progress bar, answer option tiles, the shared buttons, and the app bar chips with
 * their scrolling bar. Each is a custom-painted QWidget whose sizes come from AppTheme fonts and
 * fixed constants. Each recomputes its geometry after font, style, palette or layout-direction
 * changes, as detected by isThemeEvent(). The interactive pieces share one pattern: an InkRipple
 * driven by press and release, a callback copied before it runs, and a QVariantAnimation feeding a
 * 0-to-1 value into colour blending in paintEvent().
 */
#include "shared/practice_controls.h"

#include "shared/ink.h"
#include "shared/text_block.h"
#include "theme/app_theme.h"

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

namespace {
// Adds a rounded rectangle with the same radius on both axes; the result serves for fills, strokes
// and ripple shapes.
QPainterPath roundedPath(const QRectF &r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// These are the events after which fonts, colours or mirroring may differ, so cached sizes and
// placements must be recomputed.
bool isThemeEvent(const QEvent *e) {
    return e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
           e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange;
}
} // namespace

// ---------------------------------------------------------------- PracticeFrame

PracticeFrame::PracticeFrame(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child) {
    // The child fills the frame edge to edge, with no margin or spacing.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

// ----------------------------------------------------------------- PracticeCard

PracticeCard::PracticeCard(QWidget *child, QMargins padding, std::optional<QMargins> margin, double radius,
                           QWidget *parent)
    : QWidget(parent), m_child(child), m_body(new QWidget(this)), m_padding(padding),
      m_margin(margin.value_or(QMargins())), m_radius(radius) {
    auto *outer = new QVBoxLayout(this);
    // Margin and padding together inset the body; only the padding lies inside the painted card.
    outer->setContentsMargins(m_margin + m_padding);
    outer->setSpacing(0);
    outer->addWidget(m_body);
    // Content lives in m_body so that resizeEvent() can mask it without clipping the card's shadow
    // and border.
    auto *inner = new QVBoxLayout(m_body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    if (child)
        inner->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRectF PracticeCard::cardRect() const { return QRectF(rect().marginsRemoved(m_margin)); }

void PracticeCard::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Content that reaches into the rounded corners is cut to the card's shape.
    const QRectF card = cardRect();
    const QRect body = m_body->geometry();
    // The card rect is shifted into m_body's coordinates, because a mask is read relative to the
    // widget it is set on.
    const QRectF shape = card.translated(-body.topLeft());
    // The mask is needed only when some padding side is thinner than the corner radius; otherwise
    // the content cannot reach the corners.
    if (m_padding.left() < m_radius || m_padding.top() < m_radius || m_padding.right() < m_radius ||
        m_padding.bottom() < m_radius)
        m_body->setMask(QRegion(roundedPath(shape, m_radius).toFillPolygon().toPolygon()));
    else
        m_body->clearMask();
}

void PracticeCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QRectF card = cardRect();
    // Shadow alpha is 60 on dark themes and 10 on light themes.
    paintSoftShadow(p, card, m_radius, QColor(0, 0, 0, t.isDark() ? 60 : 10), 6, 16);
    p.setPen(QPen(t.practiceBorder(), 1));
    p.setBrush(t.practiceCard());
    // The half-pixel inset centres the 1 px border on the card edge, so it is not cut off by the
    // widget bounds.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// ---------------------------------------------------------------- PracticeBadge

namespace {
constexpr double kBadgeIcon = 16, kBadgeGap = 6, kBadgeText = 12.5;
constexpr int kBadgePadH = 12, kBadgePadV = 6;

QFont badgeFont() { return AppTheme::instance().font(kBadgeText, QFont::Bold); }
} // namespace

PracticeBadge::PracticeBadge(Icons::Glyph icon, const QString &label, const QColor &color, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_color(color) {
    // Can shrink below the hint, but never stretches past it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void PracticeBadge::setLabel(const QString &label) {
    // A new label changes the width that sizeHint() reports, so the layout is told before the
    // repaint.
    m_label = label;
    updateGeometry();
    update();
}

QSize PracticeBadge::sizeHint() const {
    const QFontMetricsF fm(badgeFont());
    const double h = std::max(kBadgeIcon, fm.height()) + 2 * kBadgePadV;
    // Padding, icon, gap, label advance and 1 px of slack; a 50 px label gives 24 + 16 + 6 + 50 +
    // 1 = 97.
    const double w = 2 * kBadgePadH + kBadgeIcon + kBadgeGap + fm.horizontalAdvance(m_label) + 1;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize PracticeBadge::minimumSizeHint() const {
    // 58 px wide leaves only 12 px for the label; the height stays at the full hint.
    return {int(2 * kBadgePadH + kBadgeIcon + kBadgeGap + 12), sizeHint().height()};
}

void PracticeBadge::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

void PracticeBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme theme(this);
    const QColor t = theme.practiceTone(m_color);
    const QSize hint = sizeHint();
    // The pill never grows past the hint; extra layout space stays empty. The 0.5 offset keeps the
    // 1 px stroke crisp.
    const QRectF pill(0.5, 0.5, std::min(width(), hint.width()) - 1.0, std::min(height(), hint.height()) - 1.0);
    p.setPen(QPen(withAlpha(t, 120), 1));
    p.setBrush(withAlpha(t, theme.isDark() ? 34 : 24));
    // Half the height gives round ends, but never more than 20.
    const double r = std::min(20.0, pill.height() / 2.0);
    p.drawRoundedRect(pill, r, r);
    const QRectF icon(pill.left() + kBadgePadH - 0.5, pill.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon);
    Icons::paint(p, icon, m_icon, t);
    TextBlock label;
    label.text = m_label;
    label.font = badgeFont();
    label.color = t;
    label.maxLines = 1;
    const double x = icon.right() + kBadgeGap;
    // The label width is what remains before the right padding, never negative.
    label.paint(p, QRectF(x, pill.top(), std::max(0.0, pill.right() - kBadgePadH - x), pill.height()));
}

// --------------------------------------------------------------- PracticeHeader

PracticeHeader::PracticeHeader(PracticeBadge *badge, int index, int total, QWidget *parent)
    : QWidget(parent), m_badge(badge), m_index(index), m_total(total) {
    // Reparented into the header, which places the badge by hand in placeBadge() rather than
    // through a layout.
    if (m_badge)
        m_badge->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The index is zero-based; counterText() shows index + 1.
void PracticeHeader::setPosition(int index, int total) {
    m_index = index;
    m_total = total;
    placeBadge();
    update();
}

QString PracticeHeader::counterText() const {
    // Index 2 with total 10 gives "3 / 10".
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_total);
}

double PracticeHeader::progress() const {
    // A zero or negative total gives an empty bar instead of a division by zero.
    if (m_total <= 0)
        return 0.0;
    // Clamped to 0..1: index 11 of total 10 still gives a full bar, 1.0.
    return std::clamp(double(m_index + 1) / double(m_total), 0.0, 1.0);
}

QMargins PracticeHeader::contentMargins() const {
    const QMargins g = practiceGutter(this, 800);
    // Horizontal margins are the practice gutter plus 16 px; the top margin is 14 and the bottom
    // is 0.
    return {g.left() + 16, 14, g.right() + 16, 0};
}

QFont PracticeHeader::counterFont() const { return AppTheme::instance().font(AppTheme::bodyPx, QFont::Bold); }

double PracticeHeader::counterWidth() const {
    // Qt 6.4 has no switch for tabular figures: size the text as if every digit
    // were the widest one, so it does not jitter as the numbers change.
    const QFontMetricsF fm(counterFont());
    double w = 0;
    // The widest advance among the ten digits.
    for (QChar d : QStringLiteral("0123456789"))
        w = std::max(w, fm.horizontalAdvance(d));
    int digits = 0;
    // Counts the digits in the current text, so the width changes only when a number gains or
    // loses a digit.
    for (QChar c : counterText())
        digits += c.isDigit();
    // For "3 / 10", three digits: the width of " / " plus 3 × the widest digit plus 1, rounded up.
    return std::ceil(fm.horizontalAdvance(QStringLiteral(" / ")) + digits * w + 1);
}

int PracticeHeader::rowHeight() const {
    const int badgeH = m_badge ? m_badge->sizeHint().height() : 0;
    // The row is as tall as the badge or the counter text, whichever is taller.
    return std::max(badgeH, int(std::ceil(QFontMetricsF(counterFont()).height())));
}

QSize PracticeHeader::sizeHint() const {
    const QMargins m = contentMargins();
    // Margins, badge hint, counter width and a 16 px gap between badge and counter.
    const int w = m.left() + m.right() + (m_badge ? m_badge->sizeHint().width() : 0) + int(counterWidth()) + 16;
    // Top margin, row, a 12 px gap and the 6 px progress track.
    return {w, m.top() + rowHeight() + 12 + 6};
}

QSize PracticeHeader::minimumSizeHint() const { return {120, sizeHint().height()}; }

void PracticeHeader::placeBadge() {
    if (!m_badge)
        return;
    const QMargins m = contentMargins();
    const int rowH = rowHeight();
    // The badge gets the content width left after the counter and a 12 px gap, never below zero;
    // it can shrink under its own minimum hint.
    const int avail = std::max(0, width() - m.left() - m.right() - int(counterWidth()) - 12);
    const QSize hint = m_badge->sizeHint();
    const int w = std::min(hint.width(), avail);
    // Vertically centred in the row, at the badge's hinted height.
    m_badge->setGeometry(m.left(), m.top() + (rowH - hint.height()) / 2, w, hint.height());
}

// The badge position depends on the width, so it is recomputed on each resize.
void PracticeHeader::resizeEvent(QResizeEvent *) { placeBadge(); }

void PracticeHeader::changeEvent(QEvent *e) {
    // Font changes alter the counter width and the row height, so both the size hint and the badge
    // placement are refreshed.
    if (isThemeEvent(e)) {
        updateGeometry();
        placeBadge();
    }
    QWidget::changeEvent(e);
}

bool PracticeHeader::event(QEvent *e) {
    // The gutter follows the window width, which can change without this
    // widget's width changing (for example when it sits in a scroll area).
    if (e->type() == QEvent::Paint && window() && window()->width() != m_windowWidth) {
        // The last window width seen is remembered, so placeBadge() runs once per change rather
        // than on every paint.
        m_windowWidth = window()->width();
        placeBadge();
    }
    return QWidget::event(e);
}

void PracticeHeader::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const QMargins m = contentMargins();
    const int rowH = rowHeight();
    const double cw = counterWidth();
    p.setFont(counterFont());
    p.setPen(t.mutedText());
    // The counter is right-aligned in a fixed-width box at the right margin, so changing digits
    // never shift it.
    p.drawText(QRectF(width() - m.right() - cw, m.top(), cw, rowH), Qt::AlignRight | Qt::AlignVCenter, counterText());
    // A 6 px track sits 12 px below the row, spanning the content width; a negative width is
    // clamped to 0.
    const QRectF track(m.left(), m.top() + rowH + 12, std::max(0, width() - m.left() - m.right()), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(t.practiceBorder());
    p.drawRoundedRect(track, 3, 3);
    const double value = progress();
    if (value > 0) {
        p.setBrush(t.practiceAccent());
        QRectF fill = track;
        // The fill covers the progress share of the track: 3 of 10 on a 500 px track gives 150 px.
        fill.setWidth(track.width() * value);
        // The whole rounded track is drawn through a clip at the fill width, so the fill keeps the
        // track's rounded left end and is cut straight at the progress point.
        p.setClipRect(fill);
        p.drawRoundedRect(track, 3, 3);
    }
}

// --------------------------------------------------------------- PracticeOption

namespace {
// Tile padding, marker box and gap, trailing icon box and gap, corner radius, and the text
// line-height factor.
constexpr double kOptPadH = 14, kOptPadV = 12, kMarker = 28, kMarkerGap = 12, kTrailing = 22, kTrailingGap = 8,
                 kOptRadius = 14, kOptLineHeight = 1.4;
} // namespace

PracticeOption::PracticeOption(const QString &text, PracticeOptionState state, std::function<void()> onTap,
                               std::optional<int> index, std::optional<Qt::LayoutDirection> textDirection,
                               double fontSize, QWidget *parent)
    : QWidget(parent), m_text(text), m_state(state), m_fromState(state), m_onTap(std::move(onTap)), m_index(index),
      m_direction(textDirection), m_fontSize(fontSize), m_animation(new QVariantAnimation(this)),
      m_ripple(new InkRipple(this)) {
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The text wraps, so the height depends on the width and layouts must call heightForWidth().
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // The animation runs from 0 to 1; each value lands in m_anim, which blends the previous look
    // into the current one.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_anim = v.toDouble();
        update();
    });
    // Cursor and focus are set from whether a tap callback exists.
    updateCursor();
    trackKeyboardFocus(this);
}

QString PracticeOption::markerLetter() const {
    // Maps the zero-based index to a letter: 0 gives A and 1 gives B. With no index the result is
    // empty.
    return m_index ? QString(QChar(char16_t(65 + *m_index))) : QString();
}

// An explicit text direction overrides the widget's layout direction, for example right-to-left
// answer text on a left-to-right screen.
Qt::LayoutDirection PracticeOption::effectiveDirection() const { return m_direction.value_or(layoutDirection()); }

void PracticeOption::setState(PracticeOptionState state) {
    // Setting the same state again does nothing, so the transition is not replayed.
    if (state == m_state)
        return;
    // The new transition starts from the full look of the old state, even if the previous
    // animation had not finished.
    m_fromState = m_state;
    m_state = state;
    // Reset before start(), so a paint before the first valueChanged still shows the old look.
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
    // Without a callback, the tile shows the arrow cursor and cannot take focus, so mouse and
    // keyboard both pass over it.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
}

// Look fields in order: fill, border, text colour, marker colour, border width and an optional
// trailing icon.
PracticeOption::Look PracticeOption::look(PracticeOptionState s) const {
    const PracticeTheme t(this);
    // Fill tint alpha for correct and wrong answers: 38 on dark themes, 26 on light themes.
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
    // Idle falls through to the default look below, which uses an accent-coloured marker.
    case PracticeOptionState::idle:
        break;
    }
    return {t.practiceRaised(), t.practiceBorder(), t.headingText(), t.practiceAccent(), 1.0, std::nullopt};
}

// Blends from the previous state's look to the current one by m_anim; at 1 it is purely the
// current look.
QColor PracticeOption::currentFill() const { return lerpColor(look(m_fromState).fill, look(m_state).fill, m_anim); }
QColor PracticeOption::currentBorder() const {
    return lerpColor(look(m_fromState).border, look(m_state).border, m_anim);
}
double PracticeOption::currentBorderWidth() const {
    const double a = look(m_fromState).borderWidth, b = look(m_state).borderWidth;
    // Linear blending: a border going from 1 to 2 at m_anim 0.5 is 1.5.
    return a + (b - a) * m_anim;
}

QFont PracticeOption::textFont() const { return AppTheme::instance().font(m_fontSize, QFont::DemiBold); }

double PracticeOption::textWidthFor(int width) const {
    // Width 360 with a marker and a trailing icon gives 360 - 28 - 40 - 30 = 262.
    double w = width - 2 * kOptPadH;
    if (m_index)
        w -= kMarker + kMarkerGap;
    // Only the current state's trailing icon is reserved, so the text rewraps as soon as the state
    // changes, not when the animation ends.
    if (look(m_state).trailing)
        w -= kTrailingGap + kTrailing;
    // At least 1 px, so the text is never measured at zero or negative width.
    return std::max(1.0, w);
}

int PracticeOption::heightForWidth(int width) const {
    TextBlock b;
    b.text = m_text;
    b.font = textFont();
    b.lineHeight = kOptLineHeight;
    double content = b.heightForWidth(textWidthFor(width));
    if (m_index)
        content = std::max(content, kMarker);
    if (look(m_state).trailing)
        content = std::max(content, kTrailing);
    // Vertical padding on both sides plus spaceBelow, the gap under the tile that tileRect()
    // leaves out.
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

// spaceBelow counts in the widget height but is neither painted nor clickable.
QRectF PracticeOption::tileRect() const { return QRectF(0, 0, width(), height() - spaceBelow); }

QRectF PracticeOption::markerRect() const {
    if (!m_index)
        return {};
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    // The marker sits at the start edge: on the left for left-to-right text, on the right for
    // right-to-left.
    const double x = rtl ? tile.right() - kOptPadH - kMarker : tile.left() + kOptPadH;
    return QRectF(x, tile.center().y() - kMarker / 2, kMarker, kMarker);
}

QRectF PracticeOption::trailingRect() const {
    if (!look(m_state).trailing)
        return {};
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    // The trailing icon sits at the end edge, mirrored the same way.
    const double x = rtl ? tile.left() + kOptPadH : tile.right() - kOptPadH - kTrailing;
    return QRectF(x, tile.center().y() - kTrailing / 2, kTrailing, kTrailing);
}

QRectF PracticeOption::textRect() const {
    const QRectF tile = tileRect();
    const bool rtl = effectiveDirection() == Qt::RightToLeft;
    const double w = textWidthFor(width());
    double start = kOptPadH + (m_index ? kMarker + kMarkerGap : 0);
    // The text begins after the padding and the marker, counted from the start edge; in
    // right-to-left its box is measured back from the right.
    const double x = rtl ? tile.right() - start - w : tile.left() + start;
    return QRectF(x, tile.top() + kOptPadV, w, tile.height() - 2 * kOptPadV);
}

void PracticeOption::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look now = look(m_state);
    const PracticeTheme t(this);
    const QRectF tile = tileRect();
    // The border width is animated too, so the stroke inset and radius follow it on every frame.
    const double bw = currentBorderWidth();
    const QPainterPath shape = roundedPath(tile, kOptRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(currentFill());
    p.drawPath(shape);
    // The hover wash is drawn only on tappable options.
    if (m_hover && m_onTap) {
        p.setBrush(withAlpha(t.practiceAccent(), 14));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, AppColors::highlight(t.isDark()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(currentBorder(), bw));
    // The stroke is inset by half its width, so all of it stays inside the tile; the radius
    // shrinks to match.
    p.drawRoundedRect(tile.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), kOptRadius - bw / 2, kOptRadius - bw / 2);

    if (m_index) {
        const QRectF mr = markerRect();
        const bool strong = m_state == PracticeOptionState::correct || m_state == PracticeOptionState::wrong;
        p.setPen(Qt::NoPen);
        // The marker box is more opaque for correct and wrong answers (alpha 60) than otherwise
        // (30).
        p.setBrush(withAlpha(now.marker, strong ? 60 : 30));
        p.drawRoundedRect(mr, 8, 8);
        p.setPen(now.marker);
        p.setFont(AppTheme::instance().font(13, QFont::ExtraBold));
        QTextOption opt(Qt::AlignCenter);
        // The letter is always laid out left to right, even inside right-to-left text.
        opt.setTextDirection(Qt::LeftToRight);
        p.drawText(mr, markerLetter(), opt);
    }
    TextBlock b;
    b.text = m_text;
    b.font = textFont();
    b.color = now.text;
    b.lineHeight = kOptLineHeight;
    b.direction = effectiveDirection();
    b.alignment = effectiveDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const QRectF tr = textRect();
    // The text block is centred vertically in the whole tile at its measured height, not placed at
    // the top of textRect().
    const double h = b.heightForWidth(tr.width());
    b.paint(p, QRectF(tr.left(), tile.center().y() - h / 2, tr.width(), h));
    if (now.trailing)
        Icons::paint(p, trailingRect(), *now.trailing, now.border);
    if (showsFocusRing(this) && m_onTap) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(3, 3, -3, -3), kOptRadius - 3, kOptRadius - 3);
    }
}

void PracticeOption::activate() {
    auto tap = m_onTap; // the callback may replace or delete this option
    // The signal goes out first, then the copied callback; the option may be gone afterwards, so
    // nothing follows the call.
    emit tapped();
    tap();
}

void PracticeOption::mousePressEvent(QMouseEvent *e) {
    // Presses that come without a callback, with another button, or in the spaceBelow strip are
    // ignored and pass to the parent.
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
    m_ripple->release();
    // Activates only when the release lands on the tile, so dragging off cancels the tap; the
    // ripple is released either way.
    if (tileRect().contains(e->position()))
        activate();
}

void PracticeOption::keyPressEvent(QKeyEvent *e) {
    // Space, Return and Enter act like a click, but only on tappable options.
    if (m_onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        activate();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PracticeOption::enterEvent(QEnterEvent *e) {
    // The hover flag is read by paintEvent() to draw the wash.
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

// ----------------------------------------------------------- PracticeButtonBase

PracticeButtonBase::PracticeButtonBase(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent), m_onPressed(std::move(onPressed)), m_ripple(new InkRipple(this)) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    trackKeyboardFocus(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed) {
            // The callback is copied so it survives being replaced while it runs.
            auto f = m_onPressed;
            f();
        }
    });
}

void PracticeButtonBase::mousePressEvent(QMouseEvent *e) {
    // The ripple grows from the press point; the base handling still runs so that clicked() fires.
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
    QAbstractButton::mousePressEvent(e);
}

void PracticeButtonBase::mouseReleaseEvent(QMouseEvent *e) {
    // The ripple is released on any button's release, before the base class decides on the click.
    m_ripple->release();
    QAbstractButton::mouseReleaseEvent(e);
}

void PracticeButtonBase::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QAbstractButton::changeEvent(e);
}

// -------------------------------------------------------- PracticePrimaryButton

PracticePrimaryButton::PracticePrimaryButton(const QString &label, Icons::Glyph icon, std::function<void()> onPressed,
                                             QWidget *parent)
    : PracticeButtonBase(label, {}, parent), m_glyph(icon) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnPressed(std::move(onPressed));
}

void PracticePrimaryButton::setOnPressed(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    // An empty callback disables the button, and paintEvent() draws it greyed out.
    setEnabled(bool(m_onPressed));
}

QFont PracticePrimaryButton::labelFont() const { return AppTheme::instance().font(16, QFont::Bold); }

QSize PracticePrimaryButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // The 20 px icon and 8 px gap are always reserved, plus 48 px of padding; the height is the
    // taller of 20 and the font height, plus 30.
    return {int(std::ceil(fm.horizontalAdvance(text()) + 20 + 8 + 48)), int(std::ceil(std::max(20.0, fm.height()) + 30))};
}

QSize PracticePrimaryButton::minimumSizeHint() const { return {80, sizeHint().height()}; }

void PracticePrimaryButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const ColorScheme &scheme = AppTheme::instance().scheme(t.isDark());
    const QRectF r = QRectF(rect());
    const QPainterPath shape = roundedPath(r, 14);
    QColor bg = t.practiceAccent(), fg = Qt::white;
    if (!isEnabled()) {
        // When disabled, the fill and label use translucent onSurface from the current scheme.
        bg = withAlpha(scheme.onSurface, 31);
        fg = withAlpha(scheme.onSurface, 97);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(shape);
    if (isEnabled() && underMouse()) {
        p.setBrush(QColor(255, 255, 255, 20));
        p.drawPath(shape);
    }
    m_ripple->paint(p, shape, QColor(255, 255, 255, 50));
    const QFont f = labelFont();
    const QFontMetricsF fm(f);
    const double iconSize = 20, gap = 8;
    // The label gets its natural width or what is left after icon, gap and 24 px, whichever is
    // smaller.
    const double textW = std::min(fm.horizontalAdvance(text()), r.width() - iconSize - gap - 24);
    const double total = iconSize + gap + textW;
    // Icon and label are centred together as one group.
    const double x = r.center().x() - total / 2;
    Icons::paint(p, QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize), m_glyph, fg);
    p.setPen(fg);
    p.setFont(f);
    p.drawText(QRectF(x + iconSize + gap, r.top(), textW + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(text(), Qt::ElideRight, textW + 1));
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
    // Equal stretch makes grade buttons in one row share its width evenly.
    sp.setHorizontalStretch(1);
    setSizePolicy(sp);
}

QFont PracticeGradeButton::labelFont() const { return AppTheme::instance().font(14, QFont::ExtraBold); }

QSize PracticeGradeButton::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    return {int(std::ceil(fm.horizontalAdvance(text()) + 24)), int(std::ceil(fm.height() + 28))};
}

QSize PracticeGradeButton::minimumSizeHint() const { return {40, sizeHint().height()}; }

void PracticeGradeButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    // Inset by half the 1.5 px stroke, so the border is not clipped at the widget edge.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = roundedPath(r, 14);
    p.setPen(Qt::NoPen);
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
    // Elided to 8 px less than the tile width.
    p.drawText(r, Qt::AlignCenter, QFontMetricsF(labelFont()).elidedText(text(), Qt::ElideRight, r.width() - 8));
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
    }
}

// ------------------------------------------------------------------- AppBarChip

AppBarChip::AppBarChip(AppBarChipData data, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_selectedness(m_data.selected ? 1.0 : 0.0),
      m_animation(new QVariantAnimation(this)), m_ripple(new InkRipple(this)) {
    // A fixed size, taken from sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The animation value drives m_selectedness, which blends the unselected colours into the
    // selected ones.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selectedness = v.toDouble();
        update();
    });
}

void AppBarChip::setData(AppBarChipData data) {
    // The old selection is read before the data is overwritten, so a change can be detected.
    const bool was = m_data.selected;
    m_data = std::move(data);
    if (was != m_data.selected) {
        m_animation->stop();
        // The animation starts from the current blend, so a reversal mid-way turns back smoothly
        // instead of jumping.
        m_animation->setStartValue(m_selectedness);
        m_animation->setEndValue(m_data.selected ? 1.0 : 0.0);
        m_animation->start();
    }
    // The label or its weight may have changed, which changes the width.
    updateGeometry();
    update();
}

QFont AppBarChip::labelFont(bool selected) const {
    // Selected chips use a bold label and others a medium one; sizeHint() measures with the
    // current weight, so the width changes as soon as selection flips.
    return AppTheme::instance().font(13, selected ? QFont::Bold : QFont::Medium);
}

QSize AppBarChip::sizeHint() const {
    const QFontMetricsF fm(labelFont(m_data.selected));
    // Label advance plus 24 px wide; the height is fixed at 28.
    return {int(std::ceil(fm.horizontalAdvance(m_data.label) + 24)), 28};
}

void AppBarChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    const double s = m_selectedness;
    // At s 0 the fill is translucent white and at 1 the accent; the border and label blend the
    // same way.
    const QColor fill = lerpColor(QColor(255, 255, 255, 31), t.practiceAccent(), s);
    const QColor border = lerpColor(QColor(255, 255, 255, 71), t.practiceAccent(), s);
    const QColor label = lerpColor(QColor(255, 255, 255, 217), QColor(Qt::white), s);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height for round ends, at most 16.
    const double radius = std::min(16.0, r.height() / 2);
    const QPainterPath shape = roundedPath(r, radius);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawPath(shape);
    m_ripple->paint(p, shape, QColor(255, 255, 255, 50));
    // Label 13 px with line height 1.0, centred.
    p.setPen(label);
    p.setFont(labelFont(m_data.selected));
    p.drawText(r, Qt::AlignCenter, m_data.label);
}

void AppBarChip::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
}

void AppBarChip::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_ripple->release();
    // Taps only when released inside the chip.
    if (rect().contains(e->position().toPoint())) {
        // The callback is copied before tapped() is emitted, since a handler may call setData()
        // and replace it.
        auto tap = m_data.onTap;
        emit tapped();
        if (tap)
            tap();
    }
}

void AppBarChip::changeEvent(QEvent *e) {
    if (isThemeEvent(e))
        updateGeometry();
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- AppBarChipBar

AppBarChipBar::AppBarChipBar(QList<AppBarChipData> items, QMargins padding, QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_row(new QWidget), m_layout(new QHBoxLayout(m_row)) {
    // The bar height is fixed; chips scroll sideways rather than wrapping.
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Both scroll bars are hidden; scrolling happens through the wheel in eventFilter().
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is resized to the viewport, so it spans the bar when all chips fit.
    m_scroll->setWidgetResizable(true);
    // The scroll area and its content are transparent, so the colour painted by the bar's
    // paintEvent() shows through.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(6);
    // Chips gather at the left and are centred vertically.
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scroll->setWidget(m_row);
    // Wheel events on the viewport are routed to eventFilter().
    m_scroll->viewport()->installEventFilter(this);
    setItems(std::move(items));
}

void AppBarChipBar::setItems(QList<AppBarChipData> items) {
    // Chips are reused by position, so a selection change animates.
    int i = 0;
    // Existing chips receive new data in place; items beyond them get new chips appended to the
    // row.
    for (; i < items.size(); ++i) {
        if (i < m_chips.size()) {
            m_chips[i]->setData(items[i]);
        } else {
            auto *chip = new AppBarChip(items[i], m_row);
            m_layout->addWidget(chip);
            m_chips << chip;
        }
    }
    // Chips beyond the new item count are deleted from the end; a deleted widget drops out of its
    // layout.
    while (m_chips.size() > i)
        delete m_chips.takeLast();
}

QSize AppBarChipBar::sizeHint() const { return {320, barHeight}; }

void AppBarChipBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Fills the whole bar with the theme's app bar colour.
    p.fillRect(rect(), PracticeTheme(this).practiceAppBar());
}

bool AppBarChipBar::eventFilter(QObject *o, QEvent *e) {
    // A mouse wheel scrolls the row sideways.
    if (o == m_scroll->viewport() && e->type() == QEvent::Wheel) {
        auto *we = static_cast<QWheelEvent *>(e);
        const QPoint d = we->angleDelta();
        // Uses the horizontal delta when the device gives one, otherwise the vertical wheel delta.
        const int delta = d.x() != 0 ? d.x() : d.y();
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // Half the angle delta in pixels: one notch down (y = -120) moves the row 60 px to the
        // right.
        bar->setValue(bar->value() - delta / 2);
        // The event is consumed, so the viewport does not scroll or pass it on.
        return true;
    }
    return QWidget::eventFilter(o, e);
}
