/*
 * Exercises DatabaseService end to end on a fresh database per test. AppFixture provides the
 * environment, init opens the service and cleanup drops the fixture, so each slot starts from an
 * empty table. Entries are built with mk and read back with row. Each test checks one rule of the
 * service: failing before initialize, default field values, category parsing, all-or-nothing
 * batches, study-queue and due ordering, streak and confidence updates, updates keyed by original
 * id, and the stored form of dates and absent columns. Every asynchronous call is driven to
 * completion with waitTask, which also passes the task's error on to the caller.
 */
#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "support/app_fixture.h"
#include "support/sentence_rows.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QScopeGuard>
#include <QtTest>
#include <cmath>
#include <ctime>

namespace {
// Builds a built-in entry for the given id with its Category set. The insert overwrites any
// Category already in extra, so the category comes only from the second argument.
BuiltInEntry mk(int id, const QString &category, QVariantMap extra = {}) {
    extra.insert("Category", category);
    return sentenceEntry(id, extra);
}

// Reads the stored sentence with the given original id, as row(50) after a raw insert with
// originalId 50 shows.
auto row = storedSentence;
} // namespace

class TestDatabaseService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    // The fixture is created before initialize, so the database file lands in that fixture's
    // documents folder.
    void init() {
        fx = std::make_unique<AppFixture>();
        waitTask(DatabaseService::initialize());
    }
    void cleanup() { fx.reset(); }

    // Closing first returns the service to its state before initialize, and a query must then
    // throw DatabaseError rather than return an empty list.
    void operationsBeforeInitializeFail() {
        DatabaseService::close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, waitTask(DatabaseService::getAllSentences()));
    }

    void databaseFileInDocuments() {
        QVERIFY(QFile::exists(fx->documents() + "/default.sqlite"));
        // step returns true only if sqlite_master has a row for the SentenceModel table, which
        // initialize must have created.
        auto st = DatabaseService::handle().sql().prepare("SELECT name FROM sqlite_master WHERE type='table' AND name='SentenceModel'");
        QVERIFY(st.step());
    }

    // On a fresh database every read returns an empty result rather than failing.
    void emptyCollection() {
        QVERIFY(waitTask(DatabaseService::getAllSentences()).empty());
        QVERIFY(waitTask(DatabaseService::getSentencesDueForReview()).empty());
        QVERIFY(waitTask(DatabaseService::getAllCategories()).isEmpty());
        QVERIFY(waitTask(DatabaseService::getStudyQueue()).empty());
        // An empty batch still succeeds.
        waitTask(DatabaseService::addSentences({}));
    }

    // An entry with only an id and a category gets defaults. The tag is built from the id (7 gives
    // STC.T.7), text fields are empty, counters and score are zero, flags are false and optional
    // dates are none. The createdAt window allows one millisecond before the start, and the value
    // must read back in local time.
    void recordFromMinimalEntry() {
        const QDateTime before = AppClock::now();
        waitTask(DatabaseService::addSentences({mk(7, "Speaking")}));
        const SentenceModel m = row(7);
        QVERIFY(m.id != storage::kAutoIncrement);
        QCOMPARE(m.tag, "STC.T.7");
        QVERIFY(!m.question);
        QCOMPARE(m.description, "");
        QCOMPARE(m.example, "");
        QVERIFY(m.translation.isEmpty() && m.relatedTags.isEmpty() && m.notifications.isEmpty());
        QCOMPARE(m.numOfReviews, 0);
        QCOMPARE(m.numOfPlaybacks, 0);
        QCOMPARE(m.consecutiveCorrect, 0);
        QCOMPARE(m.confidenceScore, 0.0);
        QVERIFY(!m.isFavorite && !m.isArchived && !m.isPinned);
        QVERIFY(!m.lastReviewed && !m.nextReviewDate && !m.masteredAt);
        QVERIFY(m.createdAt >= before.addMSecs(-1) && m.createdAt <= AppClock::now());
        QCOMPARE(m.createdAt.timeSpec(), Qt::LocalTime);
    }

    // Category comes from the Category key, then from a lower-case category key, and falls back to
    // General when neither is present.
    void categoryFallback_data() {
        QTest::addColumn<QVariantMap>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Category") << QVariantMap{{"Category", "Writing"}} << "Writing";
        QTest::newRow("lower-case key") << QVariantMap{{"category", "Reading"}} << "Reading";
        QTest::newRow("neither") << QVariantMap{} << "General";
    }
    void categoryFallback() {
        QFETCH(QVariantMap, keys);
        QFETCH(QString, expected);
        // A minimal valid entry; each data row's keys are added on top of it.
        BuiltInEntry e{{"_id", 1}, {"Tag", "T"}, {"English", "E"}};
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            e.insert(it.key(), it.value());
        QCOMPARE(SentenceModel::fromEntry(e).category, expected);
    }

    // Each data row is one way an entry can be invalid: a required field missing, an id of the
    // wrong type, or a date that does not parse.
    void badEntrySavesNothing_data() {
        QTest::addColumn<QVariantMap>("bad");
        QTest::newRow("missing English") << QVariantMap{{"_id", 9}, {"Tag", "T"}};
        QTest::newRow("id as text") << QVariantMap{{"_id", "9"}, {"Tag", "T"}, {"English", "E"}};
        QTest::newRow("bad createdAt") << QVariantMap{{"_id", 9}, {"Tag", "T"}, {"English", "E"}, {"createdAt", "yesterday"}};
    }
    // The batch holds a good entry before the bad one. The error must leave the table empty, so
    // the good entry is not kept either.
    void badEntrySavesNothing() {
        QFETCH(QVariantMap, bad);
        QVERIFY_THROWS_EXCEPTION(AppError, waitTask(DatabaseService::addSentences({mk(1, "A"), bad})));
        QVERIFY(waitTask(DatabaseService::getAllSentences()).empty());
    }

    // Category text is split on commas, trimmed and stripped of empty pieces, then merged without
    // duplicates and sorted. Comparison is case-sensitive, so speaking stays apart from Speaking
    // and sorts after every capitalised name. Entry 4, with stray commas and spaces, yields just
    // speaking.
    void categoriesSortedDistinct() {
        waitTask(DatabaseService::addSentences(
            {mk(1, "Writing, Speaking"), mk(2, "Speaking"), mk(3, "Reading, Listening"), mk(4, " ,, speaking , ")}));
        QCOMPARE(waitTask(DatabaseService::getAllCategories()),
                 QStringList({"Listening", "Reading", "Speaking", "Writing", "speaking"}));
        QCOMPARE(row(4).categories(), QStringList{"speaking"});
    }

    // Archived row 5 and mastered row 6 are left out. Pinned rows come first, and within each
    // group a lower NumOfReviews comes first: pinned 3 (1) before pinned 1 (3), then 4 (0) before
    // 2 (2).
    void studyQueueOrder() {
        waitTask(DatabaseService::addSentences({
            mk(1, "A", {{"isPinned", true}, {"NumOfReviews", 3}}),
            mk(2, "A", {{"NumOfReviews", 2}}),
            mk(3, "A", {{"isPinned", true}, {"NumOfReviews", 1}}),
            mk(4, "A", {{"NumOfReviews", 0}}),
            mk(5, "A", {{"isArchived", true}}),
            mk(6, "A", {{"masteredAt", AppClock::now()}}),
        }));
        QCOMPARE(originalIds(waitTask(DatabaseService::getStudyQueue())), (std::vector<std::int64_t>{3, 1, 4, 2}));
    }

    // Only rows whose date has passed are returned: 1 (a minute ago) and 4 (three days ago). Row 2
    // has no date and row 3 is tomorrow.
    void dueQuery() {
        const QDateTime now = AppClock::now();
        waitTask(DatabaseService::addSentences({
            mk(1, "A", {{"nextReviewDate", now.addSecs(-60)}}),
            mk(2, "A"),
            mk(3, "A", {{"nextReviewDate", now.addDays(1)}}),
            mk(4, "A", {{"nextReviewDate", now.addDays(-3)}}),
        }));
        QCOMPARE(originalIds(waitTask(DatabaseService::getSentencesDueForReview())), (std::vector<std::int64_t>{1, 4}));

        // The raw filter alone also matches rows without a date; due exactly now does not match.
        auto &c = DatabaseService::handle().sentenceModels();
        // The bound here is now minus 60 seconds, so row 1 lies exactly on it and is left out,
        // while row 2, which has no date, matches.
        QCOMPARE(originalIds(SentenceQuery(c).nextReviewDateLessThan(now.addSecs(-60)).findAll()), (std::vector<std::int64_t>{2, 4}));
    }

    // Incrementing raises the streak by one and recomputes the score from it: 4 becomes 5 with
    // score 0.5, and 12 becomes 13 with score 1.0. A reset zeroes the streak but keeps the old
    // score of 0.6. Marking as mastered then sets the score to 1.0 and stamps masteredAt.
    void streakAndConfidence() {
        waitTask(DatabaseService::addSentences({mk(1, "A", {{"consecutiveCorrect", 4}}),
                                                      mk(2, "A", {{"consecutiveCorrect", 12}}),
                                                      mk(3, "A", {{"consecutiveCorrect", 6}, {"confidenceScore", 0.6}})}));
        waitTask(DatabaseService::incrementConsecutiveCorrect(1));
        waitTask(DatabaseService::incrementConsecutiveCorrect(2));
        waitTask(DatabaseService::resetConsecutiveCorrect(3));
        QCOMPARE(row(1).consecutiveCorrect, 5);
        QCOMPARE(row(1).confidenceScore, 0.5);
        QCOMPARE(row(2).consecutiveCorrect, 13);
        QCOMPARE(row(2).confidenceScore, 1.0);
        QCOMPARE(row(3).consecutiveCorrect, 0);
        QCOMPARE(row(3).confidenceScore, 0.6);
        waitTask(DatabaseService::markAsMastered(3));
        QCOMPARE(row(3).confidenceScore, 1.0);
        QVERIFY(row(3).masteredAt);
    }

    // Every update is addressed by the entry's original id, not the database key. The copy of row
    // 2 taken first lets the end of the test show that changes to row 1 leave row 2 alone.
    void updatesByOriginalId() {
        waitTask(DatabaseService::addSentences({mk(1, "A"), mk(2, "B")}));
        const SentenceModel before = row(2);
        waitTask(DatabaseService::toggleFavorite(1));
        QVERIFY(row(1).isFavorite);
        // Toggling twice returns the flag to false.
        waitTask(DatabaseService::toggleFavorite(1));
        QVERIFY(!row(1).isFavorite);
        waitTask(DatabaseService::incrementPlaybacks(1));
        // incrementReviews bumps its counter and also sets lastReviewed.
        waitTask(DatabaseService::incrementReviews(1));
        QCOMPARE(row(1).numOfPlaybacks, 1);
        QCOMPARE(row(1).numOfReviews, 1);
        QVERIFY(row(1).lastReviewed);
        const QDateTime due = AppClock::now().addDays(2);
        waitTask(DatabaseService::updateNextReviewDate(1, due));
        // Compared as milliseconds since the epoch, so the check holds whatever zone the value
        // reads back in.
        QCOMPARE(row(1).nextReviewDate->toMSecsSinceEpoch(), due.toMSecsSinceEpoch());

        // An unknown id changes nothing and does not fail.
        const auto changes = DatabaseService::handle().sql().totalChanges();
        waitTask(DatabaseService::incrementPlaybacks(999));
        QCOMPARE(DatabaseService::handle().sql().totalChanges(), changes);
        QVERIFY(!waitTask(DatabaseService::getSentenceByOriginalId(999)));
        // Other rows keep every field.
        const SentenceModel after = row(2);
        QCOMPARE(after.numOfPlaybacks, before.numOfPlaybacks);
        QCOMPARE(after.createdAt, before.createdAt);
    }

    // Stored dates are the UTC instant in microseconds; they read back in local time.
    void datesStoreTheInstantAndReadBackLocal() {
        // The zone is switched through TZ and tzset so that local-time conversion uses a fixed
        // offset. The scope guard restores the previous value, or removes TZ if it was unset, even
        // when a check returns early.
        const QByteArray oldTz = qgetenv("TZ");
        qputenv("TZ", "QLT-3:30"); // a fixed zone 3 h 30 min east of UTC
        tzset();
        const auto restore = qScopeGuard([oldTz] {
            if (oldTz.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", oldTz);
            tzset();
        });
        const QDateTime due(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
        // A createdAt given as ISO text with a Z suffix is taken as a UTC instant.
        waitTask(DatabaseService::addSentences({mk(1, "A", {{"nextReviewDate", due}, {"createdAt", "2024-03-01T08:15:00Z"}})}));
        auto st = DatabaseService::handle().sql().prepare("SELECT nextReviewDate, createdAt FROM SentenceModel");
        QVERIFY(st.step());
        const std::int64_t dueMicros = st.int64(0);
        const std::int64_t createdMicros = st.int64(1);
        const SentenceModel m = row(1);
        // 12:00 UTC is stored as 1709294400000000 microseconds. The createdAt of 08:15Z is 3 h 45
        // min (13500 s) earlier, giving 1709280900000000. Read back in the +3:30 zone, the due
        // time shows 12:00 plus 3:30, which is 15:30.
        QCOMPARE(dueMicros, 1709294400000000LL);
        QCOMPARE(createdMicros, 1709280900000000LL);
        QCOMPARE(m.nextReviewDate->timeSpec(), Qt::LocalTime);
        QCOMPARE(m.nextReviewDate->toMSecsSinceEpoch(), due.toMSecsSinceEpoch());
        QCOMPARE(m.createdAt.timeSpec(), Qt::LocalTime);
        // The read-back createdAt equals the stored microseconds divided by 1000, so no offset is
        // added on the way in or out.
        QCOMPARE(m.createdAt.toMSecsSinceEpoch(), createdMicros / 1000);
        QCOMPARE(m.nextReviewDate->time(), QTime(15, 30));
    }

    void storedFormAndAbsentColumns() {
        waitTask(DatabaseService::addSentences({mk(1, "A")}));
        auto &sql = DatabaseService::handle().sql();
        // Reads raw columns to check the stored form: a none date holds kNoneMarker, an absent
        // question is NULL, and tagIndex holds the tag text.
        auto st = sql.prepare("SELECT isFavorite, nextReviewDate, question, tagIndex FROM SentenceModel");
        QVERIFY(st.step());
        QCOMPARE(st.int64(0), 1);                 // false is stored as 1
        QCOMPARE(st.int64(1), storage::kNoneMarker); // none date
        QVERIFY(st.isNull(2));
        QCOMPARE(st.text(3), "STC.T.1");
        // A row written before some properties existed reads back by the storage rules.
        sql.exec("INSERT INTO SentenceModel (originalId, tag, english) VALUES (50, 'X', 'Old row')");
        // Each field read from a NULL column follows its own rule: an empty list, a NaN score,
        // createdAt at the epoch in local time, the smallest int64 for the playback count, an
        // empty description and no userNotes. The collection does not know property id 27, so that
        // lookup throws.
        const SentenceModel old = row(50);
        QVERIFY(old.notifications.isEmpty());
        QVERIFY(std::isnan(old.confidenceScore));
        QCOMPARE(old.createdAt.toMSecsSinceEpoch(), 0);
        QCOMPARE(old.createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(old.numOfPlaybacks, std::numeric_limits<std::int64_t>::min());
        QCOMPARE(old.description, "");
        QVERIFY(!old.userNotes);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, DatabaseService::handle().sentenceModels().property(old.id, 27));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestDatabaseService)
#include "tst_models_database_service.moc"
