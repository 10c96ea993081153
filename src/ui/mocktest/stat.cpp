/*
 * Paints one result figure: the value as a 24 pt bold white paragraph over a 12 pt caption in
 * translucent white, both centred across the width with a 2 px gap between them. The two
 * paragraphs are rebuilt on every call from the current theme font, so heightForWidth, both size
 * hints and paintEvent measure the same text in the same way. A font change therefore only needs
 * updateGeometry to make the layout ask for sizes again.
 */
#include "ui/mocktest/stat.h"

#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kGap = 2;

TextParagraph valueText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(24, QFont::Bold);
    b.color = Qt::white;
    b.alignment = Qt::AlignHCenter;
    return b;
}

TextParagraph captionText(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(12);
    // An alpha of 179 out of 255 is about 70% opacity, so the caption reads dimmer than the value.
    b.color = QColor(255, 255, 255, 179);
    b.alignment = Qt::AlignHCenter;
    return b;
}
} // namespace

Stat::Stat(const QString &value, const QString &caption, QWidget *parent)
    : QWidget(parent), m_value(value), m_caption(caption) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets a caption that wraps make the widget taller instead of being clipped.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(caption + QStringLiteral(": ") + value);
}

int Stat::heightForWidth(int width) const {
    // A caption too long for a narrow window wraps under itself.
    return int(std::ceil(valueText(m_value).heightForWidth(width) + kGap + captionText(m_caption).heightForWidth(width)));
}

QSize Stat::sizeHint() const {
    // The preferred width is the wider of the two unwrapped paragraphs, so at this width neither
    // one wraps.
    const int w = int(std::ceil(
        std::max(valueText(m_value).naturalSize().width(), captionText(m_caption).naturalSize().width())));
    return {w, heightForWidth(w)};
}

QSize Stat::minimumSizeHint() const {
    // The minimum keeps only the value's width, so in a narrow space the caption is the part that
    // wraps.
    const int w = int(std::ceil(valueText(m_value).naturalSize().width()));
    return {w, heightForWidth(w)};
}

void Stat::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

void Stat::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextParagraph value = valueText(m_value);
    const TextParagraph caption = captionText(m_caption);
    const double valueH = value.heightForWidth(width());
    const double captionH = caption.heightForWidth(width());
    // Centres the pair vertically. The clamp at 0 keeps the value at the top edge when the widget
    // is shorter than the text, rather than pushing it above the widget.
    const double top = std::max(0.0, (height() - valueH - kGap - captionH) / 2);
    value.paint(p, QRectF(0, top, width(), valueH));
    caption.paint(p, QRectF(0, top + valueH + kGap, width(), captionH));
}
