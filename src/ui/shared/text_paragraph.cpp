/*
 * Lays out a TextParagraph's shown text with QTextLayout, wrapping lines at the given width and
 * placing them a fixed line pitch apart, each centred vertically within its pitch. heightForWidth
 * and paint share a small most-recently-used cache of layouts for paragraphs without formats;
 * paragraphs with formats are laid out afresh each time. Before any layout, text longer than
 * maxChars is cut and ends in an ellipsis, and newlines become line separators. paint draws a
 * one-line paragraph as elided text, and under a maxLines limit draws the last visible line as the
 * elided rest of the text.
 */
#include "ui/shared/text_paragraph.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
double fontPx(const QFont &f) {
    // A line height is a multiple of the font's pixel size. A point-sized font is converted using
    // the primary screen's logical DPI, or 96 when there is no screen: 12 pt at 96 DPI is 16 px.
    if (f.pixelSize() > 0)
        return f.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return f.pointSizeF() * dpi / 72.0;
}

std::unique_ptr<QTextLayout> layOut(const TextParagraph &b, double width) {
    const QString shown = b.shownText();
    auto layout = std::make_unique<QTextLayout>(shown, b.font);
    if (!b.formats.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        for (QTextLayout::FormatRange f : b.formats) {
            // Format ranges are clipped to the shown text, which may be shorter than the text they
            // were made for; ranges that start past its end are dropped.
            if (f.start >= shown.size())
                continue;
            f.length = std::min(f.length, int(shown.size()) - f.start);
            formats << f;
        }
        layout->setFormats(formats);
    }
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opt.setTextDirection(b.direction);
    opt.setAlignment(b.alignment);
    layout->setTextOption(opt);
    layout->beginLayout();
    const double pitch = b.linePitch();
    double y = 0;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        // Each line is centred in a band one pitch tall: a 16-pixel line with a 24-pixel pitch
        // starts 4 pixels into its band.
        line.setPosition(QPointF(0, y + (pitch - line.height()) / 2.0));
        y += pitch;
    }
    layout->endLayout();
    return layout;
}
} // namespace

std::unique_ptr<QTextLayout> TextParagraph::layout(double width) const { return layOut(*this, width); }

double TextParagraph::linePitch() const {
    const QFontMetricsF fm(font);
    // A lineHeight of 0 or less uses the font metrics' own line height.
    return lineHeight > 0 ? fontPx(font) * lineHeight : fm.height();
}

QString TextParagraph::shownText() const {
    QString shown = text;
    if (shown.size() > maxChars) {
        // The cut leaves room for the ellipsis, so the shown text is maxChars long, or one shorter
        // when the cut would split a surrogate pair.
        qsizetype cut = maxChars - 1;
        if (shown.at(cut - 1).isHighSurrogate())
            --cut;
        shown = shown.left(cut) + QChar(0x2026);
    }
    return shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

QSizeF TextParagraph::naturalSize() const {
    const QFontMetricsF fm(font);
    return {std::ceil(fm.horizontalAdvance(shownText())) + 1.0, linePitch()};
}

namespace {
// The last paragraphs laid out: a card measured for its list, placed and then
// painted lays its text out once, and a tap that changes nothing in it lays
// it out not at all. Even a short sentence costs far more to lay out than a
// look-up here; highlighted texts change with each keystroke and skip it.
struct RecentLayout {
    QString text;
    QString font;
    double width;
    double lineHeight;
    Qt::LayoutDirection direction;
    Qt::Alignment alignment;
    std::shared_ptr<const QTextLayout> layout;
};
// At most 32 layouts are kept, and the least recently used one is dropped first.
constexpr std::size_t kRecentLayouts = 32;

void forgetLayouts();

std::vector<RecentLayout> &recentLayouts() {
    static std::vector<RecentLayout> memo;
    // Layouts hold font engines: they go while the application and its fonts
    // still exist, not with the other statics after it.
    static const bool hooked = [] {
        qAddPostRoutine(&forgetLayouts);
        return true;
    }();
    Q_UNUSED(hooked);
    return memo;
}

void forgetLayouts() { recentLayouts().clear(); }

std::shared_ptr<const QTextLayout> laidOut(const TextParagraph &b, double width) {
    // Paragraphs with formats skip the cache, because its key has no field for formats.
    if (!b.formats.isEmpty())
        return layOut(b, width);
    // The font is compared by its key string.
    const QString font = b.font.key();
    auto &memo = recentLayouts();
    for (auto it = memo.begin(); it != memo.end(); ++it)
        if (it->width == width && it->lineHeight == b.lineHeight && it->direction == b.direction &&
            it->alignment == b.alignment && it->font == font && it->text == b.text) {
            auto layout = it->layout;
            // rotate moves the hit to the front and shifts the entries before it back by one, so
            // the vector stays ordered from most to least recently used.
            std::rotate(memo.begin(), it, it + 1); // most recent first
            return layout;
        }
    // Callers share ownership of the layout with the cache, so a layout evicted while still in use
    // stays alive until they release it.
    std::shared_ptr<const QTextLayout> layout = layOut(b, width);
    if (memo.size() >= kRecentLayouts)
        memo.pop_back();
    memo.insert(memo.begin(), RecentLayout{b.text, font, width, b.lineHeight, b.direction, b.alignment, layout});
    return layout;
}
} // namespace

double TextParagraph::heightForWidth(double width) const {
    const int count = laidOut(*this, width)->lineCount();
    const int lines = maxLines > 0 ? std::min(count, maxLines) : count;
    // At least one line is counted, so an empty text is one pitch tall; 3 lines with a pitch of
    // 19.5 give ceil(58.5) = 59.
    return std::ceil(std::max(1, lines) * linePitch());
}

void TextParagraph::paint(QPainter &p, const QRectF &rect) const {
    p.save();
    p.setPen(color);
    p.setFont(font);
    // A single line skips the layout: it is elided to the rect's width and centred vertically in
    // the rect.
    if (maxLines == 1) {
        const QFontMetricsF fm(font);
        const QString elided = fm.elidedText(shownText(), Qt::ElideRight, rect.width());
        QTextOption opt(alignment | Qt::AlignVCenter);
        opt.setTextDirection(direction);
        opt.setWrapMode(QTextOption::NoWrap);
        p.drawText(rect, elided, opt);
        p.restore();
        return;
    }
    const auto layout = laidOut(*this, rect.width());
    const int count = layout->lineCount();
    const int shown = maxLines > 0 ? std::min(count, maxLines) : count;
    for (int i = 0; i < shown; ++i) {
        QTextLine line = layout->lineAt(i);
        // When lines are hidden below it, the last shown line draws all the text from its start,
        // unwrapped and elided, so an ellipsis ends the visible text.
        if (maxLines > 0 && i == shown - 1 && shown < count) {
            const QFontMetricsF fm(font);
            const QString rest = layout->text().mid(line.textStart());
            const QString elided = fm.elidedText(rest, Qt::ElideRight, rect.width());
            QTextOption opt(alignment);
            opt.setTextDirection(direction);
            opt.setWrapMode(QTextOption::NoWrap);
            p.drawText(QRectF(rect.left(), rect.top() + line.y(), rect.width(), line.height()), elided, opt);
            break;
        }
        // Lines already carry their y offsets from layOut, so each is drawn relative to the rect's
        // top left.
        line.draw(&p, rect.topLeft());
    }
    p.restore();
}
