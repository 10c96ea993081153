/*
 * Checks TextParagraph's height-for-width layout in three ways: line counts at 200 px for short,
 * broken and unbroken text; that a paragraph remembering earlier layouts still gives the same
 * height as a fresh layout after changes of width, text, font and direction; and that text over
 * maxChars is cut to a whole-character prefix ending in an ellipsis, which still lays out and
 * paints. Every paragraph starts from block(), so all cases share the theme's size-15 font and a
 * 1.45 line height.
 */
#include "support/test_main.h"
#include "ui/shared/text_paragraph.h"
#include "ui/theme/app_theme.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// The baseline paragraph every case starts from. Cases change one field on a copy, so any
// difference in height comes from that field alone.
TextParagraph block(const QString &text) {
    TextParagraph b;
    b.text = text;
    b.font = AppTheme::instance().font(15);
    b.lineHeight = 1.45;
    return b;
}
} // namespace

class TestTextParagraph : public QObject {
    Q_OBJECT
private slots:
    void wrapsAndBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines"); // at 200 px
        QTest::newRow("short") << "A short line." << 1;
        QTest::newRow("line break") << "First\nsecond" << 2;
        // A run without spaces wider than the block wraps anywhere.
        QTest::newRow("unbroken run") << QString(100, QLatin1Char('w')) << -1;
    }
    void wrapsAndBreaks() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const TextParagraph b = block(text);
        // The line count is recovered from the height by dividing by linePitch and rounding. For
        // example, two lines of pitch p give 2p / p = 2.
        const int got = int(std::round(b.heightForWidth(200) / b.linePitch()));
        // A negative expected count marks the unbroken run, whose line count depends on the font.
        // For it the check is only that it wraps onto more than one line and that its unwrapped
        // width exceeds the 200 px it was laid out in.
        if (lines > 0)
            QCOMPARE(got, lines);
        else
            QVERIFY(got > 1 && b.naturalSize().width() > 200);
    }

    // Paragraphs remember their recent layouts; whatever was laid out
    // before, each height is the one a fresh layout gives.
    void heightsMatchAFreshLayout_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("narrow");
        QTest::addColumn<double>("wide");
        QTest::addColumn<int>("widened"); // words made wider
        QTest::newRow("long") << 400 << 300.0 << 500.0 << 200;
        QTest::newRow("short sentence") << 14 << 120.0 << 200.0 << 10;
    }
    void heightsMatchAFreshLayout() {
        QFETCH(int, words);
        QFETCH(double, narrow);
        QFETCH(double, wide);
        QFETCH(int, widened);
        const QString text = QStringLiteral("word ").repeated(words);
        // The same length, wider letters.
        QString edited = text;
        // Overwrites the first widened words with five-character "WWWW " words. Length and word
        // count stay the same and only the glyph widths change; the "long" row replaces 200 of its
        // 400 words.
        edited.replace(0, 5 * widened, QStringLiteral("WWWW ").repeated(widened));
        TextParagraph bigger = block(text);
        bigger.font = AppTheme::instance().font(22);
        TextParagraph rtl = block(text);
        rtl.direction = Qt::RightToLeft;
        // The order matters. The same text and width come back after other widths, an edited text,
        // a bigger font and a right-to-left direction, so a stale remembered layout would show up
        // as a mismatch on the repeats.
        const QList<std::pair<TextParagraph, double>> asked = {
            {block(text), narrow}, {block(text), wide}, {block(edited), narrow}, {bigger, narrow},
            {rtl, narrow},         {block(text), narrow}, {block(text), wide},   {bigger, wide}};
        for (const auto &[b, width] : asked) {
            TextParagraph fresh = b;
            // A zero-length format is enough to change the copy's formats. That gives a reference
            // height computed without any remembered layout.
            fresh.formats = {{0, 0, QTextCharFormat()}}; // never remembered
            QCOMPARE(b.heightForWidth(width), fresh.heightForWidth(width));
        }
        // The orderings catch both heights being wrong in the same way. Narrower width, a larger
        // font and wider letters must each give a taller paragraph.
        QVERIFY(block(text).heightForWidth(narrow) > block(text).heightForWidth(wide));
        QVERIFY(bigger.heightForWidth(narrow) > block(text).heightForWidth(narrow));
        QVERIFY(block(edited).heightForWidth(narrow) > block(text).heightForWidth(narrow));
    }

    void longTextIsCutWithAnEllipsis_data() {
        QTest::addColumn<QString>("text");
        // A run of 2^20 characters with no spaces, far past maxChars.
        QTest::newRow("one word") << QString(1 << 20, QLatin1Char('w'));
        // A surrogate pair at the cut stays whole.
        QTest::newRow("pair at the cut") << QString(TextParagraph::maxChars - 2, QLatin1Char('a')) + QString::fromUtf8("\xf0\x9f\x98\x80") + "tail";
    }
    void longTextIsCutWithAnEllipsis() {
        QFETCH(QString, text);
        const TextParagraph b = block(text);
        const QString shown = b.shownText();
        // The cut must fit the ellipsis within maxChars, and dropping the ellipsis must leave a
        // prefix of the input text.
        QVERIFY(shown.size() <= TextParagraph::maxChars);
        QCOMPARE(shown.back(), QChar(0x2026));
        // In the "pair at the cut" row the pair starts at index maxChars - 2. A plain prefix of
        // maxChars - 1 characters followed by the ellipsis would end on the pair's high half, so
        // the character before the ellipsis must not be a high surrogate.
        QVERIFY(!shown.at(shown.size() - 2).isHighSurrogate());
        QVERIFY(text.startsWith(shown.chopped(1)));
        // Laid out and painted as cut, formats reaching past the cut included.
        TextParagraph painted = b;
        // This format spans the whole uncut text, so its range reaches past the shown string, and
        // layout and painting must handle that.
        painted.formats = {{0, int(text.size()), QTextCharFormat()}};
        // A height above one line pitch shows the cut text still wraps at 300 px.
        const double h = painted.heightForWidth(300);
        QVERIFY(h > painted.linePitch());
        QImage img(300, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        painted.color = Qt::black;
        // No pixel is checked. The case only requires that painting the cut paragraph, with its
        // over-long format, runs to completion.
        painted.paint(p, QRectF(0, 0, 300, h));
    }
};

QUILLET_TEST_MAIN(TestTextParagraph)
#include "tst_shared_text_paragraph.moc"
