/*
 * Tests how the idiom service seeds built-in entries and how it reads and writes rows, each case
 * on a new database opened through the fixture. The helpers build built-in entries as key-to-value
 * maps and build stored rows that are written directly in a write transaction, so seeding meets
 * rows it must merge with. The cases cover a full seed and a later unchanged restart, whole-batch
 * rejection of a malformed entry, ids that are listed twice, and lookups and updates by original
 * id. The connection's running change count shows whether a call wrote anything.
 */
#include "core/base/clock.h"
#include "core/content/app_idioms.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/storage/sqlite.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

namespace {
// Sets only _id, Idiom and Meaning, so every other field is absent from the entry.
BuiltInEntry idiomEntry(int id, const QString &meaning = QStringLiteral("a meaning")) {
    return BuiltInEntry{{"_id", id}, {"Idiom", QStringLiteral("idiom %1").arg(id)}, {"Meaning", meaning}};
}

// The meaning is always "stored", so a row updated by seeding is easy to tell apart.
IdiomModel stored(std::int64_t originalId, const QString &idiom, bool favorite = false,
                  LearningStatus status = LearningStatus::none) {
    IdiomModel m;
    m.originalId = originalId;
    m.idiom = idiom;
    m.meaning = QStringLiteral("stored");
    m.isFavorite = favorite;
    m.learningStatus = status;
    m.createdAt = AppClock::now();
    return m;
}

std::vector<IdiomModel> all() { return waitTask(IdiomService::getAllIdioms()); }
// A running count kept by the database connection; two readings that are equal mean nothing was
// written between them.
std::int64_t changes() { return DatabaseService::handle().sql().totalChanges(); }
} // namespace

