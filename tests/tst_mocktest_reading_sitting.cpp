/*
 * Qt Test cases for the reading models without widgets, run without an application object through
 * QTEST_APPLESS_MAIN. ReadingSitting is checked for its answered counts, its submit confirmation
 * text and the clamping of the passage/question split ratio. ReadingReview is checked for its
 * title, first view, header stats, tab badges and locating a question's quote. Most cases use the
 * 17-question fixture paper, spread over passages of 5, 7 and 5 questions. The band estimate uses
 * the first 40-question mock test.
 */
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_review.h"
#include "core/mocktest/reading/reading_sitting.h"
#include "core/mocktest/reading/reading_test_service.h"
#include "support/mock_fixtures.h"

#include <QtTest>

using View = ReadingReview::View;
using BadgeTone = ReadingReview::BadgeTone;

class TstMocktestReadingSitting : public QObject {
    Q_OBJECT
    const ReadingTest fixture = MockFixtures::readingTest();

private slots:
    // The three confirmation texts, and the answered counts of the title and
    // the tabs (a multi-select number counts once the group has enough picks).
    void answeredAndSubmitMessage() {
        // A new sitting has nothing answered, so all 17 are blank.
        ReadingSitting s(std::make_shared<const ReadingTest>(fixture));
        QCOMPARE(s.submitMessage(),
                 QStringLiteral("17 of 17 questions are still blank, and there is no penalty for a wrong guess."));
        // answers() returns a reference, so assigning to it fills every answer at once.
        s.answers() = MockFixtures::rightAnswers(fixture.answerKey, s.blocks());
        QCOMPARE(s.submitMessage(), QStringLiteral("All 17 questions are answered."));
        // Clearing question 16 leaves exactly one blank, and passage 3 drops to 4 of its 5.
        s.answers().setAnswer(16, QString());
        QCOMPARE(s.submitMessage(),
                 QStringLiteral("1 of 17 questions are still blank, and there is no penalty for a wrong guess."));
        QCOMPARE(s.answeredLine(2), QStringLiteral("4 / 5 answered"));

        ReadingSitting t(std::make_shared<const ReadingTest>(fixture));
        // The multi-select block in the second group of passage 2. Its group key is what
        // toggleMulti needs.
        const QString group = std::get<MultiSelectBlock>(fixture.passages[1].groups[1].blocks[0]).groupKey();
        // One pick answers one number of the group, and a second pick answers the next. Passage 2
        // therefore reads 1, then 2 of its 7.
        t.answers().toggleMulti(group, QStringLiteral("A"), 2);
        QCOMPARE(t.answeredIn(1), 1);
        t.answers().toggleMulti(group, QStringLiteral("C"), 2);
        QCOMPARE(t.answeredIn(1), 2);
        QCOMPARE(t.answeredLine(1), QStringLiteral("2 / 7 answered"));
        // Passage 1 was never touched.
        QCOMPARE(t.answeredIn(0), 0);
    }

    // Drags stop at 20 % and 80 %; no width, no change.
    void splitRatio() {
        // draggedRatio adds the drag as a share of the width: 0.5 + 80/800 = 0.6. Large drags stop
        // at 0.2 and 0.8, and a zero width returns the start ratio unchanged.
        QCOMPARE(ReadingSitting::draggedRatio(0.5, -5000, 800), 0.2);
        QCOMPARE(ReadingSitting::draggedRatio(0.5, 5000, 800), 0.8);
        QCOMPARE(ReadingSitting::draggedRatio(0.5, 80, 800), 0.6);
        QCOMPARE(ReadingSitting::draggedRatio(0.5, 80, 0), 0.5);
        ReadingSitting s(std::make_shared<const ReadingTest>(fixture));
        // The setter applies the same bounds, so 0.95 becomes 0.8.
        s.setSplitRatio(0.95);
        QCOMPARE(s.splitRatio(), 0.8);
    }

