// The Vocabulary tab at 303 words (the built-in list's size), 3,000 and
// 5,000, each figure the median of several rounds: reading the words (the
// controller's load), making the tab to its first painted list (the shell
// builds it after its own first frame), one search keystroke as the search
// timer applies it (filter, layout and paint; mean and slowest of "f" …
// "florist"), opening a card, clearing the search, and a status tap and a
// favourite tap on a card (stored, the list loaded again, repainted). Then one
// word of 1 MB among 303.
//   bench_vocabulary_page [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 5 rounds)
#include "bench_support.h"
#include "core/base/service_locator.h"
#include "core/content/app_vocab.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"
#include "ui/shared/card_list.h"
#include "ui/vocabulary/vocabulary_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
struct Result {
    int words = 0;
    double load = 0, firstPaint = 0, keyMean = 0, keyMax = 0, open = 0, clear = 0, status = 0, favorite = 0;
};

// The built-in entries repeated under new ids and headwords.
QList<BuiltInEntry> words(int count) {
    const QList<BuiltInEntry> &base = appVocab();
    return bench::repeated(base, count, [n = base.size()](BuiltInEntry &e, int i) {
        e["Word"] = e["Word"].toString() + (i < n ? QString() : QString::number(i));
    });
}

Result measure(const QList<BuiltInEntry> &entries) {
    Result r;
    r.words = int(entries.size());
    const bench::ThrowAwayApp round;
    QCoro::waitFor(VocabService::seedVocab(entries));
    auto &ctrl = Services::put(std::make_unique<VocabController>());

    QElapsedTimer t;
    t.start();
    QCoro::waitFor(ctrl.load());
    r.load = bench::ms(t.nsecsElapsed());

    t.restart();
    auto *page = new VocabularyPage;
    page->resize(1100, 800);
    page->show();
    page->repaint();
    r.firstPaint = bench::ms(t.nsecsElapsed());
    bench::settle(page->list());
    // The list's search fields are folded on the turns after it shows; a
    // learner's first key comes later than that.
    for (QElapsedTimer idle; !idle.isValid() || idle.elapsed() < 100;) {
        if (!idle.isValid())
            idle.start();
        QCoreApplication::processEvents();
    }

    const QString word = QStringLiteral("florist");
    std::vector<double> costs;
    for (int n = 1; n <= word.size(); ++n) {
        t.restart();
        page->setQuery(word.left(n));
        page->repaint();
        costs.push_back(bench::ms(t.nsecsElapsed()));
        QApplication::processEvents();
    }
    for (double c : costs)
        r.keyMean += c / costs.size();
    r.keyMax = *std::max_element(costs.begin(), costs.end());

    const std::int64_t first = page->shownIds().value(0, 1);
    t.restart();
    page->toggleExpanded(first);
    page->repaint();
    r.open = bench::ms(t.nsecsElapsed());

    t.restart();
    page->setQuery(QString());
    page->repaint();
    r.clear = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    const std::int64_t second = page->shownIds().value(1, 2);
    t.restart();
    QCoro::waitFor(ctrl.cycleLearning(second));
    page->repaint();
    r.status = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    t.restart();
    QCoro::waitFor(ctrl.toggleFavorite(second));
    page->repaint();
    r.favorite = bench::ms(t.nsecsElapsed());

    delete page;
    return r;
}

Result measureRounds(const QList<BuiltInEntry> &entries, int rounds) {
    return bench::medianOfRounds(
        rounds, [&entries] { return measure(entries); }, &Result::load, &Result::firstPaint, &Result::keyMean,
        &Result::keyMax, &Result::open, &Result::clear, &Result::status, &Result::favorite);
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    QTextStream out(stdout);
    measure(words(303)); // warms fonts and caches; not reported

    out << "words   load    first painted list   keystroke mean / max   open a card   clear search   status tap   favourite\n";
    auto print = [&out](const Result &r) {
        out << QStringLiteral("%1 %2 ms %3 ms %4 / %5 ms %6 ms %7 ms %8 ms %9 ms\n")
                   .arg(r.words, 5)
                   .arg(r.load, 5, 'f', 1)
                   .arg(r.firstPaint, 17, 'f', 1)
                   .arg(r.keyMean, 15, 'f', 1)
                   .arg(r.keyMax, 4, 'f', 1)
                   .arg(r.open, 11, 'f', 1)
                   .arg(r.clear, 12, 'f', 1)
                   .arg(r.status, 10, 'f', 1)
                   .arg(r.favorite, 9, 'f', 1);
        out.flush();
    };
    for (int n : {303, 3000, 5000})
        print(measureRounds(words(n), rounds));

    QList<BuiltInEntry> entries = words(303);
    entries.first()["Word"] = QString(1 << 20, QLatin1Char('w'));
    out << "one headword of 1 MB among 303:\n";
    print(measureRounds(entries, rounds));
    return 0;
}
