/*
 * Unit tests of the mock test models, run without a GUI. Data-driven pairs check the free
 * functions. parseGapped splits text at numbered gaps written as braces around digits,
 * gapNumbersIn lists those numbers, countWords counts words and questionNumbers lists a block's
 * questions. Other tests build models with the helpers in the anonymous namespace and check
 * question order, passage lookup, audio location, enum names, writing and chart sums, and speaking
 * moments with their time limits.
 */
#include "core/mocktest/mock_test_models.h"
#include "support/mock_fixtures.h"
#include "support/test_main.h"

#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ContentBlock)
Q_DECLARE_METATYPE(SpeakingTimings)
Q_DECLARE_METATYPE(Seconds)

namespace {

// "t«text»" for a text piece, "g8" for a gap, joined by "|".
QString render(const QList<TextSegment> &segments) {
    QStringList out;
    for (const auto &s : segments) {
        if (s.text.has_value() == s.gap.has_value())
            return QStringLiteral("<malformed segment>");
        out.append(s.gap ? QStringLiteral("g%1").arg(*s.gap) : QStringLiteral("t«%1»").arg(*s.text));
    }
    return out.join(QLatin1Char('|'));
}

// Builds statements numbered from first to last inclusive, each with the text "statement n"; the
// result is empty when first exceeds last.
std::vector<MatchItem> items(int first, int last) {
    std::vector<MatchItem> out;
    for (int n = first; n <= last; ++n)
        out.push_back({n, QStringLiteral("statement %1").arg(n)});
    return out;
}

// One verdict block per passage, holding the given range.
ReadingPassage passage(int number, int first, int last) {
    // The range sets the passage's question numbers and so its rubric: 14 to 26 gives "Questions
    // 14-26".
    ReadingPassage p;
    p.number = number;
    p.title = QStringLiteral("Passage %1").arg(number);
    p.groups = {{"Questions", {}, {VerdictBlock{{"TRUE", "FALSE", "NOT GIVEN"}, items(first, last)}}}};
    return p;
}

// Keys questions 1 to count, each with the answer TRUE; readingTestGetters shows that
// questionCount and isFullLength follow the key's size.
AnswerKey keyOf(int count) {
    AnswerKey key;
    for (int n = 1; n <= count; ++n)
        key[n] = {"TRUE"};
    return key;
}

// Each question has only its text filled; answerTime becomes the duration of every question moment
// in the part.
SpeakingPart questionPart(int number, int questions, Seconds answerTime) {
    SpeakingPart part;
    part.number = number;
    for (int i = 0; i < questions; ++i)
        part.questions.push_back({QStringLiteral("Question %1?").arg(i + 1), {}, std::nullopt});
    part.answerTime = answerTime;
    return part;
}

SpeakingPart cueCardPart() {
    SpeakingPart part = questionPart(2, 3, 30s); // its questions are not asked as moments
    part.title = "Long turn";
    // The 60-second and 120-second values become the preparation and long-turn moments, 180
    // seconds in all for this part.
    part.cueCard = SpeakingCueCard{"Describe a place you like to visit.", {"where it is", "why you go there"},
                                   "and explain how you feel there.", 60s, 120s, {}};
    return part;
}

} // namespace

