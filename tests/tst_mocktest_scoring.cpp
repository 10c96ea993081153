/*
 * Tests how objective mock-test answers are graded and banded, and how answers are stored and
 * counted. Most tests fill a TestAnswers with typed answers or multi-select toggles, then pass it
 * to ObjectiveTestService::grade or a service's grade. The call also takes an AnswerKey, a band
 * table and pointers to content blocks. The tests then check the QuestionResult list in number
 * order, correct() and the band. Other tests check the answer store's trimming and toggle rules
 * directly, the answered counts per listening part, and that the shared fixtures hold together and
 * grade to known bands.
 */
#include "core/mocktest/listening/listening_test_service.h"
#include "core/mocktest/objective_test_service.h"
#include "core/mocktest/reading/reading_test_service.h"
#include "core/mocktest/test_answers.h"
#include "support/mock_fixtures.h"
#include "support/test_main.h"

#include <QTest>

namespace {

using Blocks = std::vector<const ContentBlock *>;

// The pointers refer to the elements of the passed vector, so that vector must outlive every use
// of the result.
Blocks pointersTo(const std::vector<ContentBlock> &blocks) {
    Blocks out;
    for (const auto &b : blocks)
        out.push_back(&b);
    return out;
}

// Questions 21-22 share one "Choose TWO" block whose key letters are B and D;
// 23 is a single choice.
const std::vector<ContentBlock> &pairBlocks() {
    // Static storage keeps the blocks alive, so the pointers from pointersTo stay valid for any
    // test that calls this.
    static const std::vector<ContentBlock> blocks{
        MultiSelectBlock{{21, 22}, "Which TWO?", {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}}},
        ChoiceBlock{23, "Which one?", {{"A", "a"}, {"B", "b"}, {"C", "c"}}},
    };
    return blocks;
}
// Each number of the pair has its own key letter, but multiSelect_data shows that the group is
// graded as a whole, not letter by letter.
const AnswerKey pairKey{{21, {"B"}}, {22, {"D"}}, {23, {"C"}}};

// Scans the results one by one; qFatal aborts the run when the number is absent, so no fallback
// return is needed.
const QuestionResult &resultFor(const TestScore &score, int number) {
    for (const auto &r : score.results)
        if (r.number == number)
            return r;
    qFatal("no result for %d", number);
}

// Lists the result numbers in the order grade produced them, so tests can check both the set and
// the order.
QList<int> numbersOf(const TestScore &score) {
    QList<int> out;
    for (const auto &r : score.results)
        out.append(r.number);
    return out;
}

} // namespace

// Found by QCOMPARE through argument-dependent lookup.
char *toString(const QuestionResult &r) {
    // QCOMPARE prints this on a mismatch; QTest::toString hands back a heap copy that the test
    // library frees.
    return QTest::toString(QStringLiteral("%1: given \"%2\", accepted [%3], %4")
                               .arg(r.number)
                               .arg(r.given, r.accepted.join(", "), r.isCorrect ? "right" : "wrong"));
}

