/*
 * Lays out a ReadingTest as an A4 PDF held in memory, with an optional answer key at the end.
 * Booklet turns each passage, question group and the key into FlowSections made of FlowPieces:
 * each piece is a height plus a paint callback, most often one line of a Text. FlowDocument
 * paginates these pieces and paints them onto the same QPdfWriter the Texts were measured on, so
 * the writer has to exist before any piece is built. buildNow sets up the writer and its metadata,
 * adds one section per passage and then the key, paginates and paints. fileNameFor and pdfSafe
 * prepare the file name and the text.
 */
#include "core/mocktest/reading/reading_pdf_service.h"

#include "core/base/log.h"
#include "core/base/next_turn.h"
#include "core/mocktest/reading/flow_document.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>

namespace {
// A4 in points, and the margins around the content.
constexpr double kPageW = 595.28, kPageH = 841.89;
// The margins are in the same points as the page. They go to FlowDocument, while the writer itself
// has zero margins.
constexpr double kLeft = 48, kTop = 44, kRight = 48, kBottom = 48;
// The content width is 595.28 - 48 - 48 = 499.28 points. Each piece paints with its left edge at x
// = 0 and its right edge at this width.
constexpr double kWidth = kPageW - kLeft - kRight;

// Grey levels of the main and secondary text and of rules and box lines.
QColor mainInk() { return QColor(0x1A, 0x1A, 0x1A); }
QColor secondaryInk() { return QColor(0x66, 0x66, 0x66); }
QColor lineInk() { return QColor(0xBB, 0xBB, 0xBB); }

// Everything a Text needs to set its font, its pen and where its lines go. The designated
// initialisers used below must name these fields in this order.
struct Style {
    double size = 12;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    // Points between lines.
    double lineSpacing = 0;
    // Given to QTextOption, so justify and right alignment act on each laid-out line within the
    // width the Text was given.
    Qt::Alignment align = Qt::AlignLeft;
};

// The paper's face is Liberation Sans (Helvetica's metrics) from the files of
// fonts-liberation2, loaded by file: asked for by name, fontconfig hands
// Helvetica to whichever alias a machine has (Nimbus Sans where the URW fonts
// are installed), and the pages break elsewhere.
constexpr const char *kFontFolder = "/usr/share/fonts/truetype/liberation2/";
// Regular comes first: the family of the first file that loads names the face, and the files that
// follow supply that family's bold and italic variants.
constexpr const char *kFontFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                      "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};

// Loaded once. A missing file is logged and the paper still prints, in
// fontconfig's Helvetica when the regular face is missing too.
const QString &paperFamily() {
    // A function-local static, so the files are registered on the first call only and later calls
    // return the stored name.
    static const QString family = [] {
        QString loaded;
        for (const char *name : kFontFiles) {
            const QString path = QLatin1String(kFontFolder) + QLatin1String(name);
            // addApplicationFont returns -1 when the file cannot be read or used as a font.
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0)
                logWarning(QStringLiteral("The reading paper's font could not be loaded: ") + path);
            else if (loaded.isEmpty())
                loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return loaded.isEmpty() ? QStringLiteral("Helvetica") : loaded;
    }();
    return family;
}

// Each Text builds its own QFont from a Style. Hinting is turned off, so glyph placement follows
// the outlines rather than device hinting.
QFont fontFor(const Style &style) {
    QFont font(paperFamily());
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text laid out in a width, its lines one under the other. Copies share the layout.
class Text {
public:
    // The layout is built once, here; the height and the line steps do not change afterwards.
    // Newlines become line separators, so they break the line inside one QTextLayout paragraph.
    Text(QString text, const Style &style, double width, const QPaintDevice *device)
        : m_layout(std::make_shared<QTextLayout>(text.replace(QLatin1Char('\n'), QChar::LineSeparator),
                                                 fontFor(style), device)),
          m_color(style.color), m_spacing(style.lineSpacing) {
        QTextOption option(style.align);
        // A word wider than the width is broken anywhere rather than running past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        double y = 0;
        // createLine returns an invalid line once all the text is placed, which ends the loop.
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            // m_height is taken before the spacing is added, so there is no space under the last
            // line. Three 14-point lines with 2.2 spacing give 14 + 2.2 + 14 + 2.2 + 14 = 46.4.
            m_height = y;
            y += m_spacing;
        }
        m_layout->endLayout();
    }

    int lines() const { return m_layout->lineCount(); }
    double height() const { return m_height; }
    // A line with the space under it (none under the last).
    double lineStep(int i) const { return m_layout->lineAt(i).height() + (i + 1 < lines() ? m_spacing : 0); }
    // The width of the widest line's text. The header uses it to place its right-hand label, and
    // tables use it to size their columns.
    double naturalWidth() const {
        double w = 0;
        for (int i = 0; i < lines(); ++i)
            w = std::max(w, m_layout->lineAt(i).naturalTextWidth());
        return w;
    }
    // Draws every line at its position in the layout. The pen set here gives the text its colour.
    void paint(QPainter &p, QPointF at) const {
        p.setPen(m_color);
        m_layout->draw(&p, at);
    }
    // Line i with its top left corner at `at`.
    void paintLine(QPainter &p, int i, QPointF at) const {
        p.setPen(m_color);
        const QTextLine line = m_layout->lineAt(i);
        // Line positions in the layout start at y = 0. Subtracting line.y() puts this line's top
        // at `at`, wherever it sat in the layout.
        line.draw(&p, at - QPointF(0, line.y()));
    }

private:
    // Shared so that the copies captured by paint lambdas keep the layout alive after the Booklet
    // method that made it returns, without laying it out again.
    std::shared_ptr<QTextLayout> m_layout;
    QColor m_color;
    double m_spacing;
    double m_height = 0;
};

// Bundles a height and a paint callback that draws with the piece's top-left at the painter's
// origin; the name labels the piece.
FlowPiece piece(double height, std::function<void(QPainter &)> paint, const QString &name = {}) {
    FlowPiece p;
    p.height = height;
    p.paint = std::move(paint);
    p.name = name;
    return p;
}

// FlatCap ends a rule exactly at its two points instead of extending it by half the pen width.
QPen linePen(const QColor &color, double width) { return QPen(color, width, Qt::SolidLine, Qt::FlatCap); }

// The "{N}" gap markers as a number and a blank to write on. The two spaces
// between them do not break, so a number never ends a line without its blank.
QString withBlanks(const QString &text) {
    // pdfSafe has to run first: it turns non-breaking spaces into plain ones, so running it after
    // the replacement would undo the two U+00A0 between the number and its blank.
    QString out = ReadingPdfService::pdfSafe(text);
    // The first capture is the gap's number. A "{3}" inside a sentence becomes " 3", two
    // non-breaking spaces, a run of underscores and a trailing space.
    return out.replace(gapPattern(), QStringLiteral(" \\1\u00A0\u00A0______________ "));
}

// An option's letter has a column of its own, so the texts line up.
constexpr double kOptionLetter = 16;

// Labels a group's pieces. For example, the heading Questions 1-5 in passage 2 gives "Questions
// 1-5" of passage 2.
QString questionsName(const QuestionGroup &group, int passage) {
    return QStringLiteral("\"%1\" of passage %2").arg(group.heading).arg(passage);
}

// The pieces of one paper, measured on the writer they will be painted on.
class Booklet {
public:
    // Holds references only, so the test and the device must outlive the Booklet.
    Booklet(const ReadingTest &test, const QPaintDevice *device) : m_test(test), m_device(device) {}

