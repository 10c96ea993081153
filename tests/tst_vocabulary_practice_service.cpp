/*
 * Drives VocabPracticeService against a real database and key-value store, opened fresh through
 * AppFixture for each test: the struggled-word list kept in settings, progress counts, queue
 * building for the spaced schedule and for each pool, and grading. The clock is replaced through
 * AppClock by a member time the tests move, and the service's random generator is seeded and
 * injected before each slot, so schedules and draws repeat. Rows are written straight into the
 * database through store(), and results are read back through the service or VocabService. main
 * pins the process time zone before the application starts, so date arithmetic across clock
 * changes gives the same results on any machine.
 */
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_practice_service.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <ctime>
#include <set>

using S = VocabPracticeService;
// Registering these enums lets QTest data columns carry them.
Q_DECLARE_METATYPE(VocabGrade)
Q_DECLARE_METATYPE(LearningStatus)
Q_DECLARE_METATYPE(VocabPool)

namespace {
// Without an offset suffix the text parses as local time, in the zone main sets.
QDateTime at(const QString &local) { return QDateTime::fromString(local, Qt::ISODate); }

// The headword defaults to "word" plus the id so rows stay distinct; createdAt is fixed so nothing
// depends on when the test runs.
VocabModel word(std::int64_t id, LearningStatus status = LearningStatus::none, std::optional<QDateTime> review = {},
                const QString &headword = QString()) {
    VocabModel m;
    m.originalId = id;
    m.word = headword.isEmpty() ? QStringLiteral("word%1").arg(id) : headword;
    m.learningStatus = status;
    m.nextReviewDate = review;
    m.createdAt = at("2026-01-01T08:00:00");
    return m;
}

// All rows go in through one write transaction on the database's vocab collection.
void store(std::vector<VocabModel> rows) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.vocabModels().putAll(rows); });
}

std::set<std::int64_t> ids(const std::vector<VocabModel> &words) {
    std::set<std::int64_t> out;
    for (const auto &w : words)
        out.insert(w.originalId);
    return out;
}

using Ids = KeyValueStore::IntList;

// Fetched from the service registry at each call, because tests reset the registry and put a new
// store in it.
KeyValueStore &kv() { return Services::get<KeyValueStore>(); }
} // namespace

class TestVocabPracticeService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QRandomGenerator rng{11};
    QDateTime now;

    // The lambda captures this and reads now at each call, so the clock follows whatever time the
    // test last set.
    void setNow(const QDateTime &t) {
        now = t;
        AppClock::set([this] { return now; });
    }
    // Registers the store opened on path as the KeyValueStore service that the struggled list is
    // read from and written to.
    void openStore(const QString &path) {
        Services::put(KeyValueStore::open(path));
    }

