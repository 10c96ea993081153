// The database file on disk: damaged files, set-aside copies, tables of an
// older version, transactions, and what a failed write says.
#include "core/content/app_sentences.h"
#include "core/models/database_service.h"
#include "core/storage/key_value_store.h"
#include "core/storage/sqlite.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// A database with every built-in sentence, closed as the app leaves it.
void writeSeeded(const QString &path) {
    // The file is closed when db leaves scope at the end of this function, which is what leaves it
    // as the app leaves it.
    Database db(path);
    std::vector<SentenceModel> rows;
    for (const auto &e : appSentences())
        rows.push_back(SentenceModel::fromEntry(e));
    // All rows are written in one transaction.
    db.writeTxn([&] { db.sentenceModels().putAll(rows); });
}

QByteArray garbage(int size) {
    // Starts as zeros; every byte is overwritten below.
    QByteArray bytes(size, '\0');
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    QRandomGenerator rng(7);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

// The database file and its companions as they are on disk.
QMap<QString, QByteArray> filesOf(const QString &path) {
    QMap<QString, QByteArray> out;
    // The empty suffix is the main file; -wal and -shm are SQLite's write-ahead log and
    // shared-memory files. A missing file is left out of the map, so its keys show which files
    // exist.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + suffix))
            out.insert(suffix, readFile(path + suffix));
    return out;
}

std::int64_t count(SqliteDb &db, const QString &table) {
    // The table name is quoted in the SQL; COUNT(*) returns a single row, so one step reaches it.
    auto st = db.prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    st.step();
    return st.int64(0);
}

// Owner read and execute only: a folder stays listable but takes no new files, and a file cannot
// be opened for writing.
void makeReadOnly(const QString &path) { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner); }
void makeWritable(const QString &path) {
    // Gives write back so the fixture can delete the files when it goes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
} // namespace

class TestDatabaseFile : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Every test uses this one file in the fixture's documents folder, the one the database
    // service's errors are expected to name.
    QString path() const { return fx->documents() + "/default.sqlite"; }

