/*
 * Shows a word as a tinted, outlined chip whose text is sized and painted through TextParagraph at
 * a line height of 1.3. The size hints and the painting rebuild the same paragraph, so measurement
 * and drawing agree. With a tap callback the chip takes focus, shows a ripple, and clicks or Enter
 * run the callback. Without one, mouse presses and releases are ignored, so they pass on to the
 * parent.
 */
#include "ui/shared/word_chip.h"

#include "ui/shared/control_paint.h"
#include "ui/shared/ink.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/practice_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// These are the horizontal and vertical padding around the text, the corner radius and the line
// height multiple, all shared by sizing and painting.
constexpr double kPadH = 14, kPadV = 9, kRadius = 12, kLineHeight = 1.3;
}

WordChip::WordChip(const QString &text, const QColor &color, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap)), m_color(color), m_ripple(new InkRipple(this)) {
    setText(text);
    setAccessibleName(text);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        trackKeyboardFocus(this);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // The callback is copied first: if it deletes the chip, m_onTap is destroyed with it
            // while the copy is still running.
            auto tap = m_onTap; // the callback may delete this chip
            tap();
        });
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
}

QFont WordChip::textFont() const { return AppTheme::instance().font(15, QFont::DemiBold); }

QSize WordChip::sizeHint() const {
    TextParagraph b;
    b.text = text();
    b.font = textFont();
    b.lineHeight = kLineHeight;
    // A little slack, so a short phrase never wraps for want of a fraction of a pixel.
    const double w = std::ceil(b.naturalSize().width()) + 4;
    return {int(w + 2 * kPadH), int(std::ceil(b.heightForWidth(w) + 2 * kPadV))};
}

// The minimum is 52 pixels wide, so a layout can narrow the chip and let the text wrap. The height
// is that of the unwrapped text.
QSize WordChip::minimumSizeHint() const { return {int(2 * kPadH + 24), sizeHint().height()}; }

int WordChip::heightForWidth(int width) const {
    TextParagraph b;
    b.text = text();
    b.font = textFont();
    b.lineHeight = kLineHeight;
    // The text width is clamped to at least 1, so a width smaller than the padding still gives a
    // positive layout width.
    return int(std::ceil(b.heightForWidth(std::max(1.0, width - 2 * kPadH)) + 2 * kPadV));
}

void WordChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PracticeTheme t(this);
    // The path is inset by 0.75, half of the 1.5 outline pen, so the stroke stays inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QPainterPath shape = roundedPath(r, kRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, t.isDark() ? 40 : 26));
    p.drawPath(shape);
    // On hover a second, lighter tint is laid over the base fill, but only for tappable chips.
    if (m_onTap && underMouse()) {
        p.setBrush(withAlpha(m_color, 22));
        p.drawPath(shape);
    }
    // The ripple is painted after the fills and before the outline, so the outline stays on top of
    // it.
    m_ripple->paint(p, shape, withAlpha(m_color, 60));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_color, 1.5));
    p.drawPath(shape);
    TextParagraph b;
    b.text = text();
    b.font = textFont();
    b.color = t.headingText();
    b.lineHeight = kLineHeight;
    b.alignment = Qt::AlignHCenter;
    const QRectF inner = r.adjusted(kPadH, 0, -kPadH, 0);
    const double h = b.heightForWidth(inner.width());
    // The paragraph is measured at the inner width and centred vertically on the chip.
    b.paint(p, QRectF(inner.left(), r.center().y() - h / 2, inner.width(), h));
    if (showsFocusRing(this)) {
        p.setPen(QPen(QColor::fromRgba(AppColors::focus), 2));
        // The two adjustments add up to an inset of 2.25 inside the chip's path, with a radius 2
        // smaller.
        p.drawRoundedRect(r.adjusted(-0.25, -0.25, 0.25, 0.25).adjusted(2.5, 2.5, -2.5, -2.5), kRadius - 2, kRadius - 2);
    }
}

void WordChip::mousePressEvent(QMouseEvent *e) {
    if (!m_onTap) {
        // The press is ignored so that a parent widget can handle it.
        e->ignore();
        return;
    }
    if (e->button() == Qt::LeftButton)
        m_ripple->press(e->position());
    QAbstractButton::mousePressEvent(e);
}

void WordChip::mouseReleaseEvent(QMouseEvent *e) {
    if (!m_onTap) {
        e->ignore();
        return;
    }
    m_ripple->release();
    QAbstractButton::mouseReleaseEvent(e);
}

void WordChip::keyPressEvent(QKeyEvent *e) {
    // Auto-repeat is skipped, so holding Enter fires only one tap.
    if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void WordChip::changeEvent(QEvent *e) {
    // A theme change can change the font, so the size hints are published again.
    if (isThemeEvent(e))
        updateGeometry();
    QAbstractButton::changeEvent(e);
}
