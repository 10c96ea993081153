// Seeding a 303-word list into an empty and into a seeded database, as start-up
// does; the built-in list itself: its first read (in a new process each time)
// and its seeding, with nothing changed and with one entry changed; and building
// a spaced-review queue over 5,000 words.
// Usage: bench_vocabulary [runs]
#include "bench_support.h"
#include "core/base/clock.h"
#include "core/content/app_vocab.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_practice_service.h"
#include "core/vocabulary/vocab_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

namespace {
// Entries shaped like the built-in list: every key filled, 35 with speaking questions.
QList<BuiltInEntry> syntheticList(int size) {
    // Every entry gets ids 1 to size, two meanings, two variants and three writing examples, each
    // with its own word put into the text, so the entries differ the way real ones do.
    QList<BuiltInEntry> list;
    for (int id = 1; id <= size; ++id) {
        const QString w = QStringLiteral("Word%1").arg(id);
        QVariantList meanings, variants, examples, speaking;
        for (int i = 0; i < 2; ++i)
            meanings << QVariantMap{{"Pos", i ? "noun (countable)" : "verb"},
                                    {"Definition", QStringLiteral("to make something %1 less severe or serious").arg(w)},
                                    {"Example", QStringLiteral("Governments must act to %1 the effects of the crisis.").arg(w)}};
        for (int i = 0; i < 2; ++i)
            variants << QVariantMap{{"Form", w + "ation"}, {"Pos", "noun"}, {"Note", "formal"}};
        for (int i = 0; i < 3; ++i)
            examples << QVariantMap{{"Skill", "Writing"}, {"Scenario", "Task 2: environment"},
                                    {"Text", QStringLiteral("Planting trees can help to %1 the impact of pollution in large cities.").arg(w)}};
        BuiltInEntry e{{"_id", id}, {"Word", w}, {"Persian", QStringLiteral("کاهش دادن، تخفیف دادن")},
                       {"Meanings", meanings}, {"Variants", variants}, {"Examples", examples}};
        // Only ids that are multiples of nine carry a SpeakingQnA key; the others lack the key
        // entirely rather than holding an empty list.
        if (id % 9 == 0) {
            speaking << QVariantMap{{"Part", "Part 3"}, {"Question", "How can cities reduce pollution?"},
                                    {"Answers", QVariantList{"One answer that uses the word.", "Another answer, a little longer than the first one."}},
                                    {"Tip", "Give a reason and an example."}};
            e["SpeakingQnA"] = speaking;
        }
        list << e;
    }
    return list;
}

// Wall time of f in milliseconds, taken from the timer's nanoseconds.
double timeMs(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Child process: times the first read of the built-in list and prints it.
int firstRead() {
    // The first call to appVocab in this process, so nothing read earlier can have been kept.
    const double ms = timeMs([] { (void)appVocab(); });
    QTextStream(stdout) << ms << "\n";
    return 0;
}

double firstReadInChild(const QString &self) {
    QProcess p;
    p.start(self, {QStringLiteral("--first-read")});
    p.waitForFinished();
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Checked before the rounds argument, so a child started with this flag only does the timed
    // read and exits.
    if (argc > 1 && QByteArray(argv[1]) == "--first-read")
        return firstRead();
    const int runs = bench::roundsArg(argc, argv, 15);
    QTextStream out(stdout);
    const QList<BuiltInEntry> list = syntheticList(303);

    std::vector<double> empty, full;
    for (int r = 0; r < runs; ++r) {
        // A fresh folder each round: the first seed meets an empty database, and the second meets
        // the one the first just filled.
        const bench::ThrowAwayApp round;
        empty.push_back(timeMs([&] { QCoro::waitFor(VocabService::seedVocab(list)); }));
        full.push_back(timeMs([&] { QCoro::waitFor(VocabService::seedVocab(list)); }));
    }
    out << "seedVocab, 303 words: empty database " << bench::median(empty) << " ms, seeded database " << bench::median(full)
        << " ms (median of " << runs << ")\n";

    std::vector<double> read;
    for (int r = 0; r < runs; ++r)
        read.push_back(firstReadInChild(QString::fromLocal8Bit(argv[0])));
    out << "built-in list, first read: " << bench::median(read) << " ms (median of " << runs << " processes)\n";

    // A copy of the built-in list in which entry 150's first definition gets a suffix, so exactly
    // one entry differs; the list needs at least 151 entries.
    const QList<BuiltInEntry> &builtIn = appVocab();
    QList<BuiltInEntry> changed = builtIn;
    QVariantList meanings = changed[150].value(QStringLiteral("Meanings")).toList();
    QVariantMap first = meanings.value(0).toMap();
    first[QStringLiteral("Definition")] = first.value(QStringLiteral("Definition")).toString() + QStringLiteral(" (corrected)");
    meanings[0] = first;
    changed[150][QStringLiteral("Meanings")] = meanings;
    std::vector<double> builtInEmpty, builtInSame, builtInChanged;
    // The three seeds run in this order on purpose: into an empty database, again with the same
    // list, then with the changed copy over that.
    for (int r = 0; r < runs; ++r) {
        const bench::ThrowAwayApp round;
        builtInEmpty.push_back(timeMs([&] { QCoro::waitFor(VocabService::seedVocab(builtIn)); }));
        builtInSame.push_back(timeMs([&] { QCoro::waitFor(VocabService::seedVocab(builtIn)); }));
        builtInChanged.push_back(timeMs([&] { QCoro::waitFor(VocabService::seedVocab(changed)); }));
    }
    out << "seedVocab, built-in list: empty database " << bench::median(builtInEmpty) << " ms, seeded database "
        << bench::median(builtInSame) << " ms, one entry changed " << bench::median(builtInChanged) << " ms (median of " << runs
        << ")\n";

    // Kept open until main returns, because the queue timings below read this database.
    const bench::ThrowAwayApp words;
    const QDateTime now = AppClock::now();
    // Words with their full content, then a learner some way in: a fifth due,
    // a fifth scheduled later, the rest unscheduled.
    QCoro::waitFor(VocabService::seedVocab(syntheticList(5000)));
    auto rows = QCoro::waitFor(VocabService::getAllVocab());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The status cycles through the values 0, 1 and 2 by index.
        rows[i].learningStatus = LearningStatus(i % 3);
        // Rows with i % 5 == 0 are already due, i + 1 minutes ago (row 0 one minute, row 5 six
        // minutes); rows with i % 5 == 1 fall 1 to 7 days ahead (row 1 two days, row 6 seven
        // days).
        if (i % 5 == 0)
            rows[i].nextReviewDate = now.addSecs(-60 * std::int64_t(i + 1));
        else if (i % 5 == 1)
            rows[i].nextReviewDate = now.addDays(1 + std::int64_t(i % 7));
    }
    auto &db = DatabaseService::handle();
    // The changed rows go back in one write transaction, so buildQueue reads them from the
    // database.
    db.writeTxn([&] { db.vocabModels().putAll(rows); });

    std::vector<double> queue, choose;
    for (int r = 0; r < runs; ++r) {
        // The whole queue build, reading from the database included; the next line times only the
        // choice over rows already in memory, at the same now.
        queue.push_back(timeMs([] { QCoro::waitFor(VocabPracticeService::buildQueue(15)); }));
        choose.push_back(timeMs([&] { VocabPracticeService::_spacedQueue(rows, 15, now); }));
    }
    out << "buildQueue(15), 5000 words: " << bench::median(queue) << " ms, of which choosing from the words read "
        << bench::median(choose) << " ms (median of " << runs << ")\n";
    return 0;
}