    // Every Text is made here, so it is measured on the writer that will paint it; measuring on
    // another device could break the lines elsewhere.
    Text text(const QString &s, const Style &style, double width) const { return Text(s, style, width, m_device); }

    // The running header, then the passage body, an 18-point gap, and each question group in the
    // passage's order.
    FlowSection passageSection(const ReadingPassage &passage) const {
        FlowSection section;
        header(passage, section);
        FlowPieces &out = section.content;
        passageBody(out, passage);
        out.push_back(FlowDocument::gap(18));
        for (const QuestionGroup &g : passage.groups)
            group(out, g, passage.number);
        return section;
    }

    // The answer key as a section of its own, with no header given.
    FlowSection keySection() const {
        FlowSection section;
        answerKey(section.content);
        return section;
    }

    // Ten points of space above one line of footer text, measured with a sample page number.
    // buildNow passes this to FlowDocument as the footer's height.
    double footerHeight() const { return 10 + footerText(1, 1).height(); }

    // Right-aligned, 10 under the content.
    void paintFooter(QPainter &p, const QRectF &rect, int page, int total) const {
        footerText(page, total).paint(p, QPointF(rect.left(), rect.top() + 10));
    }

private:
    // Laid out across the full content width with right alignment, so the text ends at the right
    // margin however many digits the numbers have.
    Text footerText(int page, int total) const {
        return text(QStringLiteral("Page %1 of %2").arg(page).arg(total),
                    Style{.size = 9, .color = secondaryInk(), .align = Qt::AlignRight}, kWidth);
    }

