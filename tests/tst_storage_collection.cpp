// Reads of a collection: a read of a database that nothing has changed since
// is answered from memory, and every kind of change shows in the next read.
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "support/app_fixture.h"
#include "support/idiom_rows.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <ctime>
#include <limits>

namespace {
std::vector<IdiomModel> readIdioms() { return waitTask(IdiomService::getAllIdioms()); }

Collection<IdiomModel> &idioms() { return DatabaseService::handle().idiomModels(); }

// The idioms as a connection of their own reads them, without any memory of earlier reads.
std::vector<IdiomModel> freshlyRead() {
    Database other(DatabaseService::databasePath());
    return IdiomQuery(other.idiomModels()).sortByOriginalId().findAll();
}

// Puts TZ back as it was when it goes.
class ZoneGuard {
public:
    ZoneGuard() : m_tz(qgetenv("TZ")) {}
    ~ZoneGuard() {
        if (m_tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_tz);
        tzset();
    }
    ZoneGuard(const ZoneGuard &) = delete;
    ZoneGuard &operator=(const ZoneGuard &) = delete;

private:
    QByteArray m_tz;
};

// Three idioms, one with an IELTS example and an origin.
void storeThree() {
    auto rows = std::vector<IdiomModel>{idiomRow(1), idiomRow(2, "break the ice"), idiomRow(3)};
    rows[1].origin = QStringLiteral("Ships broke the ice for others to follow.");
    rows[1].ieltsExamples = {IeltsExample{QStringLiteral("People"), QStringLiteral("How do you meet people?"),
                                          QStringLiteral("A joke helps to break the ice.")}};
    storeIdioms(rows);
}
} // namespace

