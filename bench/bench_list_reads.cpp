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
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {
struct Result {
    QString list;
    int rows = 0;
    double floor = 0, floorNoMutex = 0, first = 0, again = 0, oneChanged = 0;
};

// What the measured call cost: wall time and the minor page faults it took
// (the heap growing).
struct Cost {
    double ms = 0;
    double faults = 0;
};

// The one function callgrind counts (--toggle-collect): the measured call and
// everything it calls, nothing before or after.
[[gnu::noinline]] void measuredCall(const std::function<void()> &f) { f(); }

Cost cost(const std::function<void()> &f) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    Cost c;
    c.ms = bench::timeMs([&] { measuredCall(f); });
    getrusage(RUSAGE_SELF, &after);
    c.faults = double(after.ru_minflt - before.ru_minflt);
    return c;
}

// SELECT * of the table on its own connection: every row stepped, every column's value fetched.
Cost bareSelect(const QString &table, int flags) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(DatabaseService::databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | flags, nullptr);
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8();
    std::size_t touched = 0;
    Cost c = cost([&] {
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int col = 0; col < n; ++col) {
                switch (sqlite3_column_type(st, col)) {
                case SQLITE_INTEGER: touched += std::size_t(sqlite3_column_int64(st, col)); break;
                case SQLITE_FLOAT: touched += std::size_t(sqlite3_column_double(st, col)); break;
                case SQLITE_NULL: break;
                default:
                    touched += reinterpret_cast<std::uintptr_t>(sqlite3_column_text(st, col));
                    touched += std::size_t(sqlite3_column_bytes(st, col));
                }
            }
        }
        sqlite3_finalize(st);
    });
    sqlite3_close(db);
    if (!touched)
        c.ms = -1;
    return c;
}

// A list as the benchmark fills it, reads it and changes one row of it.
struct List {
    QString name;
    QString table;
    std::function<void()> fill;
    std::function<std::size_t()> read;
    std::function<void()> change;
};

std::vector<List> lists() {
    static int flip = 0;
    return {
        {QStringLiteral("sentences"), QStringLiteral("SentenceModel"),
         [] {
             QCoro::waitFor(DatabaseService::addSentences(bench::repeated(appSentences(), 5000, [](BuiltInEntry &e, int i) {
                 e["Tag"] = QStringLiteral("STC.B.%1").arg(i + 1);
             })));
         },
         [] { return QCoro::waitFor(DatabaseService::getAllSentences()).size(); },
         [] { QCoro::waitFor(DatabaseService::toggleFavorite(2500)); }},
        {QStringLiteral("words"), QStringLiteral("VocabModel"),
         [] {
             const QList<BuiltInEntry> &base = appVocab();
             QCoro::waitFor(VocabService::seedVocab(bench::repeated(base, 5000, [n = base.size()](BuiltInEntry &e, int i) {
                 e["Word"] = e["Word"].toString() + (i < n ? QString() : QString::number(i));
             })));
         },
         [] { return QCoro::waitFor(VocabService::getAllVocab()).size(); },
         [] { QCoro::waitFor(VocabService::setLearningStatus(2500, LearningStatus((++flip) % 3))); }},
        {QStringLiteral("idioms"), QStringLiteral("IdiomModel"),
         [] { QCoro::waitFor(IdiomService::seedIdioms(bench::repeated(appIdioms(), 5000))); },
         [] { return QCoro::waitFor(IdiomService::getAllIdioms()).size(); },
         [] { QCoro::waitFor(IdiomService::setLearningStatus(2500, LearningStatus((++flip) % 3))); }},
        {QStringLiteral("notebook"), QStringLiteral("NotebookEntry"),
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
         }},
    };
}

// The list's table filled by fill(); then, each round, the floor and the
// app's reads on a freshly opened database. change() changes one row.
Result measure(const List &list, int rounds) {
    const bench::ThrowAwayApp app;
    list.fill();
    std::vector<Result> all;
    for (int i = 0; i < rounds; ++i) {
        Result one;
        one.floor = bareSelect(list.table, 0).ms;
        one.floorNoMutex = bareSelect(list.table, SQLITE_OPEN_NOMUTEX).ms;
        DatabaseService::close();
        QCoro::waitFor(DatabaseService::initialize());
        one.first = bench::timeMs([&] { one.rows = int(list.read()); });
        one.again = bench::timeMs([&] { list.read(); });
        list.change();
        one.oneChanged = bench::timeMs([&] { list.read(); });
        all.push_back(one);
    }
    Result m = bench::medianResult(all, &Result::floor, &Result::floorNoMutex, &Result::first, &Result::again,
                                   &Result::oneChanged);
    m.list = list.name;
    return m;
}

// --- the first read in a fresh process ---

