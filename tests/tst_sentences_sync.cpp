/*
 * Checks start-up seeding of the built-in sentences. A first sync writes each entry once with
 * default study fields. A later start writes nothing. Duplicate rows of one built-in id collapse
 * into one. Each test makes an AppFixture, opens the database with DatabaseService::initialize and
 * then runs syncBuiltInSentences over appSentences, blocking on each task with waitTask. Rows are
 * read back sorted by originalId, so row i lines up with built-in entry i, and LogCapture records
 * what the sync reports.
 */
#include "core/base/clock.h"
// Start-up seeding of the built-in sentences into a real database file.

#include "core/content/app_sentences.h"
#include "core/models/database_service.h"
#include "core/sentences/sentence_sync.h"
#include "core/storage/sqlite.h"
#include "core/startup.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <algorithm>

namespace {
// Sorts by originalId because the stored order is not what the tests compare against. After
// sorting, rows[i] belongs to built-in entry i, whose originalId is i + 1.
std::vector<SentenceModel> allRows() {
    auto rows = waitTask(DatabaseService::getAllSentences());
    std::sort(rows.begin(), rows.end(),
              [](const SentenceModel &a, const SentenceModel &b) { return a.originalId < b.originalId; });
    return rows;
}

// The order matters: the database must be initialized before the sync can read or write sentence
// rows.
void seed() {
    waitTask(DatabaseService::initialize());
    waitTask(syncBuiltInSentences(appSentences()));
}

// The connection's running count of changed rows. Two reads that are equal mean nothing was
// inserted, updated or deleted in between.
std::int64_t changes() { return DatabaseService::handle().sql().totalChanges(); }
} // namespace