    // The paper's title at the left, the passage at the right, a rule under them.
    void header(const ReadingPassage &passage, FlowSection &section) const {
        const Style style{.size = 9, .color = secondaryInk()};
        const Text right = text(m_test.isFullLength() ? QStringLiteral("Reading Passage %1").arg(passage.number)
                                                      : QStringLiteral("Reading practice"),
                                style, kWidth);
        const double rightW = right.naturalWidth();
        // The title gets the width left over after the label and a 12-point gap, but never less
        // than 40. A 90-point label leaves 499.28 - 90 - 12 = 397.28.
        const Text left = text(ReadingPdfService::pdfSafe(m_test.title), style, std::max(40.0, kWidth - rightW - 12));
        const double textH = std::max(left.height(), right.height());
        // The text, 6 points down to the rule, the 0.8-point rule itself, then 14 points before
        // the content.
        section.headerHeight = textH + 6 + 0.8 + 14;
        // The Texts are captured by value and share their layouts, so the lambda stays valid after
        // this method returns.
        section.header = [left, right, rightW, textH](QPainter &p, const QRectF &r) {
            left.paint(p, r.topLeft());
            right.paint(p, QPointF(r.right() - rightW, r.top()));
            p.setPen(linePen(lineInk(), 0.8));
            // 0.4 is half of the 0.8 pen, so the stroke fills the 0.8 band counted in
            // headerHeight.
            const double y = r.top() + textH + 6 + 0.4;
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        };
    }

    // One piece per line, so that the text may run over a page.
    static void addLines(FlowPieces &out, const Text &t, double x, const QString &name, bool keepWithNext = false) {
        // Each piece's height is lineStep, so the pieces of a text add up to the text's height,
        // and each line paints at the top of its own piece.
        for (int i = 0; i < t.lines(); ++i) {
            FlowPiece line = piece(t.lineStep(i), [t, i, x](QPainter &p) { t.paintLine(p, i, QPointF(x, 0)); }, name);
            // Only the last line carries keepWithNext, which ties the end of the text to the piece
            // after it.
            line.keepWithNext = keepWithNext && i + 1 == t.lines();
            out.push_back(std::move(line));
        }
    }

    // The rubric, the title and the intro are tied forward so they never end a page alone. The
    // paragraphs follow, then, when there are footnotes, a rule and the notes.
    void passageBody(FlowPieces &out, const ReadingPassage &passage) const {
        const QString name = QStringLiteral("The start of passage %1").arg(passage.number);
        addLines(out, text(ReadingPdfService::pdfSafe(passage.rubric()),
                           Style{.size = 10, .italic = true, .color = secondaryInk()}, kWidth),
                 0, name, true);
        out.push_back(FlowDocument::gap(10));
        addLines(out, text(ReadingPdfService::pdfSafe(passage.title), Style{.size = 17, .bold = true, .color = mainInk()},
                           kWidth),
                 0, name, true);
        if (passage.intro) {
            out.push_back(FlowDocument::gap(6));
            addLines(out, text(ReadingPdfService::pdfSafe(*passage.intro),
                               Style{.size = 10.5, .italic = true, .color = secondaryInk()}, kWidth),
                     0, name, true);
        }
        out.push_back(FlowDocument::gap(12));
        for (const ReadingParagraph &p : passage.paragraphs)
            paragraph(out, p, passage.number);
        if (!passage.footnotes.isEmpty()) {
            out.push_back(FlowDocument::gap(8));
            // Sixteen points tall, with the 0.6-point rule drawn through its middle at y = 8.
            FlowPiece divider = piece(16, [](QPainter &p) {
                p.setPen(linePen(lineInk(), 0.6));
                p.drawLine(QPointF(0, 8), QPointF(kWidth, 8));
            });
            // The divider never ends a page without the first footnote line after it.
            divider.keepWithNext = true;
            out.push_back(std::move(divider));
            for (const QString &note : passage.footnotes) {
                addLines(out, text(ReadingPdfService::pdfSafe(note), Style{.size = 8.5, .color = secondaryInk()}, kWidth),
                         0, QStringLiteral("A footnote of passage %1").arg(passage.number));
                out.push_back(FlowDocument::gap(3));
            }
        }
    }

    // Justified; a lettered paragraph has its letter in a column of its own.
    void paragraph(FlowPieces &out, const ReadingParagraph &p, int passage) const {
        const QString name = QStringLiteral("A paragraph of passage %1").arg(passage);
        const Style style{.size = 10.5, .color = mainInk(), .lineSpacing = 2.2, .align = Qt::AlignJustify};
        // A paragraph without a letter takes the full width and is followed by a 9-point gap. A
        // lettered one leaves a 20-point column for its letter and is followed by a 10-point gap.
        if (!p.letter) {
            addLines(out, text(ReadingPdfService::pdfSafe(p.text), style, kWidth), 0, name);
            out.push_back(FlowDocument::gap(9));
            return;
        }
        static constexpr double column = 20;
        const Text letter = text(ReadingPdfService::pdfSafe(*p.letter), Style{.size = 11, .bold = true, .color = mainInk()},
                                 column);
        // The index of the paragraph's first line piece, taken before addLines so the letter can
        // be attached to that piece afterwards.
        const size_t first = out.size();
        addLines(out, text(ReadingPdfService::pdfSafe(p.text), style, kWidth - column), column, name);
        withLetter(out, first, letter, 0);
        out.push_back(FlowDocument::gap(10));
    }