class TestCollection : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->openDatabase();
        storeThree();
    }
    void cleanup() { fx.reset(); }

    void aSecondReadOfAnUnchangedDatabaseRunsNoSql() {
        const auto first = readIdioms();
        const auto reads = idioms().sqlReads();
        QCOMPARE(readIdioms(), first);
        QCOMPARE(idioms().sqlReads(), reads);
        QCOMPARE(first, freshlyRead());
    }

    // Whoever writes, the next read shows it, and what it shows is what a
    // connection with no memory of earlier reads gives.
    void everyChangeShowsInTheNextRead_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("the app") << "app";
        QTest::newRow("SQL on the app's connection") << "sql";
        QTest::newRow("another connection") << "other";
    }
    void everyChangeShowsInTheNextRead() {
        QFETCH(QString, writer);
        QCOMPARE(readIdioms()[1].isFavorite, false);
        const auto reads = idioms().sqlReads();
        const QString update = QStringLiteral("UPDATE IdiomModel SET isFavorite = 2, meaning = 'changed' WHERE originalId = 2");
        if (writer == "app") {
            auto row = storedIdiom(2);
            row.isFavorite = true;
            row.meaning = QStringLiteral("changed");
            storeIdioms({row});
        } else if (writer == "sql") {
            DatabaseService::handle().sql().exec(update);
        } else {
            SqliteDb other(DatabaseService::databasePath());
            other.exec(update);
        }
        const auto after = readIdioms();
        QVERIFY(idioms().sqlReads() > reads);
        QCOMPARE(after[1].isFavorite, true);
        QCOMPARE(after[1].meaning, "changed");
        QCOMPARE(after, freshlyRead());
    }

    // A row is the same only when every stored byte is: one letter of a text
    // changed in place, or a date moved, shows in the next read.
    void aChangeOfTheSameSizeShows() {
        const auto before = readIdioms();
        auto row = storedIdiom(2);
        QVERIFY(!row.meaning.isEmpty());
        row.meaning[row.meaning.size() - 1] = row.meaning.endsWith(u'x') ? u'y' : u'x';
        row.createdAt = row.createdAt.addSecs(1);
        storeIdioms({row});
        const auto after = readIdioms();
        QCOMPARE(after[1].meaning, row.meaning);
        QCOMPARE(after[1].createdAt, row.createdAt);
        QCOMPARE(after[1].meaning.size(), before[1].meaning.size());
        QCOMPARE(after, freshlyRead());
    }

    // A whole read made of rows decoded a slice at a time is that read (in
    // its order, not the keys') and is kept as it; a change after the first
    // slice, even one the slices saw, means reading it whole.
    void aWholeReadIsMadeOfDecodedSlices() {
        storeIdioms({idiomRow(0)});
        auto decodeAll = [] {
            std::optional<std::int64_t> last = std::numeric_limits<std::int64_t>::min();
            while ((last = idioms().decodeAfter(*last, 2))) {
            }
        };
        auto since = idioms().readState();
        decodeAll();
        const auto made = IdiomQuery(idioms()).sortByOriginalId().findAllDecoded(since);
        QVERIFY(made);
        QCOMPARE(*made, freshlyRead());
        QCOMPARE(made->front().originalId, 0);
        const auto reads = idioms().sqlReads();
        QCOMPARE(readIdioms(), *made);
        QCOMPARE(idioms().sqlReads(), reads);

        since = idioms().readState();
        storeIdioms({idiomRow(5)});
        decodeAll();
        QVERIFY(!IdiomQuery(idioms()).sortByOriginalId().findAllDecoded(since));
        QVERIFY(!IdiomQuery(idioms()).originalIdEqualTo(1).findAllDecoded(idioms().readState()));
    }

    void rowsAddedAndDeletedShow() {
        readIdioms();
        storeIdioms({idiomRow(4)});
        idioms().remove(storedIdiom(1).id);
        const auto after = readIdioms();
        QCOMPARE(after.size(), 3u);
        QCOMPARE(after.front().originalId, 2);
        QCOMPARE(after.back().originalId, 4);
        QCOMPARE(after, freshlyRead());
    }

    // A read inside a transaction that is then rolled back is not kept.
    void readsOfRolledBackWritesAreNotKept() {
        auto &db = DatabaseService::handle();
        try {
            db.writeTxn([&] {
                auto row = storedIdiom(3);
                row.meaning = QStringLiteral("never saved");
                db.idiomModels().put(row);
                QCOMPARE(readIdioms()[2].meaning, "never saved");
                throw AppError(QStringLiteral("rolled back"));
            });
        } catch (const AppError &) {
        }
        QCOMPARE(readIdioms()[2].meaning, "meaning 3");
        QCOMPARE(readIdioms(), freshlyRead());
    }

    // Stored instants read back in the local time of the moment of reading.
    void datesFollowTheLocalZone() {
        const ZoneGuard zone;
        // A local time is a wall-clock time: its instant and offset are taken
        // while its zone is the current one.
        qputenv("TZ", "UTC0");
        tzset();
        const QDateTime utc = readIdioms()[0].createdAt;
        const qint64 utcInstant = utc.toMSecsSinceEpoch();
        QCOMPARE(utc.offsetFromUtc(), 0);
        qputenv("TZ", "QLT-3:30"); // 3 h 30 min east of UTC
        tzset();
        const QDateTime east = readIdioms()[0].createdAt;
        QCOMPARE(east.toMSecsSinceEpoch(), utcInstant);
        QCOMPARE(east.offsetFromUtc(), 3 * 3600 + 30 * 60);
    }

    // Instants either side of a change to summer time, read in one read
    // (whose dates are converted once per instant), keep their own offsets.
    void datesEitherSideOfASummerTimeChange() {
        const ZoneGuard zone;
        // Summer time (one hour ahead) from the last Sunday of March, 01:00 UTC.
        qputenv("TZ", "QST0QDT,M3.5.0/1,M10.5.0/2");
        tzset();
        const qint64 change = QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        std::vector<IdiomModel> rows;
        for (const qint64 at : {change - 1, change - 1, change, change + 1}) {
            rows.push_back(idiomRow(10 + std::int64_t(rows.size())));
            rows.back().createdAt = QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime);
        }
        storeIdioms(rows);
        const auto read = readIdioms();
        QCOMPARE(read.size(), 7u);
        const int offsets[] = {0, 0, 3600, 3600};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(read[3 + i].createdAt.toMSecsSinceEpoch(), rows[i].createdAt.toMSecsSinceEpoch());
            QCOMPARE(read[3 + i].createdAt.offsetFromUtc(), offsets[i]);
        }
    }
};

QUILLET_GUILESS_TEST_MAIN(TestCollection)
#include "tst_storage_collection.moc"