class TestMockTestModels : public QObject {
    Q_OBJECT
private slots:
    void parseGapped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only unsigned ASCII digits directly inside one pair of braces make a gap, and leading
        // zeros drop, so {07} is gap 7. Empty text pieces around or between gaps are not emitted,
        // whitespace and non-ASCII characters are kept, and anything else in braces stays text.
        QTest::newRow("text, gap, text") << "one {8} two" << "t«one »|g8|t« two»";
        QTest::newRow("a single gap") << "{31}" << "g31";
        QTest::newRow("empty text") << "" << "";
        QTest::newRow("no gap") << "plain words" << "t«plain words»";
        QTest::newRow("leading zeros") << "{07} and {007}" << "g7|t« and »|g7";
        QTest::newRow("adjacent gaps, no text between") << "{1}{2}{3}" << "g1|g2|g3";
        QTest::newRow("letter in braces") << "a {x} b" << "t«a {x} b»";
        QTest::newRow("blank inside braces") << "{ 3} and {3 }" << "t«{ 3} and {3 }»";
        QTest::newRow("empty braces") << "{}" << "t«{}»";
        QTest::newRow("sign") << "{-2}{+2}" << "t«{-2}{+2}»";
        QTest::newRow("blanks and line breaks kept") << "  a\n\n\t{4}  \r\n" << "t«  a\n\n\t»|g4|t«  \r\n»";
        // In {{5}} the inner pair is the gap and the outer braces stay text. In the unclosed case
        // the first brace stays text and scanning still finds {13}.
        QTest::newRow("doubled braces") << "{{5}}" << "t«{»|g5|t«}»";
        QTest::newRow("unclosed brace") << "{12 and {13}" << "t«{12 and »|g13";
        QTest::newRow("Arabic-Indic digits are text") << QString::fromUtf8("{\u0663}") << QString::fromUtf8("t«{\u0663}»");
        QTest::newRow("full-width digits are text") << QString::fromUtf8("{\uFF13}") << QString::fromUtf8("t«{\uFF13}»");
        QTest::newRow("non-ASCII text kept") << QString::fromUtf8("caf\u00e9 {9}\u00a0\u2014") << QString::fromUtf8("t«caf\u00e9 »|g9|t«\u00a0\u2014»");
    }
    void parseGapped() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(render(::parseGapped(text)), expected);
    }

    void gapNumbersIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        // Numbers come in text order with repeats kept and are not sorted; leading zeros drop.
        QTest::newRow("repeats kept, in order") << "a {2} and {3}\n\nb {2}" << QList<int>{2, 3, 2};
        QTest::newRow("none") << "no gaps {x}" << QList<int>{};
        QTest::newRow("leading zero, not sorted") << "{12} then {05}" << QList<int>{12, 5};
        QTest::newRow("Arabic-Indic digits skipped") << QString::fromUtf8("{\u0661} {1}") << QList<int>{1};
    }
    void gapNumbersIn() {
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        QCOMPARE(::gapNumbersIn(text), expected);
    }

    void countWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // A token counts as a word when it holds at least one ASCII letter or digit. So a lone
        // dash, punctuation, Cyrillic, Arabic-Indic digits and a lone é count zero, while
        // well-known, don't, 42% and naïve each count once.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("all blank") << " \n\t  \r\n" << 0;
        QTest::newRow("lone dash is no word") << QString::fromUtf8("It's a well-known fact \u2014 42%!") << 5;
        QTest::newRow("leading and trailing blanks") << "  three short words  " << 3;
        QTest::newRow("hyphen and apostrophe count once") << "e-mail don't re-use" << 3;
        QTest::newRow("punctuation only") << QString::fromUtf8("... \u2013 !? ()") << 0;
        // Separators include the no-break, em, ideographic and narrow no-break spaces, the line
        // separator and the byte-order mark, but not the zero-width space, so two words joined by
        // it count as one.
        QTest::newRow("no-break space splits") << QString::fromUtf8("one\u00a0two") << 2;
        QTest::newRow("em space and ideographic space split") << QString::fromUtf8("one\u2003two\u3000three") << 3;
        QTest::newRow("narrow no-break space splits") << QString::fromUtf8("10\u202fkm") << 2;
        QTest::newRow("line separator splits") << QString::fromUtf8("line\u2028break") << 2;
        QTest::newRow("byte-order mark splits") << QString::fromUtf8("one\ufefftwo") << 2;
        QTest::newRow("zero-width space does not split") << QString::fromUtf8("one\u200btwo") << 1;
        QTest::newRow("non-Latin letters do not count") << QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440") << 0;
        QTest::newRow("Arabic-Indic digits do not count") << QString::fromUtf8("\u0661\u0662 \u0663") << 0;
        QTest::newRow("accented word counts by its ASCII letters") << QString::fromUtf8("na\u00efve caf\u00e9 \u00e9") << 2;
        QTest::newRow("numbers are words") << "3.5% of 100" << 3;
    }
    void countWords() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(::countWords(text), expected);
    }

    void blockQuestionNumbers_data() {
        QTest::addColumn<ContentBlock>("block");
        QTest::addColumn<QList<int>>("expected");
        // Each block kind gives its numbers in stored order and never sorts them. Verdict,
        // box-match and grid blocks use item order, multi-select uses its list, and a choice block
        // gives its single number.
        QTest::newRow("verdict: statements in order")
            << ContentBlock(VerdictBlock{{"TRUE", "FALSE", "NOT GIVEN"}, {{3, "c"}, {1, "a"}}}) << QList<int>{3, 1};
        QTest::newRow("box match: items in order")
            << ContentBlock(BoxMatchBlock{std::nullopt, {{"A", "x"}}, {{11, "p"}, {10, "q"}}, false})
            << QList<int>{11, 10};
        QTest::newRow("multi-select: numbers as stored")
            << ContentBlock(MultiSelectBlock{{21, 22}, "Which TWO?", {}}) << QList<int>{21, 22};
        QTest::newRow("grid: items in order")
            << ContentBlock(GridBlock{std::nullopt, {}, {{13, "p"}, {14, "q"}}}) << QList<int>{13, 14};
        QTest::newRow("choice: its number") << ContentBlock(ChoiceBlock{7, "Why?", {}}) << QList<int>{7};
        // A table gives the gaps of its body cells row by row and left to right, so {99} in the
        // header row is not counted and the six gaps read 1 to 6.
        QTest::newRow("table: row-major, header ignored")
            << ContentBlock(TableBlock{{"Name {99}", "When", "Notes"},
                                       {{"First", "Monday", "bring {1}"},
                                        {"Second", "{2} or {3}", "{4}\n\n{5}\nand {6}"}}})
            << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("table: not sorted")
            << ContentBlock(TableBlock{{"a", "b"}, {{"r1", "{5}"}, {"r2", "{4}"}}}) << QList<int>{5, 4};
        QTest::newRow("text: its gaps") << ContentBlock(TextBlock{"{9} then {8}", TextStyleKind::bullet})
                                        << QList<int>{9, 8};
        QTest::newRow("heading text: none") << ContentBlock(TextBlock{"Notes", TextStyleKind::heading})
                                            << QList<int>{};
    }
    void blockQuestionNumbers() {
        QFETCH(ContentBlock, block);
        QFETCH(QList<int>, expected);
        QCOMPARE(::questionNumbers(block), expected);
    }

    // A group's numbers follow its blocks unsorted, but a listening part and a reading passage
    // return all their groups' numbers sorted ascending: groups giving 4,3 and 2,1 yield 1,2,3,4.
    // The rubric quotes the first and last of those sorted numbers, and groupKey joins a
    // multi-select's numbers with hyphens.
    void groupOrderAndPartOrder() {
        // Groups keep block order; parts and passages sort.
        const QuestionGroup later{"Questions 3-4", {}, {TextBlock{"{4} {3}"}}};
        const QuestionGroup earlier{"Questions 1-2", {}, {ChoiceBlock{2, "?", {}}, ChoiceBlock{1, "?", {}}}};
        QCOMPARE(later.questionNumbers(), (QList<int>{4, 3}));
        QCOMPARE(earlier.questionNumbers(), (QList<int>{2, 1}));
        const ListeningPart part{1, {later, earlier}};
        QCOMPARE(part.questionNumbers(), (QList<int>{1, 2, 3, 4}));
        ReadingPassage p;
        p.groups = {later, earlier};
        QCOMPARE(p.questionNumbers(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(p.rubric(), QStringLiteral("You should spend about 20 minutes on Questions 1-4."));
        QCOMPARE(passage(2, 14, 26).rubric(), QStringLiteral("You should spend about 20 minutes on Questions 14-26."));
        QCOMPARE((MultiSelectBlock{{21, 22}, "", {}}.groupKey()), QStringLiteral("21-22"));
        QCOMPARE((MultiSelectBlock{{1, 2, 3}, "", {}}.groupKey()), QStringLiteral("1-2-3"));
    }

    void readingTestGetters() {
        ReadingTest test;
        test.passages = {passage(1, 1, 13), passage(2, 14, 26), passage(3, 27, 40)};
        test.answerKey = keyOf(40);
        // passageFor returns a pointer into passages for the passage that holds the number, or
        // null for numbers outside every passage, such as 0 and 41. blocks() points at each block
        // in place, one per passage here.
        QCOMPARE(test.passageFor(27), &test.passages[2]);
        QCOMPARE(test.passageFor(26), &test.passages[1]);
        QCOMPARE(test.passageFor(1), &test.passages[0]);
        QCOMPARE(test.passageFor(41), nullptr);
        QCOMPARE(test.passageFor(0), nullptr);
        QCOMPARE(test.blocks().size(), std::size_t(3));
        QCOMPARE(test.blocks()[1], &test.passages[1].groups[0].blocks[0]);

        // A number in two passages belongs to the first.
        test.passages[2] = passage(3, 26, 40);
        QCOMPARE(test.passageFor(26), &test.passages[1]);

        // With 40 keyed answers the test counts as full length and has 40 questions. Dropping to
        // 39 keys changes both, so the count follows the answer key, not the passages.
        QVERIFY(test.isFullLength());
        QCOMPARE(test.questionCount(), 40);
        test.answerKey = keyOf(39);
        QVERIFY(!test.isFullLength());
        QCOMPARE(test.questionCount(), 39);
    }

    void blocksInOrder() {
        // Parts or passages, then groups, then blocks.
        auto kinds = [](const std::vector<const ContentBlock *> &blocks) {
            QList<int> out;
            for (const auto *b : blocks)
                out.append(int(b->index()));
            return out;
        };
        // The enumerators take the values 0 to 6 in this order and are compared with index(), so
        // this order must match the order in which ContentBlock numbers its kinds.
        enum { verdict, box, multi, grid, choice, table, text };
        QCOMPARE(kinds(MockFixtures::listeningTest().blocks()),
                 (QList<int>{text, text, text, table, choice, choice, multi, box, grid, text, text, text, verdict}));
        QCOMPARE(kinds(MockFixtures::readingTest().blocks()),
                 (QList<int>{verdict, choice, choice, box, multi, grid, text, text, table}));
    }

    void isAudioRemote_data() {
        QTest::addColumn<QString>("audio");
        QTest::addColumn<bool>("remote");
        // Only the http and https addresses count as remote; asset paths, resource paths starting
        // with a colon and the empty string do not.
        QTest::newRow("https address") << "https://audio.example.com/Quillet/Listening/Listening.Test.1.mp3" << true;
        QTest::newRow("http address") << "http://127.0.0.1:8080/Listening/Listening.Test.1.mp3" << true;
        QTest::newRow("asset path") << "assets/audio/listening_test_1.mp3" << false;
        QTest::newRow("resource path") << ":/audio/listening.mp3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isAudioRemote() {
        QFETCH(QString, audio);
        QFETCH(bool, remote);
        ListeningTest test;
        test.audio = audio;
        QCOMPARE(test.isAudioRemote(), remote);
    }

    void enumsPrint_data() {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        // qualifiedName prints the enum's type name and value name joined by a dot.
        QTest::newRow("listening") << qualifiedName(MockSkill::listening) << "MockSkill.listening";
        QTest::newRow("reading") << qualifiedName(MockSkill::reading) << "MockSkill.reading";
        QTest::newRow("writing") << qualifiedName(MockSkill::writing) << "MockSkill.writing";
        QTest::newRow("speaking") << qualifiedName(MockSkill::speaking) << "MockSkill.speaking";
        QTest::newRow("body") << qualifiedName(TextStyleKind::body) << "TextStyleKind.body";
        QTest::newRow("heading") << qualifiedName(TextStyleKind::heading) << "TextStyleKind.heading";
        QTest::newRow("bullet") << qualifiedName(TextStyleKind::bullet) << "TextStyleKind.bullet";
        QTest::newRow("caption") << qualifiedName(TextStyleKind::caption) << "TextStyleKind.caption";
        QTest::newRow("circle") << qualifiedName(LineMarker::circle) << "LineMarker.circle";
        QTest::newRow("triangle") << qualifiedName(LineMarker::triangle) << "LineMarker.triangle";
        QTest::newRow("square") << qualifiedName(LineMarker::square) << "LineMarker.square";
        QTest::newRow("diamond") << qualifiedName(LineMarker::diamond) << "LineMarker.diamond";
        QTest::newRow("solid") << qualifiedName(LineDash::solid) << "LineDash.solid";
        QTest::newRow("dashed") << qualifiedName(LineDash::dashed) << "LineDash.dashed";
        QTest::newRow("dotted") << qualifiedName(LineDash::dotted) << "LineDash.dotted";
        QTest::newRow("dashDot") << qualifiedName(LineDash::dashDot) << "LineDash.dashDot";
        QTest::newRow("question") << qualifiedName(SpeakingMomentKind::question) << "SpeakingMomentKind.question";
        QTest::newRow("prepare") << qualifiedName(SpeakingMomentKind::prepare) << "SpeakingMomentKind.prepare";
        QTest::newRow("longTurn") << qualifiedName(SpeakingMomentKind::longTurn) << "SpeakingMomentKind.longTurn";
    }
    void enumsPrint() {
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        QCOMPARE(printed, expected);
    }

    void writingSums() {
        // Two default tasks, with the second given 250 words, sum to 400, so a default task asks
        // for 150.
        WritingTest test;
        test.tasks = {WritingTask{}, WritingTask{}};
        test.tasks[1].number = 2;
        test.tasks[1].minWords = 250;
        QCOMPARE(test.minimumWords(), 400);
        // A pie's total is the sum of its slice values, 42.5 + 30 + 27.5 = 100, and 0 with no
        // slices; chartTitle returns the title of either chart kind.
        QCOMPARE(PieChartSpec{}.total(), 0.0);
        const PieChartSpec pie{"Household spending", {{"Rent", 42.5, 0}, {"Food", 30.0, 1}, {"Other", 27.5, 2}}};
        QCOMPARE(pie.total(), 100.0);
        QCOMPARE(chartTitle(pie), QStringLiteral("Household spending"));
        QCOMPARE(chartTitle(LineChartSpec{"Visitors", {}, {}, {}, 0, 0, {}}), QStringLiteral("Visitors"));
    }

    void speakingMoments() {
        const SpeakingPart cue = cueCardPart();
        // A cue-card part yields only preparation and long turn, with durations taken from its cue
        // card. Its three questions add no moments, and both moments carry question index 0 and a
        // pointer back to the part.
        const auto cueMoments = cue.moments();
        QCOMPARE(cueMoments.size(), std::size_t(2));
        QCOMPARE(cueMoments[0].kind, SpeakingMomentKind::prepare);
        QCOMPARE(cueMoments[0].duration, 60s);
        QCOMPARE(cueMoments[1].kind, SpeakingMomentKind::longTurn);
        QCOMPARE(cueMoments[1].duration, 120s);
        for (const auto &m : cueMoments) {
            QCOMPARE(m.questionIndex, 0);
            QCOMPARE(m.part, &cue);
        }

        const SpeakingPart five = questionPart(1, 5, 30s);
        // A question part yields one question moment per question, indexed from 0, each lasting
        // the part's answer time.
        const auto fiveMoments = five.moments();
        QCOMPARE(fiveMoments.size(), std::size_t(5));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(fiveMoments[i].kind, SpeakingMomentKind::question);
            QCOMPARE(fiveMoments[i].questionIndex, i);
            QCOMPARE(fiveMoments[i].duration, 30s);
        }

        SpeakingTest test;
        // Moments run part by part: indices 0 to 4 for part 1, 5 and 6 for the cue card, and 7 to
        // 10 for part 3, eleven in all. They point into parts, and totalTime sums their durations:
        // 150 + 180 + 180 = 510 seconds.
        test.parts = {questionPart(1, 5, 30s), cueCardPart(), questionPart(3, 4, 45s)};
        const auto all = test.moments();
        QCOMPARE(all.size(), std::size_t(11));
        QCOMPARE(all[4].part, &test.parts[0]);
        QCOMPARE(all[5].part, &test.parts[1]);
        QCOMPARE(all[5].kind, SpeakingMomentKind::prepare);
        QCOMPARE(all[7].part, &test.parts[2]);
        QCOMPARE(test.totalTime(), 5 * 30s + 180s + 4 * 45s);
        QCOMPARE(SpeakingTest{}.totalTime(), 0s);
    }

    void hardLimitFor_data() {
        QTest::addColumn<SpeakingTimings>("timings");
        QTest::addColumn<int>("moment"); // index into the test's moments
        QTest::addColumn<Seconds>("limit");
        const SpeakingTimings defaults;
        // Preparation stays at 60 seconds in both sets. With the defaults, the part-1 question
        // gains 10 seconds (30 to 40), and the long turn and part-3 question gain 20 (120 to 140,
        // 45 to 65). With custom the gains are 5 and 45 (35, 165, 90), matching the second field
        // and the third.
        const SpeakingTimings custom{0s, 5s, 45s, false};
        // Moments: 0 part-1 question (30 s), 1 prepare, 2 long turn, 3 part-3 question (45 s).
        QTest::newRow("default: part-1 question") << defaults << 0 << 40s;
        QTest::newRow("default: preparation") << defaults << 1 << 60s;
        QTest::newRow("default: long turn") << defaults << 2 << 140s;
        QTest::newRow("default: part-3 question") << defaults << 3 << 65s;
        QTest::newRow("custom: part-1 question") << custom << 0 << 35s;
        QTest::newRow("custom: preparation") << custom << 1 << 60s;
        QTest::newRow("custom: long turn") << custom << 2 << 165s;
        QTest::newRow("custom: part-3 question") << custom << 3 << 90s;
    }
    void hardLimitFor() {
        QFETCH(SpeakingTimings, timings);
        QFETCH(int, moment);
        QFETCH(Seconds, limit);
        // Every row also checks that the default timings equal {10s, 10s, 20s, true}.
        QCOMPARE(SpeakingTimings{}, (SpeakingTimings{10s, 10s, 20s, true}));
        SpeakingTest test;
        test.parts = {questionPart(1, 1, 30s), cueCardPart(), questionPart(3, 1, 45s)};
        const auto moments = test.moments();
        // One part-1 question, preparation, long turn and one part-3 question make the four
        // moments that the rows index.
        QCOMPARE(moments.size(), std::size_t(4));
        QCOMPARE(timings.hardLimitFor(moments[std::size_t(moment)]), limit);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestMockTestModels)
#include "tst_mocktest_models.moc"