    // Paints letter at x on the line at out[first], the first of a text.
    static void withLetter(FlowPieces &out, size_t first, const Text &letter, double x) {
        if (out.size() <= first)
            return;
        FlowPiece &line = out[first];
        // A letter taller than the first line makes that piece taller, so the next piece starts
        // below the letter.
        line.height = std::max(line.height, letter.height());
        // The old paint is captured into the new lambda and called after the letter is drawn, so
        // both draw from the same origin.
        line.paint = [letter, x, paintLine = line.paint](QPainter &painter) {
            letter.paint(painter, QPointF(x, 0));
            paintLine(painter);
        };
    }

    // A gap, the heading and instructions kept on one page with the first
    // block, then every further block on its own so that long groups flow.
    // A first block that asks nothing (a summary's title) moves on with what
    // follows, so the heading always shares a page with the first question.
    void group(FlowPieces &out, const QuestionGroup &g, int passage) const {
        out.push_back(FlowDocument::gap(14));
        FlowPieces head;
        addLines(head, text(ReadingPdfService::pdfSafe(g.heading), Style{.size = 13, .bold = true, .color = mainInk()},
                            kWidth),
                 0, {});
        head.push_back(FlowDocument::gap(4));
        for (const QString &line : g.instructions) {
            addLines(head, text(ReadingPdfService::pdfSafe(line), Style{.size = 10, .color = mainInk()}, kWidth), 0, {});
            head.push_back(FlowDocument::gap(2));
        }
        head.push_back(FlowDocument::gap(8));
        // A group with no blocks keeps only its heading and instructions together.
        if (!g.blocks.empty()) {
            FlowPieces first = block(g.blocks.front());
            head.insert(head.end(), first.begin(), first.end());
        }
        // The heading, the instructions and the first block are merged into one piece, so they
        // move to a new page as a unit.
        FlowPiece lead = FlowDocument::keepTogether(
            std::move(head), QStringLiteral("The heading of %1 with its first block").arg(questionsName(g, passage)));
        lead.keepWithNext = !g.blocks.empty() && questionNumbers(g.blocks.front()).isEmpty();
        out.push_back(std::move(lead));
        // Blocks after the first are added as separate pieces, so a long group can run on over
        // several pages.
        for (size_t i = 1; i < g.blocks.size(); ++i) {
            FlowPieces more = block(g.blocks[i]);
            out.insert(out.end(), more.begin(), more.end());
        }
    }

    FlowPieces block(const ContentBlock &b) const {
        FlowPieces out;
        // std::visit calls the add overload that matches the block's alternative; an alternative
        // without an overload does not compile.
        std::visit([&](const auto &kind) { add(out, kind); }, b);
        return out;
    }

    // The number, the item's text, and a blank line to write the answer on.
    FlowPiece numberedAnswerLine(const MatchItem &item) const {
        // Widths in points: a 22-point number column, a 10-point space, then a 70-point blank at
        // the right edge. The body gets 499.28 - 22 - 10 - 70 = 397.28.
        static constexpr double column = 22, space = 10, blank = 70, blankH = 13;
        const Text number = text(QString::number(item.number), Style{.size = 10.5, .bold = true}, column);
        const Text body = text(ReadingPdfService::pdfSafe(item.text),
                               Style{.size = 10.5, .color = mainInk(), .lineSpacing = 2},
                               kWidth - column - space - blank);
        // At least 13 points tall, so the blank has room even when both texts are shorter.
        const double height = std::max({number.height(), body.height(), blankH});
        return piece(
            height,
            [number, body, height](QPainter &p) {
                number.paint(p, QPointF(0, 0));
                body.paint(p, QPointF(column, 0));
                p.setPen(linePen(mainInk(), 0.7));
                // The line sits half of the 0.7 pen above the bottom, so its stroke stays inside
                // the piece.
                const double y = height - 0.35;
                p.drawLine(QPointF(kWidth - blank, y), QPointF(kWidth, y));
            },
            QStringLiteral("Question %1").arg(item.number));
    }

    // Each item is a piece of its own followed by a 5-point gap, so a long list can split between
    // any two items.
    void answerLines(FlowPieces &out, const std::vector<MatchItem> &items) const {
        for (const MatchItem &item : items) {
            out.push_back(numberedAnswerLine(item));
            out.push_back(FlowDocument::gap(5));
        }
    }