class TestMockTestScoring : public QObject {
    Q_OBJECT
private slots:
    void bandFor_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("band");
        // Each row's lowest raw score and the one below it.
        const QList<std::pair<int, double>> listening{
            {40, 9.0}, {39, 9.0}, {38, 8.5}, {37, 8.5}, {36, 8.0}, {35, 8.0}, {34, 7.5}, {32, 7.5},
            {31, 7.0}, {30, 7.0}, {29, 6.5}, {26, 6.5}, {25, 6.0}, {23, 6.0}, {22, 5.5}, {18, 5.5},
            {17, 5.0}, {16, 5.0}, {15, 4.5}, {13, 4.5}, {12, 4.0}, {10, 4.0}, {9, 3.5}, {8, 3.5},
            {7, 3.0}, {6, 3.0}, {5, 2.5}, {0, 2.5}};
        // The reading thresholds differ from the listening ones at a few rows: for example, 32 is
        // band 7.5 on the listening table but 7.0 here, because reading needs 33.
        const QList<std::pair<int, double>> reading{
            {40, 9.0}, {39, 9.0}, {38, 8.5}, {37, 8.5}, {36, 8.0}, {35, 8.0}, {34, 7.5}, {33, 7.5},
            {32, 7.0}, {30, 7.0}, {29, 6.5}, {27, 6.5}, {26, 6.0}, {23, 6.0}, {22, 5.5}, {19, 5.5},
            {18, 5.0}, {15, 5.0}, {14, 4.5}, {13, 4.5}, {12, 4.0}, {10, 4.0}, {9, 3.5}, {8, 3.5},
            {7, 3.0}, {6, 3.0}, {5, 2.5}, {0, 2.5}};
        // Row names carry the raw score, so a failing row names the boundary it tested.
        for (const auto &[raw, band] : listening)
            QTest::addRow("listening %d", raw) << true << raw << band;
        for (const auto &[raw, band] : reading)
            QTest::addRow("reading %d", raw) << false << raw << band;
    }
    void bandFor() {
        QFETCH(bool, listening);
        QFETCH(int, raw);
        QFETCH(double, band);
        // The row's flag picks which service's table is looked up.
        const BandTable table = listening ? BandTable(ListeningTestService::bandTable)
                                          : BandTable(ReadingTestService::bandTable);
        QCOMPARE(ObjectiveTestService::bandFor(raw, table), band);
    }

    // The two tables must have the same length and the same band at each index; only the minimum
    // raw score may differ.
    void bandTablesDifferInFourRows() {
        const auto &l = ListeningTestService::bandTable;
        const auto &r = ReadingTestService::bandTable;
        QList<double> differing;
        // The loop bound comes from the listening table, so the reading table must be at least as
        // long.
        for (std::size_t i = 0; i < l.size(); ++i) {
            QCOMPARE(l[i].band, r[i].band);
            if (l[i].minRaw != r[i].minRaw)
                differing.append(l[i].band);
        }
        // These are the bands whose thresholds differ: listening 32/26/18/16 against reading
        // 33/27/19/15, which match the data rows above.
        QCOMPARE(differing, (QList<double>{7.5, 6.5, 5.5, 5.0}));
        // With an empty table no row matches, so even the top raw score falls to the floor band of
        // 2.5.
        QCOMPARE(ObjectiveTestService::bandFor(40, {}), 2.5);
    }

    // Matching lower-cases first, then deletes characters such as accents, hyphens, apostrophes
    // and line breaks instead of blanking them, then collapses runs of blanks. The typed answer
    // and every accepted form are normalised the same way. For example, "café" against "caf"
    // becomes "caf" on both sides and matches. The given column keeps the trimmed text as typed.
    void typedAnswers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("correct");
        QTest::newRow("trimmed, case ignored") << "  Six " << QStringList{"six"} << "Six" << true;
        QTest::newRow("full stop dropped") << "metal." << QStringList{"metal"} << "metal." << true;
        QTest::newRow("same accent") << "café" << QStringList{"café"} << "café" << true;
        QTest::newRow("accent against none") << "café" << QStringList{"cafe"} << "café" << false;
        QTest::newRow("accented letter deleted, not replaced") << "café" << QStringList{"caf"} << "café" << true;
        QTest::newRow("hyphen deleted, not blanked") << "twenty-one" << QStringList{"twenty one"} << "twenty-one" << false;
        QTest::newRow("hyphen against joined") << "twenty-one" << QStringList{"twentyone"} << "twenty-one" << true;
        QTest::newRow("blanks collapse") << "twenty   one" << QStringList{"twenty one"} << "twenty   one" << true;
        QTest::newRow("line break deleted") << "line\nbreak" << QStringList{"line break"} << "line\nbreak" << false;
        QTest::newRow("apostrophe deleted") << "don't" << QStringList{"dont"} << "don't" << true;
        QTest::newRow("letter question") << "a" << QStringList{"A"} << "a" << true;
        QTest::newRow("verdict label") << "not  given" << QStringList{"NOT GIVEN"} << "not  given" << true;
        QTest::newRow("any accepted form") << "fourteen" << QStringList{"14", "fourteen"} << "fourteen" << true;
        QTest::newRow("digits and symbols") << "£4.50" << QStringList{"4.50"} << "£4.50" << true;
        QTest::newRow("wrong word") << "sixty" << QStringList{"six"} << "sixty" << false;
        // An all-blank answer is stored as nothing, so given is empty and the answer is wrong.
        QTest::newRow("blank answer") << "   " << QStringList{"six"} << "" << false;
        QTest::newRow("no key forms") << "six" << QStringList{} << "six" << false;
        // Lower-casing comes first: these capitals lower-case to ASCII letters.
        QTest::newRow("Kelvin sign") << QString::fromUtf8("\u212Aing") << QStringList{"king"}
                                     << QString::fromUtf8("\u212Aing") << true;
        // If deletion ran before lower-casing, the non-ASCII capital would be dropped and
        // "stanbul" would not match.
        QTest::newRow("dotted capital I") << QString::fromUtf8("\u0130stanbul") << QStringList{"Istanbul"}
                                          << QString::fromUtf8("\u0130stanbul") << true;
    }
    // No blocks are passed, so number 3 is graded as an ordinary typed answer.
    void typedAnswers() {
        QFETCH(QString, typed);
        QFETCH(QStringList, accepted);
        QFETCH(QString, given);
        QFETCH(bool, correct);
        TestAnswers answers;
        answers.setAnswer(3, typed);
        // A key entry that no block shows is still graded from the typed answers.
        const TestScore score = ObjectiveTestService::grade({{3, accepted}}, answers,
                                                            ListeningTestService::bandTable, {});
        // Only keyed numbers produce results, so exactly one is expected.
        QCOMPARE(score.results.size(), std::size_t(1));
        const QuestionResult expected{3, given, accepted, correct};
        QCOMPARE(score.results[0], expected);
    }

    // The distinct normalised picks that appear among the group's key letters are counted, and
    // that count is credited to the group's numbers in order. Picks E and D give one right letter,
    // so 21 is right and 22 is wrong, even though 22's key is D. The given text is the sorted,
    // normalised picks joined by ", ", and it is the same for both numbers.
    void multiSelect_data() {
        QTest::addColumn<QStringList>("toggles"); // letters toggled in order
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::newRow("both right, shown sorted") << QStringList{"D", "B"} << "B, D" << true << true;
        QTest::newRow("one right, one wrong") << QStringList{"B", "E"} << "B, E" << true << false;
        QTest::newRow("the first number counts whichever letter is right") << QStringList{"E", "D"} << "D, E"
                                                                           << true << false;
        QTest::newRow("one wrong pick") << QStringList{"E"} << "E" << false << false;
        QTest::newRow("lower-case picks") << QStringList{"d", "b"} << "B, D" << true << true;
        QTest::newRow("picks that normalise alike collapse") << QStringList{"b", "B"} << "B" << true << false;
        QTest::newRow("blanks around a pick") << QStringList{" D ", "B"} << "B, D" << true << true;
        QTest::newRow("nothing picked") << QStringList{} << "" << false << false;
        // With a limit of 2, the second B toggle removes the first, leaving an empty group.
        QTest::newRow("picked, then taken back") << QStringList{"B", "B"} << "" << false << false;
    }
    void multiSelect() {
        QFETCH(QStringList, toggles);
        QFETCH(QString, given);
        QFETCH(bool, first);
        QFETCH(bool, second);
        TestAnswers answers;
        for (const auto &letter : toggles)
            answers.toggleMulti("21-22", letter, 2);
        // A lower-case single-choice answer matches key C; the result keeps "c" as given.
        answers.setAnswer(23, "c");
        const auto score = ObjectiveTestService::grade(pairKey, answers, ReadingTestService::bandTable,
                                                       pointersTo(pairBlocks()));
        QCOMPARE(numbersOf(score), (QList<int>{21, 22, 23}));
        QCOMPARE(score.results[0], (QuestionResult{21, given, {"B"}, first}));
        QCOMPARE(score.results[1], (QuestionResult{22, given, {"D"}, second}));
        QCOMPARE(score.results[2], (QuestionResult{23, "c", {"C"}, true}));
        // correct() is the count of right results: the pair's credited numbers plus 23.
        QCOMPARE(score.correct(), int(first) + int(second) + 1);
    }

    void multiSelectIgnoresTypedAnswersAndUnkeyedNumbers() {
        // A typed answer under a multi-select number is not what the candidate picked.
        TestAnswers answers;
        answers.setAnswer(21, "B");
        answers.setAnswer(22, "D");
        auto score = ObjectiveTestService::grade(pairKey, answers, ReadingTestService::bandTable,
                                                 pointersTo(pairBlocks()));
        // Typed answers under 21 and 22 are ignored because those numbers belong to a multi-select
        // block, so given is empty and both are wrong.
        QCOMPARE(score.results[0], (QuestionResult{21, "", {"B"}, false}));
        QCOMPARE(score.results[1], (QuestionResult{22, "", {"D"}, false}));

        // A number that a block shows but the key lacks gets no result and adds no letter.
        const std::vector<ContentBlock> three{MultiSelectBlock{{21, 22, 24}, "Which THREE?", {}}};
        answers = {};
        // The limit of 3 lets all three letters be picked.
        for (const char *letter : {"B", "D", "A"})
            answers.toggleMulti("21-22-24", letter, 3);
        score = ObjectiveTestService::grade({{21, {"B"}}, {22, {"D"}}}, answers, ReadingTestService::bandTable,
                                            pointersTo(three));
        QCOMPARE(numbersOf(score), (QList<int>{21, 22}));
        QCOMPARE(score.correct(), 2);
        // The unkeyed pick A still appears in the given text, but it costs nothing: B and D are
        // both right, so both keyed numbers score.
        QCOMPARE(score.results[1].given, QStringLiteral("A, B, D"));
    }

    void nothingAnswered() {
        AnswerKey key;
        for (int n = 1; n <= 40; ++n)
            key[n] = {n == 21 ? "B" : n == 22 ? "D" : "answer"};
        const std::vector<ContentBlock> blocks{MultiSelectBlock{{21, 22}, "Which TWO?", {}}};
        // Both tables floor at 2.5, so an empty answer sheet must give the same outcome on either.
        for (const BandTable table : {BandTable(ListeningTestService::bandTable), BandTable(ReadingTestService::bandTable)}) {
            const auto score = ObjectiveTestService::grade(key, TestAnswers{}, table, pointersTo(blocks));
            QCOMPARE(score.results.size(), std::size_t(40));
            for (int n = 1; n <= 40; ++n) {
                const auto &r = score.results[std::size_t(n - 1)];
                QCOMPARE(r.number, n);
                QCOMPARE(r.given, QString());
                QCOMPARE(r.accepted, key[n]);
                QVERIFY(!r.isCorrect);
            }
            QCOMPARE(score.correct(), 0);
            QCOMPARE(score.band, 2.5);
        }
    }

    void answerStore() {
        TestAnswers answers;
        // Stored answers are trimmed.
        answers.setAnswer(5, "  river  ");
        QCOMPARE(answers.answerFor(5), QStringLiteral("river"));
        answers.setAnswer(5, "lake");
        QCOMPARE(answers.answerFor(5), QStringLiteral("lake"));
        // A whitespace-only answer removes the entry instead of storing it empty, so the number
        // counts as unanswered.
        answers.setAnswer(5, " \t\n ");
        QCOMPARE(answers.answerFor(5), QString());
        QVERIFY(!answers.typed().contains(5));
        QVERIFY(!answers.isAnswered(5, {}));
        answers.setAnswer(6, "C");
        QVERIFY(answers.isAnswered(6, {}));

        // Asking for a group does not create it.
        QVERIFY(answers.multiFor("21-22").empty());
        QVERIFY(answers.picks().empty());

        answers.toggleMulti("21-22", "b", 2);
        answers.toggleMulti("21-22", "D", 2);
        // Letters are stored without case normalisation, so "b" and "D" sort with capitals first.
        QCOMPARE(answers.multiFor("21-22"), (std::set<QString>{"D", "b"})); // kept as handed over
        answers.toggleMulti("21-22", "A", 2);                               // full: refused
        QCOMPARE(answers.multiFor("21-22"), (std::set<QString>{"D", "b"}));
        answers.toggleMulti("21-22", "b", 2); // picked: taken back
        QCOMPARE(answers.multiFor("21-22"), (std::set<QString>{"D"}));
        answers.toggleMulti("21-22", "D", 2);
        QVERIFY(answers.picks().contains("21-22")); // the emptied group stays
        QVERIFY(answers.multiFor("21-22").empty());
    }

    // With blocks given, a multi-select number is answered by position: k picks answer the group's
    // first k numbers, whether the picks are right or not.
    void multiSelectAnsweredByPosition() {
        const Blocks blocks = pointersTo(pairBlocks());
        TestAnswers answers;
        answers.setAnswer(22, "D"); // typed text does not answer a multi-select number
        QVERIFY(!answers.isAnswered(21, blocks));
        QVERIFY(!answers.isAnswered(22, blocks));
        answers.toggleMulti("21-22", "E", 2);
        QVERIFY(answers.isAnswered(21, blocks));
        QVERIFY(!answers.isAnswered(22, blocks));
        answers.toggleMulti("21-22", "B", 2);
        QVERIFY(answers.isAnswered(21, blocks));
        QVERIFY(answers.isAnswered(22, blocks));
        QVERIFY(!answers.isAnswered(23, blocks));
    }

    // The answers sum to 4 across the parts, so answer 99, which belongs to no part, is counted
    // nowhere. The one pick in group 8-9 answers only 8.
    void listeningProgress() {
        const ListeningTest test = MockFixtures::listeningTest();
        QCOMPARE(ListeningProgress::blocksOf(test), test.blocks());
        TestAnswers answers;
        answers.setAnswer(1, "Kowalski");
        answers.setAnswer(4, "Thursday");
        answers.toggleMulti("8-9", "B", 2);
        answers.setAnswer(17, "NO");
        answers.setAnswer(99, "not a question of any part");
        auto counts = [&] {
            QList<int> out;
            for (const auto &part : test.parts)
                out.append(ListeningProgress::answeredCountIn(answers, part, test));
            return out;
        };
        QCOMPARE(counts(), (QList<int>{2, 1, 0, 1}));
        QVERIFY(ListeningProgress::isAnsweredIn(answers, 8, test));
        QVERIFY(!ListeningProgress::isAnsweredIn(answers, 9, test));
        answers.toggleMulti("8-9", "A", 2);
        QCOMPARE(counts(), (QList<int>{2, 2, 0, 1}));
    }

    // Checks that the fixtures agree with each other before grading them: the question numbers
    // shown, in part or passage order, equal the keyed numbers in key order, and each
    // explanation's quote appears in its passage.
    void fixturesGrade() {
        // Every fixture number is shown by a block and keyed, once.
        const ListeningTest listening = MockFixtures::listeningTest();
        const ReadingTest reading = MockFixtures::readingTest();
        auto keyed = [](const AnswerKey &key) {
            QList<int> out;
            for (const auto &entry : key)
                out.append(entry.first);
            return out;
        };
        QList<int> shown;
        for (const auto &part : listening.parts)
            shown.append(part.questionNumbers());
        QCOMPARE(shown, keyed(listening.answerKey));
        shown.clear();
        for (const auto &passage : reading.passages)
            shown.append(passage.questionNumbers());
        QCOMPARE(shown, keyed(reading.answerKey));
        for (const auto &[number, explanation] : reading.explanations) {
            // passageFor returns a pointer; QVERIFY stops the test before a null one is
            // dereferenced.
            const auto *passage = reading.passageFor(number);
            QVERIFY(passage);
            QString text;
            for (const auto &p : passage->paragraphs)
                text += p.text + "\n";
            QVERIFY2(text.contains(explanation.quote), qPrintable(explanation.quote));
        }

        // All right: 18 listening answers are band 5.5, 17 reading answers 5.0.
        auto score = ListeningTestService::grade(listening, MockFixtures::rightAnswers(listening.answerKey, listening.blocks()));
        QCOMPARE(score.correct(), 18);
        QCOMPARE(score.band, 5.5);
        QCOMPARE(resultFor(score, 8).given, QStringLiteral("B, D"));

        TestAnswers answers = MockFixtures::rightAnswers(reading.answerKey, reading.blocks());
        score = ReadingTestService::grade(reading, answers);
        QCOMPARE(score.correct(), 17);
        QCOMPARE(score.band, 5.0);

        // One wrong verdict and one lost pick: 15 right is still 5.0 on the reading table.
        answers.setAnswer(2, "FALSE");
        answers.toggleMulti("9-10", "C", 2);
        answers.setAnswer(16, "conte");
        score = ReadingTestService::grade(reading, answers);
        QCOMPARE(score.correct(), 15);
        // On the reading table, 15 is the lowest raw score of band 5.0, so losing two marks from
        // 17 keeps the band.
        QCOMPARE(score.band, 5.0);
        QCOMPARE(resultFor(score, 9), (QuestionResult{9, "A", {"A"}, true}));
        QCOMPARE(resultFor(score, 10), (QuestionResult{10, "A", {"C"}, false}));
        QVERIFY(resultFor(score, 16).isCorrect);

        // The answers-only view grades no answers to get the accepted forms.
        score = ReadingTestService::grade(reading, TestAnswers{});
        QCOMPARE(score.results.size(), std::size_t(17));
        QCOMPARE(resultFor(score, 16).accepted, (QStringList{"Conté", "Conte", "Nicolas-Jacques Conté"}));
        QCOMPARE(score.band, 2.5);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestMockTestScoring)
#include "tst_mocktest_scoring.moc"
