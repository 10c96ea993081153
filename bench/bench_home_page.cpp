// The Sentences tab at 48, 480 and 5,000 sentences, measured side by side in
// one run: the database read, the time from making the page to its first
// painted list, the cost of each search keystroke (filter, highlight and
// paint), a favourite tap on a card (stored, the row read again, the list
// filtered and repainted), and the heap the page holds per 1,000 rows; then
// one sentence made of a single 1 MB word. Each figure is the median of
// several rounds.
//   bench_home_page [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 5 rounds)
#include "bench_support.h"
#include "core/content/app_sentences.h"
#include "core/models/database_service.h"
#include "ui/sentences/home_page.h"
#include "ui/sentences/sentence_list_item.h"
#include "ui/shared/card_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTextStream>
#include <algorithm>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Bytes in use on the heap (glibc); 0 elsewhere.
qint64 heapInUse() {
#if defined(__GLIBC__)
    return qint64(mallinfo2().uordblks);
#else
    return 0;
#endif
}

struct Result {
    int rows = 0;
    double dbRead = 0, firstPaint = 0, keyMean = 0, keyMax = 0, clear = 0, favorite = 0;
    qint64 heap = 0;
};

QList<BuiltInEntry> sentences(int count) {
    return bench::repeated(appSentences(), count,
                           [](BuiltInEntry &e, int i) { e["Tag"] = QStringLiteral("STC.B.%1").arg(i + 1); });
}

Homepage *openPage() {
    auto *page = new Homepage;
    page->resize(1000, 760);
    page->show();
    if (page->loading()) {
        QSignalSpy loaded(page, &Homepage::sentencesLoaded);
        loaded.wait(60000);
    }
    return page;
}

Result measure(const QList<BuiltInEntry> &entries) {
    Result r;
    r.rows = int(entries.size());
    const bench::ThrowAwayApp round;
    QCoro::waitFor(DatabaseService::addSentences(entries));

    QElapsedTimer t;
    t.start();
    const auto rows = QCoro::waitFor(DatabaseService::getAllSentences());
    r.dbRead = bench::ms(t.nsecsElapsed());

    const qint64 heapBefore = heapInUse();
    t.restart();
    Homepage *page = openPage();
    page->repaint(); // the first painted list
    r.firstPaint = bench::ms(t.nsecsElapsed());

    const QStringList keys{"t", "th", "the", "the ", "the c", "the ci", "the cit", "the city"};
    std::vector<double> costs;
    for (const QString &k : keys) {
        t.restart();
        page->_searchSentences(k);
        page->repaint();
        costs.push_back(bench::ms(t.nsecsElapsed()));
        // The idle slices between keystrokes, as while typing.
        QApplication::processEvents();
    }
    r.keyMean = 0;
    for (double c : costs)
        r.keyMean += c / costs.size();
    r.keyMax = *std::max_element(costs.begin(), costs.end());
    t.restart();
    page->_searchSentences(QString());
    page->repaint();
    r.clear = bench::ms(t.nsecsElapsed());
    bench::settle(page->list());
    r.heap = heapInUse() - heapBefore;
    QApplication::processEvents();

    // A favourite tap on the first card: stored, the row read again, the list filtered and repainted.
    if (SentenceListItem *card = page->card(page->shownIds().value(0))) {
        t.restart();
        card->onFavorite();
        page->repaint();
        r.favorite = bench::ms(t.nsecsElapsed());
    }

    delete page;
    return r;
}

Result measureRounds(const QList<BuiltInEntry> &entries, int rounds) {
    return bench::medianOfRounds(
        rounds, [&entries] { return measure(entries); }, &Result::dbRead, &Result::firstPaint, &Result::keyMean,
        &Result::keyMax, &Result::clear, &Result::favorite, &Result::heap);
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    QTextStream out(stdout);
    // A first round warms fonts and caches; it is not reported.
    measure(sentences(48));

    std::vector<Result> results;
    for (int n : {48, 480, 5000})
        results.push_back(measureRounds(sentences(n), rounds));

    // The page reads the database while it is made: the first painted list
    // includes that read, shown on its own in the first column.
    out << "rows   db read   first painted list (list alone)   keystroke mean / max   clear search   favourite   page heap\n";
    for (const Result &r : results)
        out << QStringLiteral("%1 %2 ms %3 ms (%4 ms) %5 / %6 ms %7 ms %8 ms %9 KiB\n")
                   .arg(r.rows, 5)
                   .arg(r.dbRead, 8, 'f', 1)
                   .arg(r.firstPaint, 19, 'f', 1)
                   .arg(std::max(0.0, r.firstPaint - r.dbRead), 6, 'f', 1)
                   .arg(r.keyMean, 15, 'f', 1)
                   .arg(r.keyMax, 4, 'f', 1)
                   .arg(r.clear, 11, 'f', 1)
                   .arg(r.favorite, 8, 'f', 1)
                   .arg(r.heap / 1024, 8);
    const Result &small = results[1], &large = results[2];
    const double perThousand = double(large.heap - small.heap) / 1024.0 / ((large.rows - small.rows) / 1000.0);
    out << QStringLiteral("heap growth: %1 KiB per 1,000 rows (480 to 5,000)\n").arg(perThousand, 0, 'f', 0);

    // One sentence holding a single 1 MB word among the built-in ones.
    QList<BuiltInEntry> entries = sentences(48);
    BuiltInEntry huge = entries.first();
    huge["_id"] = 100000;
    huge["Tag"] = QStringLiteral("STC.HUGE");
    huge["English"] = QString(1 << 20, QLatin1Char('w'));
    entries.prepend(huge);
    const Result h = measureRounds(entries, rounds);
    out << QStringLiteral("a 1 MB word among 48: first painted list %1 ms, keystroke mean / max %2 / %3 ms\n")
               .arg(h.firstPaint, 0, 'f', 1)
               .arg(h.keyMean, 0, 'f', 1)
               .arg(h.keyMax, 0, 'f', 1);
    return 0;
}
