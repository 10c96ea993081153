/*
 * Lays out and paints a footer row: a sparkle icon followed by centred, muted, wrapping text.
 * textRect is the one place that works out where the text goes for a given width. heightForWidth,
 * sizeHint and paintEvent all build on it, and the icon is placed just left of that rectangle at
 * paint time.
 */
#include "ui/shared/growing_list_footer.h"

#include "ui/shared/icons.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kPadLeft = 16, kPadTop = 20, kPadRight = 16, kPadBottom = 28;
constexpr double kIconPx = 18, kGap = 8, kTextPx = 13.5, kLineHeight = 1.35;

TextParagraph footerText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(kTextPx);
    b.lineHeight = kLineHeight;
    b.alignment = Qt::AlignHCenter;
    return b;
}
} // namespace

GrowingListFooter::GrowingListFooter(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

QRectF GrowingListFooter::textRect(int width) const {
    // The text gets what is left after the paddings, icon and gap, but at least 1, so a very
    // narrow footer still has a positive width to wrap in.
    const double avail = std::max(1.0, width - kPadLeft - kPadRight - kIconPx - kGap);
    const TextParagraph block = footerText(m_text);
    const QSizeF natural = block.naturalSize();
    const double w = std::min(avail, natural.width());
    const double h = block.heightForWidth(w);
    // The icon and text block sit centred together in the row.
    const double rowW = kIconPx + kGap + w;
    // x is where the text starts. At width 400 with 100 px of text, the row is 126 wide and the
    // free space is (368 − 126) / 2 = 121, so the text starts at 16 + 121 + 18 + 8 = 163.
    const double x = kPadLeft + std::max(0.0, (width - kPadLeft - kPadRight - rowW) / 2.0) + kIconPx + kGap;
    return QRectF(x, kPadTop + std::max(0.0, (kIconPx - h) / 2.0), w, h);
}

int GrowingListFooter::heightForWidth(int width) const {
    const QRectF r = textRect(width);
    // The row height is the taller of the icon and the text, plus the top and bottom paddings: a
    // 36 px text block gives 20 + 36 + 28 = 84.
    return int(std::ceil(kPadTop + std::max(kIconPx, r.height()) + kPadBottom));
}

QSize GrowingListFooter::sizeHint() const {
    const TextParagraph block = footerText(m_text);
    const int w = int(std::ceil(kPadLeft + kIconPx + kGap + block.naturalSize().width() + kPadRight));
    return {w, heightForWidth(w)};
}

QSize GrowingListFooter::minimumSizeHint() const {
    // Layouts ask heightForWidth() for the real height; the minimum is one line.
    return {kPadLeft + kPadRight + 60, heightForWidth(100000)};
}

void GrowingListFooter::changeEvent(QEvent *e) {
    // Only font and style changes ask for new geometry here; the colour is read from the theme at
    // each paint.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

void GrowingListFooter::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors colors(this);
    const QRectF tr = textRect(width());
    const double rowH = std::max(kIconPx, tr.height());
    const QRectF iconRect(tr.left() - kGap - kIconPx, kPadTop + (rowH - kIconPx) / 2.0, kIconPx, kIconPx);
    Icons::paint(p, iconRect, Icons::AutoAwesome, QColor::fromRgba(sparkleColor));
    TextParagraph block = footerText(m_text);
    block.color = colors.mutedText();
    block.paint(p, QRectF(tr.left(), kPadTop + (rowH - tr.height()) / 2.0, tr.width(), tr.height()));
}