// In the child: the floor's or the app's first read of the list in the
// database under root, printed as "milliseconds faults".
int child(const QString &kind, const QString &name, const QString &root) {
    AppPaths::overrideRoot(root);
    for (const List &list : lists()) {
        if (list.name != name)
            continue;
        Cost c;
        if (kind == QLatin1String("floor")) {
            c = bareSelect(list.table, 0);
        } else {
            QCoro::waitFor(DatabaseService::initialize());
            if (kind == QLatin1String("changed")) {
                // The read after one row changed.
                list.read();
                list.change();
            } else if (kind == QLatin1String("warm")) {
                // The read as the in-process rounds time it: the heap grown
                // by a read before, the rows not in memory.
                list.read();
                DatabaseService::close();
                QCoro::waitFor(DatabaseService::initialize());
            }
            c = cost([&] { list.read(); });
        }
        QTextStream(stdout) << c.ms << ' ' << c.faults << '\n';
        return 0;
    }
    return 1;
}

struct Fresh {
    double floor = 0, first = 0, ratio = 0, floorFaults = 0, firstFaults = 0;
};

Cost inChild(const QStringList &args) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
    if (out.size() != 2)
        return {-1, -1};
    return {out[0].toDouble(), out[1].trimmed().toDouble()};
}

// The instructions callgrind counts in the child's measured call; -1 when
// valgrind cannot be run.
double instructionsInChild(const QString &valgrind, const QStringList &args) {
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("callgrind.out"));
    QProcess p;
    p.start(valgrind, QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                                  QStringLiteral("--toggle-collect=*measuredCall*"),
                                  QStringLiteral("--callgrind-out-file=") + file, QCoreApplication::applicationFilePath()}
                          + args);
    p.waitForFinished(-1);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble();
    }
    return -1;
}

// Every list in one database, then for each list and round a floor child
// and an app child, in turns (which goes first alternates by round).
void fillAll(const QString &root) {
    AppPaths::overrideRoot(root);
    QCoro::waitFor(DatabaseService::initialize());
    for (const List &list : lists())
        list.fill();
    DatabaseService::close();
    AppPaths::overrideRoot(QString());
}

void measureFresh(int rounds, bool callgrind, QTextStream &out) {
    QTemporaryDir root;
    fillAll(root.path());

    out << "\nfirst read in a fresh process    SELECT *   app's read   ratio   page faults (floor / app)   (medians of "
        << rounds << " process pairs)\n";
    for (const List &list : lists()) {
        const QStringList floorArgs{QStringLiteral("--child"), QStringLiteral("floor"), list.name, root.path()};
        const QStringList appArgs{QStringLiteral("--child"), QStringLiteral("app"), list.name, root.path()};
        std::vector<Fresh> all;
        for (int i = 0; i < rounds; ++i) {
            Fresh one;
            Cost floor, first;
            if (i % 2 == 0) {
                floor = inChild(floorArgs);
                first = inChild(appArgs);
            } else {
                first = inChild(appArgs);
                floor = inChild(floorArgs);
            }
            one.floor = floor.ms;
            one.first = first.ms;
            one.ratio = first.ms / floor.ms;
            one.floorFaults = floor.faults;
            one.firstFaults = first.faults;
            all.push_back(one);
        }
        const Fresh m = bench::medianResult(all, &Fresh::floor, &Fresh::first, &Fresh::ratio, &Fresh::floorFaults,
                                            &Fresh::firstFaults);
        out << QStringLiteral("%1 %2 ms %3 ms %4x %5 / %6\n")
                   .arg(list.name, -22)
                   .arg(m.floor, 12, 'f', 1)
                   .arg(m.first, 9, 'f', 1)
                   .arg(m.ratio, 6, 'f', 2)
                   .arg(m.floorFaults, 12, 'f', 0)
                   .arg(m.firstFaults, 6, 'f', 0);
        out.flush();
    }

    if (!callgrind)
        return;
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        out << "valgrind not found: no instruction counts\n";
        return;
    }
    out << "\ninstructions of the first read (callgrind)    SELECT *   app's read   ratio\n";
    for (const List &list : lists()) {
        const double floor = instructionsInChild(
            valgrind, {QStringLiteral("--child"), QStringLiteral("floor"), list.name, root.path()});
        const double first =
            instructionsInChild(valgrind, {QStringLiteral("--child"), QStringLiteral("app"), list.name, root.path()});
        out << QStringLiteral("%1 %2 M %3 M %4x\n")
                   .arg(list.name, -36)
                   .arg(floor / 1e6, 10, 'f', 1)
                   .arg(first / 1e6, 9, 'f', 1)
                   .arg(first / floor, 6, 'f', 2);
        out.flush();
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == QLatin1String("--child"))
        return child(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == QLatin1String("--fill")) {
        fillAll(args[1]);
        return 0;
    }
    bool numbered = false;
    const int asked = args.value(0).toInt(&numbered);
    const int rounds = numbered ? std::max(1, asked) : 7;
    const bool freshOnly = args.contains(QStringLiteral("--fresh-only"));
    const bool callgrind = args.contains(QStringLiteral("--callgrind"));
    QTextStream out(stdout);

    if (!freshOnly) {
        std::vector<Result> results;
        for (const List &list : lists())
            results.push_back(measure(list, rounds));
        out << "list        rows   SELECT * (no lock)   first read   ratio   again   one row changed   (medians of "
            << rounds << ")\n";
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
        out.flush();
    }
    measureFresh(rounds, callgrind, out);
    return 0;
}