    // Option lines one under the other, each 2 above the next.
    void optionLines(FlowPieces &out, const std::vector<ChoiceOption> &options, double size, double indent) const {
        for (const ChoiceOption &o : options) {
            const size_t first = out.size();
            // The option's text starts at indent + 16. Its letter is then attached to the first
            // line piece at indent, in the column before the text.
            addLines(out, text(ReadingPdfService::pdfSafe(o.text), Style{.size = size}, kWidth - indent - kOptionLetter),
                     indent + kOptionLetter, QStringLiteral("Option %1").arg(o.letter));
            withLetter(out, first, text(ReadingPdfService::pdfSafe(o.letter), Style{.size = size}, kOptionLetter), indent);
            out.push_back(FlowDocument::gap(2));
        }
    }

    void add(FlowPieces &out, const VerdictBlock &b) const {
        answerLines(out, b.statements);
        out.push_back(FlowDocument::gap(8));
    }

    void add(FlowPieces &out, const BoxMatchBlock &b) const {
        // Eight points of padding inside the box on every side.
        static constexpr double pad = 8;
        std::vector<std::pair<Text, Text>> lines; // letter, text
        double inner = 0;
        for (const ChoiceOption &o : b.options) {
            lines.emplace_back(text(ReadingPdfService::pdfSafe(o.letter), Style{.size = 10}, kOptionLetter),
                               text(ReadingPdfService::pdfSafe(o.text), Style{.size = 10}, kWidth - 2 * pad - kOptionLetter));
            // Each option row is as tall as its taller part plus 2 points. The paint loop below
            // steps y by the same amount, so the rows end exactly at inner.
            inner += std::max(lines.back().first.height(), lines.back().second.height()) + 2;
        }
        // Three rows 12 points tall give inner = 3 × 14 = 42 and a box 42 + 16 = 58 points tall.
        const double height = inner + 2 * pad;
        out.push_back(piece(
            height,
            [lines, height](QPainter &p) {
                p.setPen(QPen(lineInk(), 0.6));
                p.setBrush(Qt::NoBrush);
                // Inset by half of the 0.6 pen, so the stroke lies within the piece's height.
                p.drawRect(QRectF(0.3, 0.3, kWidth - 0.6, height - 0.6));
                double y = pad;
                for (const auto &[letter, body] : lines) {
                    letter.paint(p, QPointF(pad, y));
                    body.paint(p, QPointF(pad + kOptionLetter, y));
                    y += std::max(letter.height(), body.height()) + 2;
                }
            },
            QStringLiteral("A box of options")));
        // The box never ends a page without its first question.
        out.back().keepWithNext = true;
        out.push_back(FlowDocument::gap(8));
        answerLines(out, b.items);
        out.push_back(FlowDocument::gap(8));
    }

    void add(FlowPieces &out, const MultiSelectBlock &b) const {
        // Numbers {14, 15, 16} print as "14-16" before the question. With no numbers, the question
        // starts after three spaces.
        const QString numbers = b.numbers.isEmpty()
                                    ? QString()
                                    : QStringLiteral("%1-%2").arg(b.numbers.first()).arg(b.numbers.last());
        FlowPieces parts;
        addLines(parts, text(ReadingPdfService::pdfSafe(numbers + QStringLiteral("   ") + b.question),
                             Style{.size = 10.5, .lineSpacing = 2}, kWidth),
                 0, {});
        parts.push_back(FlowDocument::gap(4));
        optionLines(parts, b.options, 10.5, 22);
        // The question and all of its options form one piece, so they are not split across pages.
        out.push_back(FlowDocument::keepTogether(std::move(parts), QStringLiteral("Questions %1").arg(numbers)));
        out.push_back(FlowDocument::gap(9));
    }

    void add(FlowPieces &out, const GridBlock &b) const {
        // The options sit at the margin with no indent, above the numbered answer lines.
        optionLines(out, b.options, 10.5, 0);
        out.push_back(FlowDocument::gap(6));
        answerLines(out, b.items);
        out.push_back(FlowDocument::gap(8));
    }

    void add(FlowPieces &out, const ChoiceBlock &b) const {
        static constexpr double column = 22;
        const Text number = text(QString::number(b.number), Style{.size = 10.5, .bold = true}, column);
        const Text question =
            text(ReadingPdfService::pdfSafe(b.question), Style{.size = 10.5, .lineSpacing = 2}, kWidth - column);
        FlowPieces parts;
        // The number and the question share one piece, as tall as the taller of the two.
        parts.push_back(piece(std::max(number.height(), question.height()), [number, question](QPainter &p) {
            number.paint(p, QPointF(0, 0));
            question.paint(p, QPointF(column, 0));
        }));
        parts.push_back(FlowDocument::gap(3));
        optionLines(parts, b.options, 10.5, column);
        out.push_back(FlowDocument::keepTogether(std::move(parts), QStringLiteral("Question %1").arg(b.number)));
        out.push_back(FlowDocument::gap(9));
    }

