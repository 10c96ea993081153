/*
 * Tests SentencePracticeService: queue building, grading and scheduling, progress counts, the
 * vocabulary word set, the interval table and next-day times across clock changes. Each case gets
 * a fresh AppFixture and initialized database, with the clock pinned through AppClock::set to the
 * member now. Cleanup clears the clock override and the random source. main fixes the time zone
 * before anything runs, so the local times in the tables mean the same on every machine.
 */
#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/sentences/sentence_practice_service.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/sentence_rows.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <ctime>
#include <numeric>
#include <set>

namespace {
// Parses an ISO string without an offset, which yields a local time in the zone main sets.
QDateTime at(const QString &local) { return QDateTime::fromString(local, Qt::ISODate); }

auto row = storedSentence;
void add(QList<BuiltInEntry> entries) { waitTask(DatabaseService::addSentences(std::move(entries))); }
} // namespace

class TestSentencePracticeService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QDateTime now;

    // The installed lambda reads the member on every call, so later calls only need to change now;
    // cleanup clears the override before the object goes away.
    void setNow(const QDateTime &t) {
        now = t;
        AppClock::set([this] { return now; });
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        waitTask(DatabaseService::initialize());
        setNow(at("2026-06-10T14:05:00"));
    }
    void cleanup() {
        AppClock::set({});
        SentencePracticeService::setRandom(nullptr);
        fx.reset();
    }

    // An empty database yields an empty queue for both kinds and an all-default progress value.
    void emptyDatabase() {
        QVERIFY(waitTask(SentencePracticeService::buildQueue()).empty());
        QVERIFY(waitTask(SentencePracticeService::buildQueue(true)).empty());
        QCOMPARE(waitTask(SentencePracticeService::progress()), PracticeProgress{});
    }

    // All 25 sentences are either mastered (odd ids) or archived (even ids), yet a fresh lap still
    // takes 20 distinct ones. The seeded generator makes the shuffle repeatable, and an unsorted
    // result shows the order was shuffled.
    void freshLapFallsBackToAllSentences() {
        QList<BuiltInEntry> list;
        for (int i = 1; i <= 25; ++i)
            list << sentenceEntry(i, i % 2 ? QVariantMap{{"masteredAt", now}} : QVariantMap{{"isArchived", true}});
        add(list);
        QRandomGenerator seeded(7);
        SentencePracticeService::setRandom(&seeded);
        const auto q = originalIds(waitTask(SentencePracticeService::buildQueue(true)));
        QCOMPARE(q.size(), 20u);
        QCOMPARE(std::set<std::int64_t>(q.begin(), q.end()).size(), 20u);
        QVERIFY(!std::is_sorted(q.begin(), q.end()));
    }

    // All 25 are overdue by 1 to 4 days, but the queue stops at 20 and keeps id order 1..20, not
    // due-date order.
    void dueFirstInDatabaseOrder() {
        QList<BuiltInEntry> list;
        for (int i = 1; i <= 25; ++i)
            list << sentenceEntry(i, {{"nextReviewDate", now.addDays(-(i % 4) - 1)}});
        add(list);
        const auto q = originalIds(waitTask(SentencePracticeService::buildQueue()));
        std::vector<std::int64_t> first20(20);
        std::iota(first20.begin(), first20.end(), 1);
        QCOMPARE(q, first20);
    }

    // Ids 31–35 are due and come first. Then never-scheduled rows follow, fewest reviews first: id
    // 30 has 0 reviews and id 16 has 14, which fills the queue to 20. Id 100 is scheduled later
    // and id 36 is due exactly now, so neither is taken, and dueCount is 5.
    void dueThenNeverScheduled() {
        QList<BuiltInEntry> list;
        list << sentenceEntry(100, {{"nextReviewDate", now.addDays(2)}}); // scheduled, not due: never taken
        for (int i = 1; i <= 30; ++i)
            list << sentenceEntry(i, {{"NumOfReviews", 30 - i}}); // study order: fewest reviews first
        for (int i = 31; i <= 35; ++i)
            list << sentenceEntry(i, {{"nextReviewDate", now.addSecs(-1)}, {"NumOfReviews", 0}});
        list << sentenceEntry(36, {{"nextReviewDate", now}}); // due exactly now is not due
        add(list);
        std::vector<std::int64_t> expected{31, 32, 33, 34, 35};
        for (int i = 30; i > 15; --i)
            expected.push_back(i);
        QCOMPARE(originalIds(waitTask(SentencePracticeService::buildQueue())), expected);
        QCOMPARE(waitTask(SentencePracticeService::dueCount()), 5);
    }

    // Again sets the streak to 0 and retries ten minutes later; Hard keeps streak and confidence
    // and moves to the next day. Good adds 1 to the streak and Easy adds 2; the due date uses the
    // interval for the new streak, doubled for Easy. So Easy from 0 gives streak 2 and 2 × 2 = 4
    // days, and Easy from 6 gives 2 × 120 = 240 days. In each row the new confidence is a tenth of
    // the new streak, except the mastering rows, which reach 1.0 at streak 8.
    void grading_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("streak");
        QTest::addColumn<double>("confidence");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("newStreak");
        QTest::addColumn<double>("newConfidence");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("mastered");
        QTest::newRow("again: ten-minute retry") << "2026-06-10T14:05:00" << 3 << 0.5 << int(ReviewGrade::again) << 0 << 0.5 << "2026-06-10T14:15:00" << false;
        QTest::newRow("hard after midnight: next day") << "2026-06-10T00:30:00" << 2 << 0.2 << int(ReviewGrade::hard) << 2 << 0.2 << "2026-06-11T09:00:00" << false;
        QTest::newRow("good from 0") << "2026-06-10T14:05:00" << 0 << 0.0 << int(ReviewGrade::good) << 1 << 0.1 << "2026-06-11T09:00:00" << false;
        QTest::newRow("good from 3") << "2026-06-10T14:05:00" << 3 << 0.3 << int(ReviewGrade::good) << 4 << 0.4 << "2026-06-18T09:00:00" << false;
        QTest::newRow("good from 7 masters") << "2026-06-10T14:05:00" << 7 << 0.7 << int(ReviewGrade::good) << 8 << 1.0 << "2026-10-08T09:00:00" << true;
        QTest::newRow("easy from 0") << "2026-06-10T14:05:00" << 0 << 0.0 << int(ReviewGrade::easy) << 2 << 0.2 << "2026-06-14T09:00:00" << false;
        QTest::newRow("easy from 6 masters") << "2026-06-10T14:05:00" << 6 << 0.6 << int(ReviewGrade::easy) << 8 << 1.0 << "2027-02-05T08:00:00" << true; // 240 fixed days cross the autumn change
    }
    // Every grade counts one review and stamps lastReviewed with the pinned clock.
    void grading() {
        QFETCH(QString, clock);
        QFETCH(int, streak);
        QFETCH(double, confidence);
        QFETCH(int, grade);
        QFETCH(int, newStreak);
        QFETCH(double, newConfidence);
        QFETCH(QString, due);
        QFETCH(bool, mastered);
        setNow(at(clock));
        add({sentenceEntry(1, {{"consecutiveCorrect", streak}, {"confidenceScore", confidence}})});
        waitTask(SentencePracticeService::grade(row(1), ReviewGrade(grade)));
        const SentenceModel m = row(1);
        QCOMPARE(m.numOfReviews, 1);
        QCOMPARE(*m.lastReviewed, now);
        QCOMPARE(m.consecutiveCorrect, newStreak);
        QCOMPARE(m.confidenceScore, newConfidence);
        QCOMPARE(*m.nextReviewDate, at(due));
        QCOMPARE(m.masteredAt.has_value(), mastered);
    }

    // A grade is one write: when storing it fails (a full disk, a crash), the
    // sentence keeps its count, streak, due date and mastery as they were.
    void failedGradeChangesNothing_data() {
        QTest::addColumn<int>("grade");
        for (ReviewGrade g : {ReviewGrade::again, ReviewGrade::hard, ReviewGrade::good, ReviewGrade::easy})
            QTest::addRow("%d", int(g)) << int(g);
    }
    void failedGradeChangesNothing() {
        QFETCH(int, grade);
        add({sentenceEntry(1, {{"consecutiveCorrect", 7}, {"confidenceScore", 0.7}})});
        const SentenceModel before = row(1);
        // The due date is the last field the grade changes; the row cannot take a new one.
        DatabaseService::handle().sql().exec(
            "CREATE TRIGGER no_new_date BEFORE INSERT ON SentenceModel WHEN NEW.nextReviewDate IS NOT "
            "(SELECT nextReviewDate FROM SentenceModel WHERE id = NEW.id) BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        // The failure reaches the caller as DatabaseError, and the checks below find every graded
        // field as it was.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, waitTask(SentencePracticeService::grade(before, ReviewGrade(grade))));
        const SentenceModel after = row(1);
        QCOMPARE(after.numOfReviews, before.numOfReviews);
        QCOMPARE(after.lastReviewed, before.lastReviewed);
        QCOMPARE(after.consecutiveCorrect, 7);
        QCOMPARE(after.confidenceScore, 0.7);
        QCOMPARE(after.nextReviewDate, before.nextReviewDate);
        QVERIFY(!after.masteredAt);
    }

    void gradingMissingSentenceDoesNothing() {
        SentenceModel ghost;
        ghost.originalId = 404;
        waitTask(SentencePracticeService::grade(ghost, ReviewGrade::good));
        QCOMPARE(waitTask(SentencePracticeService::_streakOf(404)), 1);
    }

    // Starts empty, then a seeded word with surrounding spaces and a capital comes back trimmed
    // and lower-cased.
    void vocabularyWordsFromDatabase() {
        QVERIFY(waitTask(SentencePracticeService::vocabWordSet()).isEmpty());
        QVariantMap word{{"_id", 1}, {"Word", " Resilient "}};
        waitTask(VocabService::seedVocab({word}));
        QCOMPARE(waitTask(SentencePracticeService::vocabWordSet()), QSet<QString>{"resilient"});
    }

    // Covers both ends: streak -1 and 0 give 1 day, the table doubles roughly from there (streak 4
    // gives 8), and it caps at 120 from streak 8 on.
    void intervals() {
        const int expected[] = {1, 1, 1, 2, 4, 8, 15, 30, 60, 120, 120};
        for (int streak = -1; streak <= 9; ++streak)
            QCOMPARE(SentencePracticeService::_intervalDays(streak), expected[streak + 1]);
    }

    // The expected times match 09:00 on today's date plus one 24-hour day. On the eve of the
    // spring change that lands at 10:00, on the eve of the autumn change at 08:00, and on an
    // ordinary day at 09:00 even from 23:59.
    void dayAfterAcrossClockChange_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("expected");
        // Europe/London: clocks go forward on 29 March 2026 and back on 25 October 2026.
        QTest::newRow("spring forward") << "2026-03-28T12:00:00" << "2026-03-29T10:00:00";
        QTest::newRow("fall back") << "2026-10-24T12:00:00" << "2026-10-25T08:00:00";
        QTest::newRow("ordinary day") << "2026-06-10T23:59:00" << "2026-06-11T09:00:00";
    }
    void dayAfterAcrossClockChange() {
        QFETCH(QString, today);
        QFETCH(QString, expected);
        setNow(at(today));
        QCOMPARE(SentencePracticeService::_dayAfter(1).toString(Qt::ISODate), expected);
    }

    // Seven sentences in different states: mastered, three confidence levels, one prior review,
    // untouched and overdue. Rows 6 and 4 are graded before progress is read, so the expected
    // counts include those grades.
    void progressBuckets() {
        add({sentenceEntry(1, {{"masteredAt", now}}), sentenceEntry(2, {{"confidenceScore", 1.0}}), sentenceEntry(3, {{"confidenceScore", 0.7}}),
             sentenceEntry(4, {{"confidenceScore", 0.5}}), sentenceEntry(5, {{"NumOfReviews", 1}}), sentenceEntry(6),
             sentenceEntry(7, {{"nextReviewDate", now.addSecs(-5)}})});
        // Only one review, graded again: learning.
        waitTask(SentencePracticeService::grade(row(6), ReviewGrade::again));
        // Again keeps confidence: still familiar.
        waitTask(SentencePracticeService::grade(row(4), ReviewGrade::again));
        const PracticeProgress p = waitTask(SentencePracticeService::progress());
        QCOMPARE(p, (PracticeProgress{7, 2, 1, 1, 2, 1, 1}));
    }
};

int main(int argc, char **argv) {
    // Fixed zone so the clock-change cases mean the same everywhere.
    qputenv("TZ", "Europe/London");
    // Makes the C library reread TZ after it is set, before the application and tests start.
    tzset();
    QCoreApplication app(argc, argv);
    endTests(runTests<TestSentencePracticeService>(argc, argv));
}
#include "tst_sentences_practice_service.moc"