    // 13 of 40 right: 13/40, the band with one decimal and 33 % (32.5 up).
    void fullPaperHeader() {
        const ReadingTest &paper = readingMockTests().front();
        TestAnswers all = MockFixtures::rightAnswers(paper.answerKey, paper.blocks());
        TestAnswers answers;
        // Copies the right answers in the order typed() yields them until 13 are set. Grading
        // confirms that exactly 13 count.
        for (const auto &[number, text] : all.typed())
            if (answers.typed().size() < 13)
                answers.setAnswer(number, text);
        const TestScore score = ReadingTestService::grade(paper, answers);
        QCOMPARE(score.correct(), 13);
        ReadingReview review(std::make_shared<const ReadingTest>(paper), answers, score, false);
        QCOMPARE(review.title(), QStringLiteral("Test results"));
        QCOMPARE(review.view(), View::questions);
        const auto stats = review.stats();
        QCOMPARE(stats[0], std::make_pair(QStringLiteral("13/40"), QStringLiteral("Correct")));
        // 13 of 40 is 32.5%, rounded up to 33%.
        QCOMPARE(stats[1], std::make_pair(QStringLiteral("4.5"), QStringLiteral("Estimated band")));
        QCOMPARE(stats[2], std::make_pair(QStringLiteral("33%"), QStringLiteral("Accuracy")));
        // With no questions the accuracy reads 0% rather than dividing by zero. 1 of 8 is 12.5%,
        // which rounds up to 13%.
        QCOMPARE(ReadingReview::accuracy(0, 0), QStringLiteral("0%"));
        QCOMPARE(ReadingReview::accuracy(1, 8), QStringLiteral("13%"));
    }

    // Answers only: the sheet first, each tab the passage's question count;
    // after a sitting a tab is green only when all its answers are right.
    void badgesAndLocate() {
        // An answers-only review opens on the sheet. Each badge is its passage's question count in
        // the neutral count tone.
        ReadingReview only = ReadingReview::answersOnly(std::make_shared<const ReadingTest>(fixture));
        QCOMPARE(only.title(), QStringLiteral("Answers"));
        QCOMPARE(only.view(), View::answerSheet);
        QCOMPARE(only.badge(1).text, QStringLiteral("7"));
        QCOMPARE(only.badge(1).tone, BadgeTone::count);
        // With no answers given, all 17 count as wrong or blank.
        QCOMPARE(only.stats()[1], std::make_pair(QStringLiteral("17"), QStringLiteral("Wrong or blank")));

        TestAnswers answers = MockFixtures::rightAnswers(fixture.answerKey, fixture.blocks());
        answers.setAnswer(15, QStringLiteral("stone"));
        // One wrong answer, at question 15 in passage 3, as in the result page case.
        ReadingReview review(std::make_shared<const ReadingTest>(fixture), answers, ReadingTestService::grade(fixture, answers), false);
        QCOMPARE(review.badge(0).text, QStringLiteral("5"));
        QCOMPARE(review.badge(0).tone, BadgeTone::allRight);
        QCOMPARE(review.badge(2).text, QStringLiteral("4"));
        // After grading, a badge shows how many answers in its passage are right. Its tone shows
        // whether all of them are right.
        QCOMPARE(review.badge(2).tone, BadgeTone::notAllRight);

        // Locate from passage 1 to question 13 in passage 3; another view drops the quote.
        QVERIFY(review.locate(13));
        // Locate moves to passage 3, index 2, and to the passage view, and keeps the quote for
        // question 13.
        QCOMPARE(review.index(), 2);
        QCOMPARE(review.view(), View::passage);
        QCOMPARE(*review.quote(), QStringLiteral("Local shepherds used it to mark their sheep."));
        // Changing the passage alone keeps the quote. Leaving the passage view and coming back
        // clears it.
        review.setIndex(0);
        QVERIFY(review.quote());
        review.setView(View::questions);
        review.setView(View::passage);
        QVERIFY(!review.quote());
        // No explanation, or no such question: nothing changes.
        QVERIFY(!review.locate(2));
        QVERIFY(!review.locate(99));
        // A failed locate leaves the index where setIndex put it.
        QCOMPARE(review.index(), 0);
    }
};

// No QApplication is created, so nothing here may build a widget.
QTEST_APPLESS_MAIN(TstMocktestReadingSitting)
#include "tst_mocktest_reading_sitting.moc"
