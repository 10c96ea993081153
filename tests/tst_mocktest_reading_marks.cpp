/*
 * Tests the highlighting of reading passages. applyMark paints or clears one colour over a
 * half-open range of a sorted mark list, and spans cuts a text of a given length into plain, mark
 * and quote runs, with a quote drawn over any mark. quoteStart finds where a quote begins, in
 * UTF-16 offsets, and PassageMarks holds each paragraph's list under a "passage:paragraph" key.
 * The QTest::toString specializations print MarkList and TextRun vectors as readable
 * "start-end:label" strings, so a failed QCOMPARE shows both sides.
 */
#include "core/mocktest/reading/passage_marks.h"

#include <QtTest>

using Kind = TextRun::Kind;
using H = Highlighter;

Q_DECLARE_METATYPE(MarkList)
Q_DECLARE_METATYPE(std::vector<TextRun>)

namespace QTest {
// Each mark prints as "start-end:label", with the marks separated by spaces. QTest takes the
// qstrdup'd buffer and frees it after printing.
template <> char *toString(const MarkList &marks) {
    QStringList parts;
    for (const Mark &m : marks)
        parts << QStringLiteral("%1-%2:%3").arg(m.start).arg(m.end).arg(highlighterLabel(m.highlighter));
    return qstrdup(parts.join(QLatin1Char(' ')).toUtf8().constData());
}
// Runs use the same form, for example "0-2:plain". Only mark runs append "/" and their highlighter
// label, because plain and quote runs carry no colour.
template <> char *toString(const std::vector<TextRun> &runs) {
    QStringList parts;
    for (const TextRun &r : runs)
        parts << QStringLiteral("%1-%2:%3%4")
                     .arg(r.start)
                     .arg(r.end)
                     .arg(r.kind == Kind::plain ? "plain" : r.kind == Kind::mark ? "mark" : "quote")
                     .arg(r.kind == Kind::mark ? QLatin1Char('/') + highlighterLabel(r.highlighter) : QString());
    return qstrdup(parts.join(QLatin1Char(' ')).toUtf8().constData());
}
} // namespace QTest