class TestIdiomService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppFixture::openDatabase();
    }
    void cleanup() { fx.reset(); }

    void builtInListOnEmptyDatabaseThenAgain() {
        const QDateTime pinned(QDate(2030, 1, 2), QTime(8, 30), Qt::LocalTime);
        AppClock::set([pinned] { return pinned; });
        waitTask(IdiomService::seedIdioms(appIdioms()));
        auto rows = all();
        // Row i is checked against entry i and gets id i + 1, so the listing follows entry order.
        QCOMPARE(rows.size(), 30u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const IdiomModel &r = rows[i];
            const BuiltInEntry &e = appIdioms().at(qsizetype(i));
            QCOMPARE(r.originalId, std::int64_t(i + 1));
            QCOMPARE(r.idiom, e.value("Idiom").toString());
            QCOMPARE(r.meaning, e.value("Meaning").toString());
            QCOMPARE(r.examples, e.value("Examples").toStringList());
            QCOMPARE(r.origin, std::optional<QString>(e.value("Origin").toString()));
            QCOMPARE(r.ieltsExamples.size(), std::size_t(e.value("IeltsExamples").toList().size()));
            QCOMPARE(r.relatedIdioms, e.value("RelatedIdioms").toStringList());
            QVERIFY(!r.isFavorite);
            QCOMPARE(r.learningStatus, LearningStatus::none);
            // Each creation time is the pinned moment from the first start.
            QCOMPARE(r.createdAt, pinned);
        }
        QVERIFY(rows[4].relatedIdioms.isEmpty() && rows[5].relatedIdioms.isEmpty());
        QVERIFY(rows[0].ieltsExamples[0].topic && rows[0].ieltsExamples[0].answer);

        // State set here must survive the later seeding unchanged.
        waitTask(IdiomService::toggleFavorite(3));
        waitTask(IdiomService::setLearningStatus(3, LearningStatus::learning));
        waitTask(IdiomService::setLearningStatus(7, LearningStatus::learned));
        const auto before = all();

        // A later start, a day later: the same rows come back, state and creation times kept.
        // Nothing is written, and with nothing to write the write lock is never asked for:
        // another process holding it does not hold the start up.
        AppClock::set([pinned] { return pinned.addDays(1); });
        // Restarts and reopens as a later start of the app would, with the clock a day on.
        fx->restart();
        AppFixture::openDatabase();
        SqliteDb other(DatabaseService::databasePath());
        // BEGIN IMMEDIATE makes the second connection hold the write lock. A seeding that asked
        // for the lock would have to wait on it, so this step only returns because seeding wrote
        // nothing.
        other.exec("BEGIN IMMEDIATE");
        waitTask(IdiomService::seedIdioms(appIdioms()));
        other.exec("ROLLBACK");
        // The count is read on the reopened connection, so zero means this seeding made no change.
        QCOMPARE(changes(), 0);
        QVERIFY(all() == before);
        QVERIFY(before[2].isFavorite && before[2].learningStatus == LearningStatus::learning);
    }

    // Every entry is mapped before anything is written, and the duplicate removal shares the
    // write transaction: a bad entry leaves even the duplicates in place.
    void badEntryLeavesTheTableAsItWas_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // A string, even one holding digits, is not accepted as an id.
        QTest::newRow("_id not a whole number") << "_id" << QVariant("9");
        QTest::newRow("Idiom missing") << "Idiom" << QVariant();
        QTest::newRow("Meaning not text") << "Meaning" << QVariant(3);
        // A list that has one element which is not text is rejected as a whole.
        QTest::newRow("Examples not texts") << "Examples" << QVariant(QVariantList{"fine", 2});
        QTest::newRow("RelatedIdioms not a list") << "RelatedIdioms" << QVariant(QVariantMap{{"a", "b"}});
        QTest::newRow("IeltsExamples element not a map") << "IeltsExamples" << QVariant(QVariantList{"text"});
    }
    void badEntryLeavesTheTableAsItWas() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        auto &db = DatabaseService::handle();
        // Two rows share original id 1. Seeding would fold them into one, but not when the batch
        // fails.
        std::vector<IdiomModel> rows = {stored(1, "first"), stored(1, "duplicate", true)};
        db.writeTxn([&] { db.idiomModels().putAll(rows); });
        const auto before = all();

        // The bad entry comes last, after two valid ones. The table stays as it was only because
        // every entry is mapped before the first write.
        BuiltInEntry bad = idiomEntry(9);
        bad[key] = value;
        // The TypeError raised during mapping reaches the caller through waitTask.
        QVERIFY_THROWS_EXCEPTION(TypeError, waitTask(IdiomService::seedIdioms({idiomEntry(1), idiomEntry(2), bad})));
        QVERIFY(all() == before);
    }

    void idsListedTwice() {
        auto &db = DatabaseService::handle();
        std::vector<IdiomModel> rows = {stored(1, "stored")};
        db.writeTxn([&] { db.idiomModels().putAll(rows); });

        // A stored id takes the later entry's content; a new id listed twice gives two rows,
        // folded into one by the next seeding.
        waitTask(IdiomService::seedIdioms(
            {idiomEntry(1, "earlier"), idiomEntry(2, "new"), idiomEntry(1, "later"), idiomEntry(2, "new")}));
        auto after = all();
        QCOMPARE(after.size(), 3u);
        // The existing row is updated in place: its row id does not change.
        QCOMPARE(after[0].id, rows[0].id);
        QCOMPARE(after[0].meaning, QStringLiteral("later"));
        QCOMPARE(after[1].originalId, 2);
        QCOMPARE(after[2].originalId, 2);

        // A seeding with each id listed once leaves a single row for id 2.
        waitTask(IdiomService::seedIdioms({idiomEntry(1), idiomEntry(2)}));
        after = all();
        QCOMPARE(after.size(), 2u);
        QCOMPARE(after[1].originalId, 2);

        // The later entry wins also when it matches what is stored.
        waitTask(IdiomService::seedIdioms({idiomEntry(1, "earlier"), idiomEntry(1), idiomEntry(2)}));
        QVERIFY(all() == after);
    }

    void readsAndWrites() {
        QCOMPARE(waitTask(IdiomService::countLearning()), 0);
        waitTask(IdiomService::seedIdioms({idiomEntry(1), idiomEntry(2), idiomEntry(3)}));
        QCOMPARE(waitTask(IdiomService::getByOriginalId(2))->idiom, QStringLiteral("idiom 2"));
        // An id with no row gives an empty optional rather than an error.
        QVERIFY(!waitTask(IdiomService::getByOriginalId(4)));

        waitTask(IdiomService::setLearningStatus(1, LearningStatus::learning));
        waitTask(IdiomService::setLearningStatus(2, LearningStatus::learned));
        // Learned is not learning.
        QCOMPARE(waitTask(IdiomService::countLearning()), 1);
        QCOMPARE(waitTask(IdiomService::getByOriginalId(2))->learningStatus, LearningStatus::learned);

        waitTask(IdiomService::toggleFavorite(3));
        QVERIFY(waitTask(IdiomService::getByOriginalId(3))->isFavorite);
        // A second toggle restores the earlier value.
        waitTask(IdiomService::toggleFavorite(3));
        QVERIFY(!waitTask(IdiomService::getByOriginalId(3))->isFavorite);

        // An id without a row: no error and nothing written.
        const auto rows = all();
        // Nothing has a row for id 4, so the change count and the rows must both stay the same.
        const auto written = changes();
        waitTask(IdiomService::setLearningStatus(4, LearningStatus::learning));
        waitTask(IdiomService::toggleFavorite(4));
        QCOMPARE(changes(), written);
        QVERIFY(all() == rows);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestIdiomService)
#include "tst_idioms_service.moc"