class TestSentenceSeeding : public QObject {
    Q_OBJECT

private slots:
    // Seeds an empty database once and checks every row against its built-in entry, plus the fixed
    // defaults a new row gets.
    void freshDatabaseGetsEverySentenceWithDefaults() {
        AppFixture fx;
        LogCapture log;
        waitTask(DatabaseService::initialize());
        // Stored times keep milliseconds; trim the bounds to match.
        const QDateTime before = AppClock::now().addMSecs(-1);
        waitTask(syncBuiltInSentences(appSentences()));
        const QDateTime after = AppClock::now().addMSecs(1);
        QVERIFY(log.contains(LogCapture::green("Added 48 new sentences to the database")));

        // The built-in list has 48 entries. The log line and the row count must both agree with
        // that.
        const auto rows = allRows();
        QCOMPARE(rows.size(), size_t(48));
        int withQuestion = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const SentenceModel &m = rows[i];
            const BuiltInEntry &e = appSentences().at(qsizetype(i));
            // originalId is the 1-based position in the built-in list, so entry 0 is stored with
            // originalId 1.
            QCOMPARE(m.originalId, std::int64_t(i + 1));
            QCOMPARE(m.tag, e.value("Tag").toString());
            QCOMPARE(m.english, e.value("English").toString());
            QCOMPARE(m.category, e.value("Category").toString());
            // Only entries that carry a Question key get one. The others are stored with no
            // question at all, not with an empty one.
            if (e.contains("Question")) {
                ++withQuestion;
                QCOMPARE(m.question, std::optional<QString>(e.value("Question").toString()));
            } else {
                QVERIFY(!m.question);
            }
            QCOMPARE(m.description, QString(""));
            QCOMPARE(m.example, QString(""));
            QCOMPARE(m.translation, QStringList{"Persian"});
            QCOMPARE(m.numOfReviews, 0);
            QCOMPARE(m.numOfPlaybacks, 0);
            QVERIFY(!m.lastReviewed);
            QVERIFY(!m.isFavorite);
            QVERIFY(!m.isArchived);
            QVERIFY(!m.isPinned);
            QCOMPARE(m.confidenceScore, 0.0);
            QCOMPARE(m.consecutiveCorrect, 0);
            QVERIFY(!m.nextReviewDate);
            QVERIFY(!m.masteredAt);
            QVERIFY(!m.userNotes);
            QVERIFY(!m.audioFilePath);
            QVERIFY(m.relatedTags.isEmpty());
            QVERIFY(m.notifications.isEmpty());
            QVERIFY2(m.createdAt >= before && m.createdAt <= after,
                     qPrintable(m.createdAt.toString(Qt::ISODateWithMs)));
        }
        // Half of the 48 built-in entries carry a question.
        QCOMPARE(withQuestion, 24);
    }

    // A restart over an already seeded database must find nothing to add or update. It must also
    // leave ids, text and creation times as the first run stored them.
    void secondStartAddsAndUpdatesNothing() {
        AppFixture fx;
        seed();
        const auto firstRows = allRows();

        fx.restart();
        LogCapture log;
        // Another process holds the write lock: a start with nothing to change never asks for it.
        SqliteDb other(DatabaseService::databasePath());
        // BEGIN IMMEDIATE takes the write lock on the second connection. Any write the sync tried
        // would have to wait for it or fail, so the sync finishing here is part of the check.
        other.exec("BEGIN IMMEDIATE");
        waitTask(DatabaseService::initialize());
        const std::int64_t before = changes();
        waitTask(syncBuiltInSentences(appSentences()));
        // An equal count proves the sync wrote no row, not just that it logged nothing.
        QCOMPARE(changes(), before);
        other.exec("ROLLBACK");
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains("Added") && !line.contains("Updated"), qPrintable(line));

        // The typographic apostrophes and the em dash survive the round trip unchanged.
        const auto rows = allRows();
        QCOMPARE(rows.size(), size_t(48));
        for (size_t i = 0; i < rows.size(); ++i) {
            // The same id and createdAt show the rows were kept in place, not deleted and written
            // again.
            QCOMPARE(rows[i].id, firstRows[i].id);
            QCOMPARE(rows[i].english, firstRows[i].english);
            QCOMPARE(rows[i].createdAt, firstRows[i].createdAt);
        }
    }

    // Rows of one built-in id left by two processes seeding at once: one stays,
    // the one with the learner's study in it, and the rest of the sync runs on.
    void duplicatesOfABuiltInIdAreRemoved() {
        // Seeds the full list, then adds three more rows: two copies of sentence 1 and one of
        // sentence 2.
        AppFixture fx;
        seed();
        auto &db = DatabaseService::handle();
        std::vector<SentenceModel> copies;
        for (const qsizetype i : {0, 0, 1}) {
            SentenceModel copy = SentenceModel::fromEntry(appSentences().at(i));
            copies.push_back(copy);
        }
        copies[1].isFavorite = true; // the second copy of sentence 1 carries study
        copies[2].numOfPlaybacks = 3; // so does the copy of sentence 2, whose text is out of date
        copies[2].english = "Stale text";
        // All three copies go in within one write transaction, so every built-in id from 1 and 2
        // now has two rows.
        db.writeTxn([&] { db.sentenceModels().putAll(copies); });

        LogCapture log;
        waitTask(syncBuiltInSentences(appSentences()));
        const auto rows = allRows();
        QCOMPARE(rows.size(), size_t(48));
        // Of the two extra rows for sentence 1, the survivor is the copy marked favourite.
        QCOMPARE(rows[0].id, copies[1].id);
        QVERIFY(rows[0].isFavorite);
        QCOMPARE(rows[1].id, copies[2].id);
        QCOMPARE(rows[1].numOfPlaybacks, 3);
        // The surviving copy of sentence 2 keeps its playback count, but its text is brought back
        // to the built-in English.
        QCOMPARE(rows[1].english, appSentences().at(1).value("English").toString());
        QCOMPARE(existingSentences.size(), size_t(48));
        // Removing duplicates must not be followed by re-adding the built-in entries as new rows.
        QVERIFY(!log.lines().join('\n').contains("Added"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestSentenceSeeding)
#include "tst_sentences_sync.moc"