    // Lines around and between all cells; the header row comes again at the
    // top of a page the table runs on to.
    void add(FlowPieces &out, const TableBlock &b) const {
        static constexpr double pad = 6;
        const Style headStyle{.size = 10, .bold = true, .align = Qt::AlignHCenter};
        const Style cellStyle{.size = 9.5, .lineSpacing = 1.8};
        // The header fixes the number of columns; a table without a header adds nothing.
        const int columns = int(b.header.size());
        if (columns == 0)
            return;
        QStringList headTexts;
        for (const QString &h : b.header)
            headTexts << ReadingPdfService::pdfSafe(h);
        std::vector<QStringList> bodyTexts;
        for (const QStringList &row : b.rows) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << withBlanks(row.value(c));
            bodyTexts.push_back(cells);
        }
        // Columns as wide as their content, stretched or shrunk to the width.
        std::vector<double> natural(columns, 2 * pad);
        const auto widen = [&](int c, const QString &s, const Style &style) {
            // Laid out at a width of 1e6 so nothing wraps. This gives each cell's one-line width
            // plus its padding, and each column keeps its widest.
            natural[c] = std::max(natural[c], text(s, style, 1e6).naturalWidth() + 2 * pad);
        };
        for (int c = 0; c < columns; ++c)
            widen(c, headTexts[c], headStyle);
        for (const QStringList &row : bodyTexts)
            for (int c = 0; c < columns; ++c)
                widen(c, row[c], cellStyle);
        double total = 0;
        for (double w : natural)
            total += w;
        std::vector<double> widths;
        // The columns are scaled in proportion to fill the content width: natural widths of 100
        // and 300 become 499.28 × 100 / 400 = 124.82 and 374.46.
        for (double w : natural)
            widths.push_back(kWidth * w / total);

        const auto row = [&](const QStringList &cells, const Style &style, const QString &name) {
            std::vector<Text> texts;
            double height = 0;
            for (int c = 0; c < columns; ++c) {
                // Cells wrap inside their column minus the padding. The 1-point floor keeps the
                // layout width positive.
                texts.push_back(text(cells[c], style, std::max(1.0, widths[c] - 2 * pad)));
                height = std::max(height, texts.back().height());
            }
            // The row is as tall as its tallest cell plus padding above and below, so every cell
            // in the row shares one height.
            height += 2 * pad;
            return piece(
                height,
                [texts, widths, height](QPainter &p) {
                    p.setPen(QPen(lineInk(), 0.6));
                    // Each row draws its own top and bottom edges, so where two rows meet they
                    // draw the same line.
                    p.drawLine(QPointF(0, 0), QPointF(kWidth, 0));
                    p.drawLine(QPointF(0, height), QPointF(kWidth, height));
                    double x = 0;
                    p.drawLine(QPointF(x, 0), QPointF(x, height));
                    for (size_t c = 0; c < texts.size(); ++c) {
                        texts[c].paint(p, QPointF(x + pad, pad));
                        x += widths[c];
                        p.drawLine(QPointF(x, 0), QPointF(x, height));
                    }
                },
                name);
        };
        out.push_back(FlowDocument::gap(6));
        FlowPiece head = row(headTexts, headStyle, QStringLiteral("The header row of a table"));
        // The header row never ends a page without the first body row.
        head.keepWithNext = true;
        // A copy of the header, held in a shared_ptr by every body row through repeatAtTop, so it
        // can be painted again at the top of a page the table continues on.
        const auto repeated = std::make_shared<FlowPiece>(head);
        out.push_back(std::move(head));
        for (const QStringList &cells : bodyTexts) {
            FlowPiece body = row(cells, cellStyle, QStringLiteral("A row of a table"));
            body.repeatAtTop = repeated;
            out.push_back(std::move(body));
        }
        out.push_back(FlowDocument::gap(6));
    }

