// The Idioms tab at 30, 300 and 5,000 idioms, measured side by side in one
// run: the controller's load (database read and reminder), the time from
// making the page to its first painted list, one status tap and one favourite
// tap on a card (store, reload of the whole list, repaint), opening a card, and
// switching the chip to "Learning" and back; then one idiom whose meaning is a
// single 1 MB word.
// Each figure is the median of several rounds.
//   bench_idioms_page [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 5 rounds)
#include "bench_support.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_service.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "ui/idioms/idioms_page.h"
#include "ui/shared/card_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
struct Result {
    int rows = 0;
    double load = 0, firstPaint = 0, statusTap = 0, favorite = 0, openCard = 0, filter = 0;
};

QList<BuiltInEntry> idioms(int count) { return bench::repeated(appIdioms(), count); }

Result measure(const QList<BuiltInEntry> &entries) {
    Result r;
    r.rows = int(entries.size());
    const bench::ThrowAwayApp round;
    NotificationService::instance().setBackend(std::make_unique<bench::NullBackend>());
    auto &store = Services::put(QCoro::waitFor(KeyValueStore::openDefault()));
    Services::put(std::make_unique<SettingsService>(store));
    QCoro::waitFor(IdiomService::seedIdioms(entries));
    auto &controller = Services::put(std::make_unique<IdiomController>());

    QElapsedTimer t;
    t.start();
    QCoro::waitFor(controller.load());
    r.load = bench::ms(t.nsecsElapsed());

    t.restart();
    auto *page = new IdiomsPage;
    page->resize(1000, 760);
    page->show();
    page->repaint(); // the first painted list
    r.firstPaint = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    // The second card: its status steps and the whole list is read again.
    const std::int64_t id = page->shownIds().value(1);
    t.restart();
    QCoro::waitFor(controller.cycleLearning(id));
    page->repaint();
    r.statusTap = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    t.restart();
    QCoro::waitFor(controller.toggleFavorite(id));
    page->repaint();
    r.favorite = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    t.restart();
    page->setExpanded(id, true);
    page->repaint();
    r.openCard = bench::ms(t.nsecsElapsed());

    t.restart();
    page->setFilter(IdiomFilter::learning);
    page->repaint();
    page->setFilter(IdiomFilter::all);
    page->repaint();
    r.filter = bench::ms(t.nsecsElapsed()) / 2;

    delete page;
    return r;
}

Result measureRounds(const QList<BuiltInEntry> &entries, int rounds) {
    return bench::medianOfRounds(
        rounds, [&entries] { return measure(entries); }, &Result::load, &Result::firstPaint, &Result::statusTap,
        &Result::favorite, &Result::openCard, &Result::filter);
}

QString row(const Result &r, const QString &name) {
    return QStringLiteral("%1 %2 ms %3 ms %4 ms %5 ms %6 ms %7 ms\n")
        .arg(name, 12)
        .arg(r.load, 8, 'f', 1)
        .arg(r.firstPaint, 15, 'f', 1)
        .arg(r.statusTap, 8, 'f', 1)
        .arg(r.favorite, 8, 'f', 1)
        .arg(r.openCard, 8, 'f', 1)
        .arg(r.filter, 10, 'f', 1);
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    QTextStream out(stdout);
    // A first round warms fonts and caches; it is not reported.
    measure(idioms(30));

    out << "      idioms     load   first painted list  status tap  favourite  open card  chip switch\n";
    for (int n : {30, 300, 5000})
        out << row(measureRounds(idioms(n), rounds), QString::number(n));

    // The second idiom's meaning is one 1 MB word: its card is measured,
    // painted and opened like any other.
    QList<BuiltInEntry> entries = idioms(30);
    entries[1]["Meaning"] = QString(1 << 20, QLatin1Char('w'));
    out << row(measureRounds(entries, rounds), QStringLiteral("1 MB word"));
    return 0;
}
