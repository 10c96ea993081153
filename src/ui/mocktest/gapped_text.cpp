/*
 * Parses the text into plain segments and gaps. Without a gap it paints one TextParagraph.
 * Otherwise it splits each plain segment into WordItem layout items and adds the gap widgets from
 * makeGap, all to one FlowLayout in reading order. The flow places words and gaps alike, and the
 * widget paints each word's text in the rectangle the flow gave it. Word sizes depend on the theme
 * font, so measure recomputes them and invalidates the flow on each theme event.
 */
#include "ui/mocktest/gapped_text.h"

#include "core/mocktest/mock_test_models.h"
#include "ui/shared/control_paint.h"
#include "ui/shared/flow_layout.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPx = 15, kLineHeight = 1.5;
constexpr int kHSpace = 2, kVSpace = 6;

// Every paragraph here shares one font role of size 15 and a line height of 1.5, so run({}) also
// supplies the words' font and line pitch.
TextParagraph run(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(FontRole(kPx));
    b.lineHeight = kLineHeight;
    return b;
}
} // namespace

// One word with the blanks around it, or a line break (as wide as any row,
// so it ends the row it is in).
class WordItem : public QLayoutItem {
public:
    explicit WordItem(QString word, bool lineBreak = false) : m_word(std::move(word)), m_break(lineBreak) {}
    QString word() const { return m_word; }
    bool isBreak() const { return m_break; }
    void measure(const QFontMetricsF &fm, double pitch) {
        // A word's own blank stands in for the flow's spacing after it.
        const int width = int(std::ceil(fm.horizontalAdvance(m_word))) - (m_word.endsWith(QLatin1Char(' ')) ? kHSpace : 0);
        m_size = m_break ? QSize(QWIDGETSIZE_MAX, 0) : QSize(std::max(1, width), int(std::ceil(pitch)));
    }
    QSize sizeHint() const override { return m_size; }
    // A break has no minimum size, unlike its row-wide hint.
    QSize minimumSize() const override { return m_break ? QSize(0, 0) : m_size; }
    QSize maximumSize() const override { return m_size; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Never empty, so a layout that skips empty items still keeps every word and break,
    // zero-height breaks included.
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect &r) override { m_geometry = r; }
    QRect geometry() const override { return m_geometry; }

private:
    QString m_word;
    bool m_break;
    QSize m_size;
    QRect m_geometry;
};

GappedText::GappedText(const QString &text, const GapMaker &makeGap, QWidget *parent) : QWidget(parent), m_text(text) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    const QList<TextSegment> segments = parseGapped(text);
    const bool anyGap = std::any_of(segments.begin(), segments.end(), [](const TextSegment &s) { return s.isGap(); });
    // Without gaps m_flow stays null, and every other method takes the single-paragraph path.
    if (!anyGap) {
        setAccessibleName(text);
        return;
    }
    m_flow = new FlowLayout(this, kHSpace, kVSpace);
    // A word keeps its blanks: a blank is the space between two words, the
    // flow's 2 px the space beside a gap.
    static const QRegularExpression word(QStringLiteral("[^\\S\\n]*[^\\s]+[^\\S\\n]*|\\n"));
    for (const TextSegment &segment : segments) {
        if (segment.isGap()) {
            // The gap widget is made with this widget as parent and takes its place in the flow in
            // text order.
            m_flow->addWidget(makeGap(*segment.gap, this));
            continue;
        }
        auto it = word.globalMatch(*segment.text);
        while (it.hasNext()) {
            const QString piece = it.next().captured();
            auto *item = new WordItem(piece, piece == QLatin1String("\n"));
            m_words.append(item);
            m_flow->addItem(item);
        }
    }
    measure();
}

void GappedText::measure() {
    if (!m_flow)
        return;
    // An empty paragraph is enough here; only its font and line pitch are used.
    const TextParagraph r = run({});
    const QFontMetricsF fm(r.font);
    for (WordItem *w : m_words)
        w->measure(fm, r.linePitch());
    // Invalidating makes the flow redo its geometry with the new word sizes.
    m_flow->invalidate();
}

QList<QRect> GappedText::itemGeometries() const {
    QList<QRect> out;
    if (!m_flow)
        return {rect()};
    for (int i = 0; i < m_flow->count(); ++i)
        out.append(m_flow->itemAt(i)->geometry());
    return out;
}

int GappedText::heightForWidth(int width) const {
    if (m_flow)
        return m_flow->heightForWidth(width);
    return int(std::ceil(run(m_text).heightForWidth(std::max(1, width))));
}

QSize GappedText::sizeHint() const {
    // The preferred width is the flow's, or the unwrapped text's, capped at 560 px, with the
    // height needed at that width.
    const int w = m_flow ? std::min(560, m_flow->sizeHint().width())
                         : int(std::ceil(std::min(560.0, run(m_text).naturalSize().width())));
    return {std::max(1, w), heightForWidth(std::max(1, w))};
}

QSize GappedText::minimumSizeHint() const {
    if (m_flow)
        return m_flow->minimumSize();
    return {60, int(std::ceil(run(m_text).linePitch()))};
}

void GappedText::changeEvent(QEvent *e) {
    if (isThemeEvent(e)) {
        measure();
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

void GappedText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = AppThemeColors(this).bodyText();
    if (!m_flow) {
        TextParagraph b = run(m_text);
        b.color = color;
        b.paint(p, QRectF(rect()));
        return;
    }
    // Words are layout items rather than widgets, so they are drawn here. Breaks are skipped, and
    // TextDontClip keeps glyphs that overhang a word's measured rectangle visible.
    p.setFont(run({}).font);
    p.setPen(color);
    for (const WordItem *w : m_words)
        if (!w->isBreak())
            p.drawText(w->geometry(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, w->word());
}