    void add(FlowPieces &out, const TextBlock &b) const {
        const QString name = QStringLiteral("A line of notes");
        // withBlanks applies pdfSafe too, so every style below gets text whose gaps are already
        // drawn as numbered blanks.
        const QString s = withBlanks(b.text);
        switch (b.style) {
        case TextStyleKind::body:
            addLines(out, text(s, Style{.size = 10.5, .color = mainInk(), .lineSpacing = 2}, kWidth), 0, name);
            out.push_back(FlowDocument::gap(5));
            break;
        case TextStyleKind::heading:
            out.push_back(FlowDocument::gap(8));
            // A notes heading is tied to the line that follows it.
            addLines(out, text(s, Style{.size = 11.5, .bold = true, .color = mainInk()}, kWidth), 0, name, true);
            out.push_back(FlowDocument::gap(4));
            break;
        case TextStyleKind::bullet: {
            static constexpr double indent = 10, column = 12;
            // The dash sits in a 12-point column after a 10-point indent, so the text starts at
            // 22.
            const Text dash = text(QStringLiteral("-"), Style{.size = 10.5}, column);
            const size_t first = out.size();
            addLines(out, text(s, Style{.size = 10.5, .lineSpacing = 2}, kWidth - indent - column), indent + column,
                     name);
            // Attaches the dash to the text's first line piece, the same way withLetter does, but
            // leaves that line's height unchanged.
            if (out.size() > first) {
                FlowPiece &line = out[first];
                line.paint = [dash, paintLine = line.paint](QPainter &p) {
                    dash.paint(p, QPointF(indent, 0));
                    paintLine(p);
                };
            }
            out.push_back(FlowDocument::gap(4));
            break;
        }
        case TextStyleKind::caption:
            out.push_back(FlowDocument::gap(5));
            // A caption is tied to what follows it.
            addLines(out, text(s, Style{.size = 10.5, .lineSpacing = 2}, kWidth), 0, name, true);
            out.push_back(FlowDocument::gap(3));
            break;
        }
    }

    // Four entries to a row, in ascending question number.
    void answerKey(FlowPieces &out) const {
        addLines(out, text(QStringLiteral("Answer key"), Style{.size = 17, .bold = true, .color = mainInk()}, kWidth), 0,
                 {}, true);
        out.push_back(FlowDocument::gap(4));
        addLines(out,
                 text(QStringLiteral("Detach this page before sitting the paper."),
                      Style{.size = 10, .italic = true, .color = secondaryInk()}, kWidth),
                 0, {}, true);
        out.push_back(FlowDocument::gap(14));
        // Entries are 124 points wide, so four of them take 496 of the 499.28 available. The
        // number takes the first 24 points of each entry.
        static constexpr double entryW = 124, numberW = 24, above = 3;
        struct Entry {
            Text number, answers;
        };
        std::vector<Entry> row;
        // Turns the collected entries into one piece and clears them. It runs at every fourth
        // entry and once more at the end for a partial row.
        const auto flush = [&] {
            if (row.empty())
                return;
            double inner = 0;
            for (const Entry &e : row)
                inner = std::max({inner, e.number.height(), e.answers.height()});
            out.push_back(piece(
                inner + 2 * above,
                [row, inner](QPainter &p) {
                    double x = 0;
                    for (const Entry &e : row) {
                        e.number.paint(p, QPointF(x, above + (inner - e.number.height()) / 2));
                        e.answers.paint(p, QPointF(x + numberW, above + (inner - e.answers.height()) / 2));
                        x += entryW;
                    }
                },
                QStringLiteral("A row of the answer key")));
            row.clear();
        };
        // Entries follow the iteration order of answerKey.
        for (const auto &[number, answers] : m_test.answerKey) {
            row.push_back(Entry{text(QString::number(number), Style{.size = 10, .color = secondaryInk()}, numberW),
                                text(ReadingPdfService::pdfSafe(answers.join(QStringLiteral(" / "))),
                                     Style{.size = 10, .bold = true, .color = mainInk()}, entryW - numberW)});
            if (row.size() == 4)
                flush();
        }
        flush();
    }

    const ReadingTest &m_test;
    const QPaintDevice *m_device;
};

// The author has no setter on Qt's writer: it goes into the document's XMP
// packet (dc:creator), beside the title and the creation date.
QByteArray xmpPacket(const QString &title, const QDateTime &created) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // The packet opens with the xpacket processing instruction, whose begin attribute holds
    // U+FEFF; the closing instruction at the end completes the pair.
    w.writeProcessingInstruction(QStringLiteral("xpacket"),
                                 QStringLiteral("begin=\"%1\" id=\"W5M0MpCehiHzreSzNTczkc9d\"").arg(QChar(0xFEFF)));
    const QString x = QStringLiteral("adobe:ns:meta/"), rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                  dc = QStringLiteral("http://purl.org/dc/elements/1.1/"), xmp = QStringLiteral("http://ns.adobe.com/xap/1.0/"),
                  pdf = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    w.writeNamespace(x, QStringLiteral("x"));
    w.writeNamespace(rdf, QStringLiteral("rdf"));
    w.writeNamespace(dc, QStringLiteral("dc"));
    w.writeNamespace(xmp, QStringLiteral("xmp"));
    w.writeNamespace(pdf, QStringLiteral("pdf"));
    w.writeStartElement(x, QStringLiteral("xmpmeta"));
    w.writeStartElement(rdf, QStringLiteral("RDF"));
    w.writeStartElement(rdf, QStringLiteral("Description"));
    w.writeAttribute(rdf, QStringLiteral("about"), QString());
    w.writeStartElement(dc, QStringLiteral("title"));
    w.writeStartElement(rdf, QStringLiteral("Alt"));
    w.writeStartElement(rdf, QStringLiteral("li"));
    // The title is an rdf:Alt with a single x-default entry.
    w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    w.writeCharacters(title);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(dc, QStringLiteral("creator"));
    w.writeStartElement(rdf, QStringLiteral("Seq"));
    w.writeTextElement(rdf, QStringLiteral("li"), QString::fromLatin1(ReadingPdfService::author));
    w.writeEndElement();
    w.writeEndElement();
    // Converted to a fixed offset from UTC, so the ISO text carries an explicit offset.
    const QString date = created.toOffsetFromUtc(created.offsetFromUtc()).toString(Qt::ISODate);
    w.writeTextElement(xmp, QStringLiteral("CreateDate"), date);
    w.writeTextElement(xmp, QStringLiteral("CreatorTool"), QString::fromLatin1(ReadingPdfService::author));
    // QT_VERSION_STR is the Qt version the code was compiled against.
    w.writeTextElement(pdf, QStringLiteral("Producer"), QStringLiteral("Qt " QT_VERSION_STR));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"w\""));
    return out;
}
} // namespace