private slots:
    // A new fixture per test, so each starts with no database file.
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() {
        // Done before the reset, as a test that failed or skipped may have left the folder
        // read-only, and its files could not be removed.
        makeWritable(fx->documents());
        fx.reset();
    }

    void damagedFileIsRecognisedAndLeftAsItIs_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("random bytes") << "garbage";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("malformed schema") << "schema";
        QTest::newRow("table without its key") << "nokey";
    }
    void damagedFileIsRecognisedAndLeftAsItIs() {
        QFETCH(QString, damage);
        // Random bytes in both the main file and the log, with no valid header to recognise.
        if (damage == "garbage") {
            QVERIFY(writeFile(path(), garbage(20000)));
            QVERIFY(writeFile(path() + "-wal", garbage(3000)));
        } else if (damage == "truncated") {
            // A valid database cut to half its size.
            writeSeeded(path());
            QFile file(path());
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == "schema") {
            writeSeeded(path());
            SqliteDb raw(path());
            // writable_schema lets the stored CREATE statement be overwritten with an unfinished
            // one, so the schema no longer parses.
            raw.exec("PRAGMA writable_schema=ON");
            raw.exec("UPDATE sqlite_master SET sql = 'CREATE TABLE \"SentenceModel\" (' WHERE name = 'SentenceModel'");
        } else {
            // A table of the right name with only a text column and no key.
            SqliteDb raw(path());
            raw.exec("CREATE TABLE \"SentenceModel\" (english TEXT)");
        }
        // Taken before the open, so any repair, deletion or new companion file made by the failed
        // open shows in the comparison.
        const auto before = filesOf(path());
        try {
            // waitTask blocks until the task ends and rethrows its error.
            waitTask(DatabaseService::initialize());
            QFAIL("a damaged database opened");
        } catch (const DamagedDatabaseError &e) {
            QCOMPARE(e.path(), path());
            // The message must name both the file and the reason for the damage.
            QVERIFY2(e.message().contains(path()) && e.message().contains(e.reason()), qPrintable(e.message()));
        }
        // Keys first, so an added or missing companion file is reported apart from changed bytes.
        QCOMPARE(filesOf(path()).keys(), before.keys());
        QCOMPARE(filesOf(path()), before);
    }

    void setAsideKeepsEveryFile() {
        // Damage in all three files, to show that each is set aside together with the main file.
        const QMap<QString, QByteArray> damaged{{"", garbage(9000)}, {"-wal", garbage(500)}, {"-shm", garbage(300)}};
        for (auto it = damaged.cbegin(); it != damaged.cend(); ++it)
            QVERIFY(writeFile(path() + it.key(), it.value()));
        QVERIFY_THROWS_EXCEPTION(DamagedDatabaseError, waitTask(DatabaseService::initialize()));
        // setAside moves the files to a new base name beginning with the path and .broken-,
        // keeping each suffix, and returns that base.
        const QString kept = DatabaseService::setAside(path());
        QVERIFY(kept.startsWith(path() + ".broken-"));
        QCOMPARE(filesOf(kept), damaged);
        // Nothing is left at the original path, so the next open starts fresh.
        QVERIFY(filesOf(path()).isEmpty());

        // The next damaged file of the same second gets a name of its own.
        QVERIFY(writeFile(path(), garbage(100)));
        // Named within the same second as the first, yet must not overwrite it.
        const QString second = DatabaseService::setAside(path());
        QVERIFY(second != kept && second.startsWith(path() + ".broken-"));
        QCOMPARE(filesOf(kept), damaged);

        // With the damaged files gone, initialize creates a new, empty database.
        waitTask(DatabaseService::initialize());
        QCOMPARE(count(DatabaseService::handle().sql(), "SentenceModel"), 0);
    }

    // Columns added by later versions: an older file gains them, and its rows read back by the storage rules.
    void olderTableGainsNewColumns() {
        {
            // Scoped so the raw connection closes before Database opens the file.
            SqliteDb raw(path());
            // Only three columns; the rest are added when Database opens it.
            raw.exec("CREATE TABLE \"SentenceModel\" (id INTEGER PRIMARY KEY AUTOINCREMENT, originalId INTEGER, english TEXT)");
            raw.exec("INSERT INTO \"SentenceModel\" (originalId, english) VALUES (7, 'Kept text')");
        }
        Database db(path());
        const auto rows = db.sentenceModels().all();
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].originalId, 7);
        QCOMPARE(rows[0].english, "Kept text");
        // Added columns read back as empty text and false.
        QCOMPARE(rows[0].tag, "");
        QVERIFY(!rows[0].isFavorite);
        QVERIFY(db.sql().columns("SentenceModel").contains("isFavorite"));
    }

    // Opening a database that is current reads only: it opens while another process holds the write lock.
    void currentDatabaseOpensWithoutTheWriteLock() {
        { Database first(path()); }
        SqliteDb other(path());
        // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK.
        other.exec("BEGIN IMMEDIATE");
        // If opening needed to write, this would wait on the lock or fail.
        Database again(path());
        QCOMPARE(again.sentenceModels().count(), 0);
        other.exec("ROLLBACK");
    }

    // A writeTxn inside another is part of it: a failure caught inside undoes only the inner part.
    void nestedWriteTransactions() {
        Database db(path());
        auto rows = std::vector<SentenceModel>{SentenceModel::fromEntry(appSentences().at(0)),
                                               SentenceModel::fromEntry(appSentences().at(1))};
        // The inner failure is caught inside the outer call, so the outer transaction still
        // commits rows[0].
        db.writeTxn([&] {
            db.sentenceModels().put(rows[0]);
            try {
                db.writeTxn([&] {
                    db.sentenceModels().put(rows[1]);
                    throw AppError("inner failure");
                });
            } catch (const AppError &) {
            }
        });
        // Only rows[0] was kept: the inner put was undone.
        QCOMPARE(db.sentenceModels().count(), 1);
        // Here the inner call ends without error, but the outer throw undoes its put along with
        // the outer part.
        QVERIFY_THROWS_EXCEPTION(AppError, db.writeTxn([&] {
            db.writeTxn([&] { db.sentenceModels().put(rows[1]); });
            throw AppError("outer failure");
        }));
        QCOMPARE(db.sentenceModels().count(), 1);
        // No transaction is left open after a throw out of the outermost call.
        QVERIFY(!db.sql().inTransaction());
    }

    // What a write says when the file or the folder cannot be written.
    void failedWritesNameTheCause_data() {
        QTest::addColumn<QString>("protect");
        QTest::addColumn<QString>("expected");
        // %1 and %2 are filled in below with the file and the folder.
        QTest::newRow("read-only file") << "file" << "The database %1 is read-only";
        QTest::newRow("read-only folder") << "folder" << "The folder %2 cannot be written to";
    }
    void failedWritesNameTheCause() {
        QFETCH(QString, protect);
        QFETCH(QString, expected);
        expected.replace("%1", path()).replace("%2", fx->documents());
        writeSeeded(path());
        makeReadOnly(protect == "file" ? path() : fx->documents());
        QFile probe(path());
        // The file case tries to open the file for writing; the folder case asks
        // child::canWriteIn.
        const bool stillWritable = protect == "file" ? probe.open(QIODevice::ReadWrite) : child::canWriteIn(fx->documents());
        probe.close();
        // Skipped rather than failed when the protection cannot take effect.
        if (stillWritable)
            QSKIP("Root without a way to drop its privileges writes anywhere");
        waitTask(DatabaseService::initialize());
        // The service opens, but in read-only mode, and the write below must fail.
        QVERIFY(DatabaseService::readOnly());
        try {
            auto &db = DatabaseService::handle();
            auto row = SentenceModel::fromEntry(appSentences().at(0));
            db.writeTxn([&] { db.sentenceModels().put(row); });
            QFAIL("the write went through");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().startsWith(expected), qPrintable(e.message()));
            // The raw SQLite wording must not reach the user in place of the named cause.
            QVERIFY2(!e.message().contains("attempt to write"), qPrintable(e.message()));
        }
        // Only the file is restored here; cleanup restores the documents folder.
        if (protect == "file")
            makeWritable(path());
    }

    // No database yet and a folder that cannot take one: the open says why.
    void newDatabaseInAWriteProtectedFolderNamesIt() {
        // No file exists yet, so initialize would have to create one.
        makeReadOnly(fx->documents());
        if (child::canWriteIn(fx->documents()))
            QSKIP("Root without a way to drop its privileges writes anywhere");
        try {
            waitTask(DatabaseService::initialize());
            QFAIL("a database was created");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("The folder %1 cannot be written to").arg(fx->documents())),
                     qPrintable(e.message()));
        }
    }

    // A write-protected folder has no room for the -wal and -shm files that
    // reading a WAL database needs: the database opens for reading only, with
    // everything it holds, and nothing is created beside it.
    void writeProtectedFolderOpensForReading_data() {
        QTest::addColumn<bool>("fileToo");
        QTest::newRow("folder") << false;
        QTest::newRow("folder and file") << true;
    }
    void writeProtectedFolderOpensForReading() {
        QFETCH(bool, fileToo);
        writeSeeded(path());
        // writeSeeded leaves no -wal beside the file, so any companion file made by the open would
        // show below.
        QVERIFY(!QFileInfo::exists(path() + "-wal"));
        if (fileToo)
            makeReadOnly(path());
        makeReadOnly(fx->documents());
        if (child::canWriteIn(fx->documents()))
            QSKIP("Root without a way to drop its privileges writes anywhere");
        waitTask(DatabaseService::initialize());
        QVERIFY(DatabaseService::readOnly());
        QCOMPARE(waitTask(DatabaseService::getAllSentences()).size(), size_t(appSentences().size()));
        // Only the main file: opening for reading created no -wal or -shm.
        QCOMPARE(QDir(fx->documents()).entryList(QDir::Files), QStringList{"default.sqlite"});
        try {
            waitTask(DatabaseService::toggleFavorite(1));
            QFAIL("the write went through");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("The folder %1 cannot be written to").arg(fx->documents())),
                     qPrintable(e.message()));
        }
        // The rejected toggle left the row as it was.
        QVERIFY(!waitTask(DatabaseService::getSentenceByOriginalId(1))->isFavorite);
        // Closed before the permissions are given back.
        DatabaseService::close();
        makeWritable(fx->documents());
        makeWritable(path());
    }

    // The settings file shares the rule: a folder that cannot be written is named.
    void settingsSaveNamesAReadOnlyFolder() {
        // A folder of its own under the fixture's root, which cleanup does not make writable
        // again.
        const QString folder = fx->root() + "/Config";
        QDir().mkpath(folder);
        auto store = KeyValueStore::open(folder + "/settings.json");
        makeReadOnly(folder);
        if (child::canWriteIn(folder))
            QSKIP("Root without a way to drop its privileges writes anywhere");
        // failureOf gives the message of the write's failed result.
        const QString failure = failureOf(store->write("dark_mode", true));
        // Restored before the checks, so a failed check does not leave the folder locked.
        makeWritable(folder);
        QVERIFY2(failure.contains(QStringLiteral("The folder %1 cannot be written to").arg(folder)), qPrintable(failure));
        // The value written still reads back from the store although saving it failed.
        QVERIFY(*store->read("dark_mode") == KeyValueStore::Value(true));
    }
};

int main(int argc, char **argv) {
    // Root writes to read-only files; the tests of those run without its privileges.
    child::dropPrivileges(argc, argv);
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    endTests(runTests<TestDatabaseFile>(argc, argv));
}

#include "tst_storage_database_file.moc"
