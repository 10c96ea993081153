// Reading each list from the database against the floor, measured side by
// side in one run: a bare SELECT * of the same rows on a connection opened with
// SQLite's defaults, stepping every row and touching every column (and the
// same on a connection without SQLite's per-call lock, as the app opens it),
// then the app's own first read of the list on a freshly opened database (rows
// decoded into records), the same read again with nothing changed, and again
// after one row changed. Lists: 5,000 sentences, 5,000 words and 5,000 idioms
// (the built-in entries repeated), 10,000 notebook entries.
//   bench_list_reads [rounds]     (7 rounds)
#include "bench_support.h"
#include "core/content/app_idioms.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_service.h"
#include "core/vocabulary/vocab_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <functional>
#include <sqlite3.h>

namespace {
struct Result {
    QString list;
    int rows = 0;
    double floor = 0, floorNoMutex = 0, first = 0, again = 0, oneChanged = 0;
};

// SELECT * of the table on its own connection: every row stepped, every column's value fetched.
double bareSelect(const QString &table, int flags) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(DatabaseService::databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | flags, nullptr);
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8();
    std::size_t touched = 0;
    const double ms = bench::timeMs([&] {
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: touched += std::size_t(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: touched += std::size_t(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: break;
                default:
                    touched += reinterpret_cast<std::uintptr_t>(sqlite3_column_text(st, c));
                    touched += std::size_t(sqlite3_column_bytes(st, c));
                }
            }
        }
        sqlite3_finalize(st);
    });
    sqlite3_close(db);
    return touched ? ms : -1;
}

// The list's table filled by fill(); then, each round, the floor and the
// app's reads on a freshly opened database. change() changes one row.
Result measure(const QString &list, const QString &table, int rounds, const std::function<void()> &fill,
               const std::function<std::size_t()> &read, const std::function<void()> &change) {
    Result r;
    r.list = list;
    const bench::ThrowAwayApp app;
    fill();
    std::vector<Result> all;
    for (int i = 0; i < rounds; ++i) {
        Result one;
        one.floor = bareSelect(table, 0);
        one.floorNoMutex = bareSelect(table, SQLITE_OPEN_NOMUTEX);
        DatabaseService::close();
        QCoro::waitFor(DatabaseService::initialize());
        one.first = bench::timeMs([&] { one.rows = int(read()); });
        one.again = bench::timeMs([&] { read(); });
        change();
        one.oneChanged = bench::timeMs([&] { read(); });
        all.push_back(one);
    }
    Result m = bench::medianResult(all, &Result::floor, &Result::floorNoMutex, &Result::first, &Result::again,
                                   &Result::oneChanged);
    m.list = list;
    return m;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 7);
    QTextStream out(stdout);
    std::vector<Result> results;
    int flip = 0;

    results.push_back(measure(
        QStringLiteral("sentences"), QStringLiteral("SentenceModel"), rounds,
        [] {
            QCoro::waitFor(DatabaseService::addSentences(bench::repeated(appSentences(), 5000, [](BuiltInEntry &e, int i) {
                e["Tag"] = QStringLiteral("STC.B.%1").arg(i + 1);
            })));
        },
        [] { return QCoro::waitFor(DatabaseService::getAllSentences()).size(); },
        [] { QCoro::waitFor(DatabaseService::toggleFavorite(2500)); }));

    results.push_back(measure(
        QStringLiteral("words"), QStringLiteral("VocabModel"), rounds,
        [] {
            const QList<BuiltInEntry> &base = appVocab();
            QCoro::waitFor(VocabService::seedVocab(bench::repeated(base, 5000, [n = base.size()](BuiltInEntry &e, int i) {
                e["Word"] = e["Word"].toString() + (i < n ? QString() : QString::number(i));
            })));
        },
        [] { return QCoro::waitFor(VocabService::getAllVocab()).size(); },
        [&flip] { QCoro::waitFor(VocabService::setLearningStatus(2500, LearningStatus((++flip) % 3))); }));

    results.push_back(measure(
        QStringLiteral("idioms"), QStringLiteral("IdiomModel"), rounds,
        [] { QCoro::waitFor(IdiomService::seedIdioms(bench::repeated(appIdioms(), 5000))); },
        [] { return QCoro::waitFor(IdiomService::getAllIdioms()).size(); },
        [&flip] { QCoro::waitFor(IdiomService::setLearningStatus(2500, LearningStatus((++flip) % 3))); }));

    results.push_back(measure(
        QStringLiteral("notebook"), QStringLiteral("NotebookEntry"), rounds,
        [] {
            auto rows = bench::notebookEntries(10000);
            auto &db = DatabaseService::handle();
            db.writeTxn([&] { db.notebookEntries().putAll(rows); });
        },
        [] { return QCoro::waitFor(NotebookService::getAll()).size(); },
        [] {
            auto entry = QCoro::waitFor(NotebookService::getAll()).front();
            entry.description += QStringLiteral(" Edited.");
            QCoro::waitFor(NotebookService::save(entry));
        }));

    out << "list        rows   SELECT * (no lock)   first read   ratio   again   one row changed   (medians of " << rounds
        << ")\n";
    for (const Result &r : results)
        out << QStringLiteral("%1 %2 %3 ms (%4 ms) %5 ms %6x %7 ms %8 ms\n")
                   .arg(r.list, -9)
                   .arg(r.rows, 6)
                   .arg(r.floor, 8, 'f', 1)
                   .arg(r.floorNoMutex, 4, 'f', 1)
                   .arg(r.first, 9, 'f', 1)
                   .arg(r.first / r.floor, 5, 'f', 2)
                   .arg(r.again, 6, 'f', 1)
                   .arg(r.oneChanged, 10, 'f', 1);
    return 0;
}