class TstMocktestReadingMarks : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the list before, a range with an exclusive end, a highlighter and the list
    // expected after. The highlighter goes through an int column and is cast back in applyMark().
    void applyMark_data() {
        QTest::addColumn<MarkList>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("highlighter");
        QTest::addColumn<MarkList>("after");
        QTest::newRow("a word turns yellow") << MarkList{} << 4 << 9 << int(H::yellow) << MarkList{{4, 9, H::yellow}};
        // Blue over part of the yellow word keeps the yellow outside the range.
        QTest::newRow("blue over its end") << MarkList{{4, 9, H::yellow}} << 7 << 12 << int(H::blue)
                                           << MarkList{{4, 7, H::yellow}, {7, 12, H::blue}};
        // Clearing 10-20 inside a green 0-30 mark leaves green on 0-10 and on 20-30.
        QTest::newRow("clear the middle splits") << MarkList{{0, 30, H::green}} << 10 << 20 << int(H::none)
                                                 << MarkList{{0, 10, H::green}, {20, 30, H::green}};
        // Ends are exclusive, so blue on 5-10 only touches the red mark that ends at 5 and the
        // yellow one that starts at 10. Both stay whole.
        QTest::newRow("touching marks stay whole")
            << MarkList{{0, 5, H::red}, {10, 15, H::yellow}} << 5 << 10 << int(H::blue)
            << MarkList{{0, 5, H::red}, {5, 10, H::blue}, {10, 15, H::yellow}};
        // The red and green marks lie wholly inside 1-14 and vanish. The blue 12-20 mark loses
        // 12-14 and keeps 14-20.
        QTest::newRow("covering several replaces them")
            << MarkList{{2, 4, H::red}, {6, 8, H::green}, {12, 20, H::blue}} << 1 << 14 << int(H::yellow)
            << MarkList{{1, 14, H::yellow}, {14, 20, H::blue}};
        // Applying the same mark again must not leave a duplicate entry.
        QTest::newRow("same colour again") << MarkList{{3, 8, H::yellow}} << 3 << 8 << int(H::yellow)
                                           << MarkList{{3, 8, H::yellow}};
        QTest::newRow("clear where nothing is") << MarkList{{0, 3, H::red}} << 5 << 9 << int(H::none)
                                                << MarkList{{0, 3, H::red}};
        // A range with start equal to end, or with start after end, leaves the list untouched.
        QTest::newRow("an empty range changes nothing") << MarkList{{0, 3, H::red}} << 2 << 2 << int(H::blue)
                                                        << MarkList{{0, 3, H::red}};
        QTest::newRow("a reversed range changes nothing") << MarkList{{0, 3, H::red}} << 3 << 1 << int(H::blue)
                                                          << MarkList{{0, 3, H::red}};
        // The new mark goes in front of a later one, so the list stays ordered by start.
        QTest::newRow("kept sorted") << MarkList{{10, 12, H::red}} << 0 << 2 << int(H::green)
                                     << MarkList{{0, 2, H::green}, {10, 12, H::red}};
    }
    void applyMark() {
        QFETCH(MarkList, before);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, highlighter);
        QFETCH(MarkList, after);
        QCOMPARE(::applyMark(before, start, end, H(highlighter)), after);
    }

    // Each row gives the text length, its marks, the quote's start (-1 for no quote), the quote's
    // length, and the runs expected to cover the text from 0 to length.
    void spans_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<MarkList>("marks");
        QTest::addColumn<int>("quote");
        QTest::addColumn<int>("quoteLength");
        QTest::addColumn<std::vector<TextRun>>("runs");
        QTest::newRow("plain") << 20 << MarkList{} << -1 << 0 << std::vector<TextRun>{{0, 20, Kind::plain}};
        // A zero-length text yields no runs at all, not one empty plain run.
        QTest::newRow("empty text") << 0 << MarkList{} << -1 << 0 << std::vector<TextRun>{};
        QTest::newRow("two marks")
            << 20 << MarkList{{2, 5, H::yellow}, {5, 9, H::red}} << -1 << 0
            << std::vector<TextRun>{{0, 2, Kind::plain},
                                    {2, 5, Kind::mark, H::yellow},
                                    {5, 9, Kind::mark, H::red},
                                    {9, 20, Kind::plain}};
        // The quote's emphasis wins over the mark beneath it; the rest of the
        // mark keeps its colour.
        QTest::newRow("quote beats mark")
            << 30 << MarkList{{5, 15, H::green}} << 10 << 10
            << std::vector<TextRun>{{0, 5, Kind::plain},
                                    {5, 10, Kind::mark, H::green},
                                    {10, 15, Kind::quote},
                                    {15, 20, Kind::quote},
                                    {20, 30, Kind::plain}};
        // A mark reaching to 40 in a text of 10 is cut at 10, so no run passes the text's end.
        QTest::newRow("marks past the end are clamped")
            << 10 << MarkList{{8, 40, H::blue}} << -1 << 0
            << std::vector<TextRun>{{0, 8, Kind::plain}, {8, 10, Kind::mark, H::blue}};
        QTest::newRow("whole text quoted") << 12 << MarkList{} << 0 << 12 << std::vector<TextRun>{{0, 12, Kind::quote}};
    }
    void spans() {
        QFETCH(int, length);
        QFETCH(MarkList, marks);
        QFETCH(int, quote);
        QFETCH(int, quoteLength);
        QFETCH(std::vector<TextRun>, runs);
        QCOMPARE(::spans(length, marks, quote, quoteLength), runs);
    }

    // Offsets are UTF-16 positions: a character outside the BMP counts two.
    void quotePositions() {
        // Worked offset: "Conté wrote " takes 12 units and 𝑥 takes two (12-13). Then " = 2, " runs
        // to 19, so "then" starts at 20.
        const QString text = QStringLiteral("Conté wrote 𝑥 = 2, then Conté baked it.");
        QCOMPARE(quoteStart(text, QStringLiteral("then Conté")), int(text.indexOf(QStringLiteral("then"))));
        QCOMPARE(quoteStart(text, QStringLiteral("then Conté")), 20);
        // The first occurrence wins: "Conté" appears twice, and the result is 0.
        QCOMPARE(quoteStart(text, QStringLiteral("Conté")), 0);
        // Matching is case-sensitive, so "conté" is not found and gives -1.
        QCOMPARE(quoteStart(text, QStringLiteral("conté")), -1);
        // An empty quote is reported as not found rather than matching at 0.
        QCOMPARE(quoteStart(text, QString()), -1);
    }

    // One store keeps every passage's marks apart; clearing the last mark of
    // a paragraph leaves nothing behind.
    void storeByPassage() {
        PassageMarks marks;
        QCOMPARE(PassageMarks::key(2, 0), QStringLiteral("2:0"));
        // Passage 1 and passage 2 both use paragraph 0, and their lists must stay separate.
        marks.apply(1, 0, 0, 5, H::yellow);
        marks.apply(2, 0, 3, 6, H::red);
        QCOMPARE(marks.of(1, 0), (MarkList{{0, 5, H::yellow}}));
        QCOMPARE(marks.of(2, 0), (MarkList{{3, 6, H::red}}));
        QVERIFY(marks.of(1, 1).empty());
        // Clearing each mark over its full range must drop the paragraph's entry too, so isEmpty()
        // becomes true.
        marks.apply(1, 0, 0, 5, H::none);
        marks.apply(2, 0, 0, 9, H::none);
        QVERIFY(marks.isEmpty());
        // The none highlighter has colour 0, so it paints nothing.
        QCOMPARE(highlighterColor(H::none), QRgb(0));
        QCOMPARE(highlighterColor(H::blue), QRgb(0xFF42A5F5));
    }
};

// QTEST_APPLESS_MAIN creates no application object, since these functions need no event loop or
// GUI.
QTEST_APPLESS_MAIN(TstMocktestReadingMarks)
#include "tst_mocktest_reading_marks.moc"