private slots:
    // The fixture and database come first, then the store and the clock; the generator is reseeded
    // each time so queue shuffles repeat across slots.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
        openStore(fx->root() + "/settings.json");
        setNow(at("2026-06-10T14:03:00"));
        rng.seed(11);
        S::setRandom(&rng);
    }
    // Clears the injected generator, then drops the fixture so the next init starts from a fresh
    // one.
    void cleanup() {
        S::setRandom(nullptr);
        fx.reset();
    }

    void emptyStoreHasNoStruggledWords() {
        QVERIFY(S::struggledIds().isEmpty());
        store({word(1)});
        QCOMPARE(waitTask(S::progress()).struggled, 0);
        // No database read when the set is empty: a closed database goes unnoticed.
        DatabaseService::close();
        QVERIFY(waitTask(S::struggledWords()).empty());
    }

    void storedValuesReadTolerantly() {
        // Each value is written raw and read back: an int list loses repeats but keeps first
        // positions, while a string list or a single integer reads as no ids.
        const std::pair<KeyValueStore::Value, Ids> cases[] = {
            {Ids{5, 9, 5, 2, 9}, Ids{5, 9, 2}},  // repeats dropped, first place kept
            {QStringList{"5", "9"}, Ids{}},
            {std::int64_t(5), Ids{}},
        };
        for (const auto &[stored, expected] : cases) {
            waitTask(kv().write(SettingsService::kVocabStruggledIds, stored));
            QCOMPARE(S::struggledIds(), expected);
        }
    }

    // Written into the settings file by hand or by another version: items that
    // are not whole numbers are left out, the others kept.
    void foreignItemsInTheFileAreLeftOut_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("plain") << QByteArray(R"([5, "a", 5, 9])") << Ids{5, 9};
        QTest::newRow("plain, text first") << QByteArray(R"(["a", 5, 9])") << Ids{5, 9};
        // Only 7 and 3 are whole numbers; 2.5, null and true are dropped, and the remaining order
        // is kept.
        QTest::newRow("fractions and nulls") << QByteArray(R"([2.5, 7, null, true, 3])") << Ids{7, 3};
        // The object form with kind and value reads the same as the bare list.
        QTest::newRow("full form") << QByteArray(R"({"kind": "ints", "value": [5, "a", 5, 9]})") << Ids{5, 9};
        QTest::newRow("texts only") << QByteArray(R"(["5", "9"])") << Ids{};
    }
    void foreignItemsInTheFileAreLeftOut() {
        QFETCH(QByteArray, entry);
        QFETCH(Ids, expected);
        // The file is written by hand under the name "vocab_struggled_ids", then the registry is
        // reset and a store reopened on it, so the read goes through parsing the file rather than
        // through a value already in memory.
        const QString path = fx->root() + "/by-hand.json";
        writeFile(path, "{\"vocab_struggled_ids\": " + entry + "}");
        Services::reset();
        openStore(path);
        QCOMPARE(S::struggledIds(), expected);
    }

    void setStruggledKeepsOrderAndPersists() {
        // Turning 9 off and on again moves it to the end: 5, 9, 3 becomes 5, 3 and then 5, 3, 9.
        for (auto [id, on] : std::vector<std::pair<int, bool>>{{5, true}, {9, true}, {3, true}, {9, false}, {9, true}})
            waitTask(S::setStruggled(id, on));
        QCOMPARE(S::struggledIds(), (Ids{5, 3, 9}));
        // Restarting the fixture and reopening the same settings file shows the list was saved,
        // not only held in memory.
        fx->restart();
        openStore(fx->root() + "/settings.json");
        QCOMPARE(S::struggledIds(), (Ids{5, 3, 9}));
    }

    // A store that cannot save shows every write: setStruggled would fail.
    void setStruggledWritesOnlyChanges() {
        // A plain file named "blocked" stands where the store's folder must be, so every save
        // fails and each attempted write surfaces as a failure.
        writeFile(fx->root() + "/blocked", "a file where a folder should be");
        Services::reset();
        openStore(fx->root() + "/blocked/settings.json");
        // Although the save fails, the read right after still shows 5, so the list held in memory
        // is updated either way.
        QVERIFY(failureOf(S::setStruggled(5, true)).size() > 0);  // a change is written
        QCOMPARE(S::struggledIds(), Ids{5});
        // Adding 5 again and removing 7, which was never on the list, return no failure, so
        // neither attempted a save.
        QCOMPARE(failureOf(S::setStruggled(5, true)), QString());
        QCOMPARE(failureOf(S::setStruggled(7, false)), QString());
    }

    void progressAndStruggledWords() {
        store({word(1, LearningStatus::none, {}, "alpha"), word(2, LearningStatus::none, now.addSecs(-1), "Zeta"),
               word(3, LearningStatus::learning, now.addDays(1), "Beta"), word(4, LearningStatus::learning, now, "gamma"),
               word(5, LearningStatus::learned, now.addDays(-3), "delta")});
        // Id 42 has no row, so the struggled count comes to 3 and struggledWords lists only three
        // words.
        for (int id : {2, 42, 1, 3})
            waitTask(S::setStruggled(id, true));

        const VocabProgress p = waitTask(S::progress());
        QCOMPARE(p, (VocabProgress{5, 1, 2, 2, 2, 3}));
        // Rows 2 and 5 are past their review time; row 4, due exactly now, and row 3, due
        // tomorrow, are not, giving 2.
        QCOMPARE(waitTask(S::dueCount()), 2);
        const std::pair<VocabPool, std::optional<int>> counts[] = {
            {VocabPool::smart, std::nullopt}, {VocabPool::random, std::nullopt}, {VocabPool::struggled, 3},
            {VocabPool::fresh, 2},            {VocabPool::learning, 2},          {VocabPool::learned, 1}};
        // Smart and random pools have no count of their own; the other pools match the per-status
        // tallies and the struggled count.
        for (const auto &[pool, count] : counts)
            QCOMPARE(p.countFor(pool), count);

        // By lower-case headword: "Zeta" sorts after "alpha" and "Beta".
        QStringList words;
        for (const auto &w : waitTask(S::struggledWords()))
            words << w.word;
        QCOMPARE(words, (QStringList{"alpha", "Beta", "Zeta"}));
    }

    // In the rows, due words come first, oldest first; new words take three fifths of the slots
    // left, rounded up (13 left: 8 new, 5 learning); a kind that runs short is filled by the
    // others, and learned words come last.
    void spacedQueue_data() {
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("fresh");
        QTest::addColumn<int>("learning");
        QTest::addColumn<int>("learned");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected"); // due, fresh, learning, learned in the queue
        QTest::newRow("20 due: the 15 oldest") << 20 << 20 << 20 << 0 << 15 << QList<int>{15, 0, 0, 0};
        QTest::newRow("2 due, then 8 new, then learning") << 2 << 20 << 20 << 0 << 15 << QList<int>{2, 8, 5, 0};
        QTest::newRow("nothing due: 9 new first") << 0 << 20 << 20 << 0 << 15 << QList<int>{0, 9, 6, 0};
        QTest::newRow("10 due: 3 new") << 10 << 20 << 20 << 0 << 15 << QList<int>{10, 3, 2, 0};
        QTest::newRow("14 due: at least 1 new") << 14 << 20 << 20 << 0 << 15 << QList<int>{14, 1, 0, 0};
        QTest::newRow("few new: learning fills") << 2 << 3 << 20 << 5 << 15 << QList<int>{2, 3, 10, 0};
        QTest::newRow("few learning: more new") << 0 << 20 << 2 << 5 << 15 << QList<int>{0, 13, 2, 0};
        QTest::newRow("learned last") << 1 << 2 << 3 << 20 << 15 << QList<int>{1, 2, 3, 9};
        QTest::newRow("pool smaller than count") << 1 << 1 << 1 << 1 << 15 << QList<int>{1, 1, 1, 1};
        QTest::newRow("only later words") << 0 << 0 << 0 << 0 << 15 << QList<int>{0, 0, 0, 0};
        QTest::newRow("count 0") << 3 << 3 << 3 << 3 << 0 << QList<int>{0, 0, 0, 0};
    }
    void spacedQueue() {
        QFETCH(int, due);
        QFETCH(int, fresh);
        QFETCH(int, learning);
        QFETCH(int, learned);
        QFETCH(int, count);
        QFETCH(QList<int>, expected);
        // Ids by kind: due 100+ (100 the oldest), new 200+, learning 300+, learned 400+, later 500+.
        std::vector<VocabModel> rows;
        for (int i = 0; i < due; ++i)
            rows.push_back(word(100 + i, LearningStatus(i % 3), now.addSecs(-60 * (due - i))));
        for (int i = 0; i < fresh; ++i)
            rows.push_back(word(200 + i));
        for (int i = 0; i < learning; ++i)
            rows.push_back(word(300 + i, LearningStatus::learning));
        for (int i = 0; i < learned; ++i)
            rows.push_back(word(400 + i, LearningStatus::learned));
        // Scheduled for later (or exactly now): never in a spaced queue, whatever their state.
        rows.push_back(word(500, LearningStatus::none, now.addDays(2)));
        rows.push_back(word(501, LearningStatus::learning, now));
        rows.push_back(word(502, LearningStatus::learned, now.addSecs(1)));
        store(rows);

        const auto queue = waitTask(S::buildQueue(count));
        QList<int> kinds{0, 0, 0, 0};
        for (const auto &w : queue) {
            // Ids map to kinds by hundreds, 100s to 0 through 400s to 3; a later word in the 500s
            // gives 4, which the range check rejects.
            const int kind = int(w.originalId / 100) - 1;
            QVERIFY2(kind >= 0 && kind < 4, qPrintable(QString::number(w.originalId)));
            ++kinds[kind];
        }
        QCOMPARE(kinds, expected);
        // Equal sizes of the id set and the queue mean no word appears twice.
        QCOMPARE(ids(queue).size(), queue.size());
        // The due words taken are the oldest ones.
        for (const auto &w : queue) {
            // Id 100 is the oldest, so taking the oldest n due words leaves only ids below 100 +
            // n.
            if (w.originalId < 200)
                QVERIFY(w.originalId < 100 + expected[0]);
        }
    }

    void ignoringTheScheduleTakesAnyWords() {
        std::vector<VocabModel> rows;
        // Half the rows are scheduled days ahead and statuses vary, yet with the schedule ignored
        // all ten come back.
        for (int i = 1; i <= 10; ++i)
            rows.push_back(word(i, LearningStatus(i % 3), i % 2 ? std::optional<QDateTime>(now.addDays(i)) : std::nullopt));
        store(rows);
        const auto all = waitTask(S::buildQueue(15, true));
        QCOMPARE(ids(all), (std::set<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(all.size(), 10u);
        std::vector<std::int64_t> order;
        for (const auto &w : all)
            order.push_back(w.originalId);
        // With seed 11 the ten ids do not come back in id order, showing the queue is shuffled.
        QVERIFY(!std::is_sorted(order.begin(), order.end()));
        QCOMPARE(waitTask(S::buildQueue(4, true)).size(), 4u);
        QVERIFY(waitTask(S::buildQueue(0, true)).empty());
    }

    void poolQueues_data() {
        QTest::addColumn<VocabPool>("pool");
        QTest::addColumn<Ids>("only");  // {-1}: not given
        QTest::addColumn<Ids>("expected");
        // -1 marks the filter as not given, so no filter is passed at all, unlike an empty list,
        // which filters down to nothing.
        const Ids none{-1};
        QTest::newRow("new, even when scheduled") << VocabPool::fresh << none << Ids{1, 2};
        QTest::newRow("learning") << VocabPool::learning << none << Ids{3, 4};
        QTest::newRow("learned") << VocabPool::learned << none << Ids{5};
        QTest::newRow("random") << VocabPool::random << none << Ids{1, 2, 3, 4, 5};
        QTest::newRow("struggled") << VocabPool::struggled << none << Ids{1, 3, 5};
        // The given ids narrow the struggled pool: 4 is not struggled and 99 has no row, leaving 3
        // and 5.
        QTest::newRow("struggled and given") << VocabPool::struggled << Ids{3, 4, 5, 99} << Ids{3, 5};
        QTest::newRow("struggled, none given") << VocabPool::struggled << Ids{} << Ids{};
        // Due & new is the spaced queue: the new word scheduled for later stays out.
        QTest::newRow("due & new") << VocabPool::smart << none << Ids{1, 3, 4, 5};
    }
    void poolQueues() {
        QFETCH(VocabPool, pool);
        QFETCH(Ids, only);
        QFETCH(Ids, expected);
        // Word 2 is new but scheduled days ahead, word 4 is learning and overdue, word 3 is
        // learning with no date; 5, 1 and 3 are struggled.
        store({word(1), word(2, LearningStatus::none, now.addDays(3)), word(3, LearningStatus::learning),
               word(4, LearningStatus::learning, now.addDays(-1)), word(5, LearningStatus::learned)});
        for (int id : {5, 1, 3})
            waitTask(S::setStruggled(id, true));
        std::optional<QSet<std::int64_t>> onlyIds;
        if (only != Ids{-1})
            onlyIds = QSet<std::int64_t>(only.cbegin(), only.cend());

        const auto queue = waitTask(S::buildPoolQueue(pool, 15, onlyIds));
        QCOMPARE(queue.size(), std::size_t(expected.size()));
        QCOMPARE(ids(queue), std::set<std::int64_t>(expected.cbegin(), expected.cend()));
        // A count of 1 caps the queue even when the pool holds more.
        if (expected.size() > 1)
            QCOMPARE(waitTask(S::buildPoolQueue(pool, 1, onlyIds)).size(), 1u);
    }

    // In the rows, again adds ten minutes, while hard, good and easy set 09:00 local time one,
    // three or seven days ahead; easy makes the word learned, and every other grade leaves or puts
    // it in learning.
    void grade_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<VocabGrade>("grade");
        QTest::addColumn<LearningStatus>("before");
        QTest::addColumn<QString>("review");
        QTest::addColumn<LearningStatus>("after");
        const QString t = "2026-06-10T14:03:00";
        QTest::newRow("again: ten minutes") << t << VocabGrade::again << LearningStatus::none << "2026-06-10T14:13:00"
                                            << LearningStatus::learning;
        QTest::newRow("hard: tomorrow 09:00") << t << VocabGrade::hard << LearningStatus::none << "2026-06-11T09:00:00"
                                              << LearningStatus::learning;
        QTest::newRow("good: 3 days") << t << VocabGrade::good << LearningStatus::learning << "2026-06-13T09:00:00"
                                      << LearningStatus::learning;
        QTest::newRow("easy: 7 days, learned") << t << VocabGrade::easy << LearningStatus::learning
                                               << "2026-06-17T09:00:00" << LearningStatus::learned;
        QTest::newRow("learned word graded hard") << t << VocabGrade::hard << LearningStatus::learned
                                                  << "2026-06-11T09:00:00" << LearningStatus::learning;
        QTest::newRow("again before midnight") << "2026-06-10T23:55:00" << VocabGrade::again << LearningStatus::learned
                                               << "2026-06-11T00:05:00" << LearningStatus::learning;
        // Europe/London: whole 24-hour days, so a clock change moves the hour.
        QTest::newRow("hard across spring forward") << "2026-03-28T14:03:00" << VocabGrade::hard << LearningStatus::none
                                                    << "2026-03-29T10:00:00" << LearningStatus::learning;
        QTest::newRow("good across fall back") << "2026-10-24T14:03:00" << VocabGrade::good << LearningStatus::none
                                               << "2026-10-27T08:00:00" << LearningStatus::learning;
    }
    void grade() {
        QFETCH(QString, today);
        QFETCH(VocabGrade, grade);
        QFETCH(LearningStatus, before);
        QFETCH(QString, review);
        QFETCH(LearningStatus, after);
        setNow(at(today));
        store({word(1, before, now.addDays(-2)), word(2)});
        // The passed row has no review date while the stored one is two days overdue, yet the
        // stored row is updated by its id, and row 2 stays untouched.
        waitTask(S::grade(word(1, before), grade));
        const auto rows = waitTask(VocabService::getAllVocab());
        QCOMPARE(rows[0].nextReviewDate->toString(Qt::ISODate), review);
        QCOMPARE(rows[0].learningStatus, after);
        QVERIFY(!rows[1].nextReviewDate);
        QCOMPARE(rows[1].learningStatus, LearningStatus::none);
    }

    // The review date and the status of a grade are stored together or not at all.
    void failedGradeChangesNothing() {
        store({word(1, LearningStatus::none)});
        // The trigger aborts any update that changes the status; finding the review date unchanged
        // afterwards shows both were written in one transaction that rolled back.
        DatabaseService::handle().sql().exec(
            "CREATE TRIGGER no_new_status BEFORE UPDATE ON VocabModel WHEN NEW.learningStatus IS NOT "
            "OLD.learningStatus BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, waitTask(S::grade(word(1), VocabGrade::good)));
        const auto rows = waitTask(VocabService::getAllVocab());
        QVERIFY(!rows[0].nextReviewDate);
        QCOMPARE(rows[0].learningStatus, LearningStatus::none);
    }

    void gradingAWordWithoutRowChangesNothing() {
        store({word(1)});
        // Id 7 has no row: grading returns normally, inserts nothing and leaves row 1 as it was.
        waitTask(S::grade(word(7), VocabGrade::easy));
        const auto rows = waitTask(VocabService::getAllVocab());
        QCOMPARE(rows.size(), 1u);
        QVERIFY(!rows[0].nextReviewDate);
        QCOMPARE(rows[0].learningStatus, LearningStatus::none);
    }
};

int main(int argc, char **argv) {
    // Fixed zone so the clock-change cases mean the same everywhere.
    qputenv("TZ", "Europe/London");
    // tzset makes the C library reread TZ now, before QCoreApplication and any date code run.
    tzset();
    QCoreApplication app(argc, argv);
    endTests(runTests<TestVocabPracticeService>(argc, argv));
}
#include "tst_vocabulary_practice_service.moc"
