/*
 * Draws one briefing rule. A 20 px icon column and a 12 px gap come first, then the text, which
 * wraps only in the width left over, and 12 px of free space lie below. Both measuring and
 * painting build the paragraph through ruleText, so the height that is reported matches what is
 * painted.
 */
#include "ui/mocktest/rule.h"

#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The icon size, the gap between icon and text, and the free space kept below, all in pixels.
constexpr double kIconPx = 20, kGap = 12, kBelow = 12;

TextParagraph ruleText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(14.5);
    b.lineHeight = 1.35;
    return b;
}
} // namespace

Rule::Rule(Icons::Glyph icon, const QString &text, QWidget *parent) : QWidget(parent), m_icon(icon), m_text(text) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(text);
}

int Rule::heightForWidth(int width) const {
    // For example, at width 300 the text gets 268 px. A 40 px text block then gives a height of
    // 52, while one short line below 20 px gives 32, since the icon's height wins.
    const double textH = ruleText(m_text).heightForWidth(std::max(1.0, width - kIconPx - kGap));
    return int(std::ceil(std::max(kIconPx, textH) + kBelow));
}

QSize Rule::sizeHint() const {
    // The text's part of the width is capped at 420, so a long rule prefers at most 452 px and
    // wraps.
    const int w = int(std::ceil(kIconPx + kGap + std::min(420.0, ruleText(m_text).naturalSize().width())));
    return {w, heightForWidth(w)};
}

// At least 92 px wide and 32 px high: the icon, the gap, 60 px of text, and the space below.
QSize Rule::minimumSizeHint() const { return {int(kIconPx + kGap + 60), int(kIconPx + kBelow)}; }

void Rule::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

void Rule::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    TextParagraph block = ruleText(m_text);
    block.color = AppThemeColors(this).bodyText();
    const double textW = std::max(1.0, width() - kIconPx - kGap);
    // The icon stands on the first line, whatever the text size.
    const double firstLine = block.linePitch();
    // The icon is centred on the first line's pitch. A pitch of 27 puts its top at 3.5, and a
    // pitch below 20 puts it at 0.
    Icons::paint(p, QRectF(0, std::max(0.0, (firstLine - kIconPx) / 2), kIconPx, kIconPx), m_icon,
                 MockTestColors::warm());
    block.paint(p, QRectF(kIconPx + kGap, 0, textW, block.heightForWidth(textW)));
}