// The test is taken by value so it stays alive across the suspension. After nextTurn, the whole
// PDF is built in one go on this turn of the loop.
QCoro::Task<QByteArray> ReadingPdfService::build(ReadingTest test, bool includeKey) {
    // A turn of the event loop first, so that what asked can close and paint.
    co_await nextTurn();
    co_return buildNow(test, includeKey);
}

// The PDF is written into a QByteArray through a QBuffer, so the file system is never touched.
QByteArray ReadingPdfService::buildNow(const ReadingTest &test, bool includeKey) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Points as the painter's units.
        writer.setResolution(72);
        // The writer has zero margins, so the painter covers the whole A4 sheet; FlowDocument
        // applies kLeft, kTop and the others itself.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(test.title);
        writer.setCreator(QString::fromLatin1(author));
        // The creation time is taken now, when the PDF is built.
        writer.setDocumentXmpMetadata(xmpPacket(test.title, QDateTime::currentDateTime()));

        // The Booklet measures on &writer. It and the document live inside the writer's block, so
        // no measured layout outlives its device.
        const Booklet booklet(test, &writer);
        // The footer callback captures booklet by reference. The document is declared after
        // booklet, so it is destroyed first.
        FlowDocument document(QSizeF(kPageW, kPageH), QMarginsF(kLeft, kTop, kRight, kBottom), booklet.footerHeight(),
                              [&booklet](QPainter &p, const QRectF &r, int page, int total) {
                                  booklet.paintFooter(p, r, page, total);
                              });
        for (const ReadingPassage &passage : test.passages)
            document.addSection(booklet.passageSection(passage));
        if (includeKey)
            document.addSection(booklet.keySection());
        // Runs after every section has been added and before painting, since the footers are
        // painted with the page total.
        document.paginate();
        document.paint(writer);
    }
    return bytes;
}

QString ReadingPdfService::fileNameFor(const ReadingTest &test) {
    QString stem;
    bool cut = false;
    // The title is lowercased first. Only ASCII letters and digits are kept, and each run of other
    // characters becomes one hyphen, never at the start: "Test 3: Cities!" gives "test-3-cities".
    for (const QChar c : test.title.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            if (cut && !stem.isEmpty())
                stem += QLatin1Char('-');
            cut = false;
            stem += c;
        } else {
            cut = true;
        }
    }
    // Four characters are kept free for ".pdf". If the cut ends on hyphens, they are removed.
    const int room = maxFileNameLength - 4;
    if (stem.size() > room) {
        stem.truncate(room);
        while (stem.endsWith(QLatin1Char('-')))
            stem.chop(1);
    }
    return stem + QStringLiteral(".pdf");
}

QString ReadingPdfService::pdfSafe(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Typographic single quotes and the prime become an apostrophe.
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
            out += QLatin1Char('\'');
            break;
        // Typographic double quotes and the double prime become a straight double quote.
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
            out += QLatin1Char('"');
            break;
        // Dashes, the minus sign, the bullet and the middle dot become a hyphen.
        case 0x2013: case 0x2014: case 0x2012: case 0x2212: case 0x2022: case 0x00B7:
            out += QLatin1Char('-');
            break;
        case 0x2026:
            out += QStringLiteral("...");
            break;
        // Non-breaking and thin spaces become plain spaces.
        case 0x00A0: case 0x2009:
            out += QLatin1Char(' ');
            break;
        default:
            // Any other character above U+00FF is dropped, so the output stays within Latin-1:
            // "“Café” – 5…" becomes ""Café" - 5...".
            if (c.unicode() <= 0xFF)
                out += c;
        }
    }
    return out;
}
