// The Notebook tab at 100, 1,000 and 10,000 entries: the database read, the
// time from a reload of the entries to the painted list, the slowest step
// while scrolling through the whole list a screen at a time, and the reload
// after one entry was edited; then the same with one entry holding a single
// 1 MB word and a 1 MB note. Each figure is the median of several rounds.
//   bench_notebook_page [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 5 rounds)
#include "bench_support.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notebook/notebook_service.h"
#include "ui/notebook/notebook_page.h"
#include "ui/shared/card_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
struct Result {
    int rows = 0;
    double dbRead = 0, shown = 0, scrollMax = 0, edited = 0;
};

Result measure(int count, bool huge) {
    Result r;
    r.rows = count;
    const bench::ThrowAwayApp round;
    auto &db = DatabaseService::handle();
    auto rows = bench::notebookEntries(count, huge);
    db.writeTxn([&] { db.notebookEntries().putAll(rows); });
    auto &controller = Services::put(std::make_unique<NotebookController>());

    auto *page = new NotebookPage;
    page->resize(1000, 760);
    page->show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    QCoro::waitFor(NotebookService::getAll());
    r.dbRead = bench::ms(t.nsecsElapsed());

    // A reload that replaces the whole list, up to the painted page.
    controller.entries.set({});
    t.restart();
    QCoro::waitFor(controller.load());
    page->repaint();
    r.shown = bench::ms(t.nsecsElapsed());

    CardList *list = page->list();
    QScrollBar *bar = list->verticalScrollBar();
    const int step = list->viewport()->height();
    for (int guard = 0; bar->value() < bar->maximum() && guard < 100000; ++guard) {
        t.restart();
        bar->setValue(bar->value() + step);
        page->repaint();
        r.scrollMax = std::max(r.scrollMax, bench::ms(t.nsecsElapsed()));
    }

    NotebookEntry e = controller.entries().front();
    e.description += QStringLiteral(" Edited.");
    t.restart();
    QCoro::waitFor(controller.save(e));
    page->repaint();
    r.edited = bench::ms(t.nsecsElapsed());

    delete page;
    return r;
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    QTextStream out(stdout);
    measure(100, false); // warms fonts and caches; not reported

    out << "entries   1 MB entry   db read   reload to painted list   slowest scroll step   save an edit\n";
    for (bool huge : {false, true})
        for (int n : {100, 1000, 10000}) {
            const Result r = bench::medianOfRounds(
                rounds, [n, huge] { return measure(n, huge); }, &Result::dbRead, &Result::shown, &Result::scrollMax,
                &Result::edited);
            out << QStringLiteral("%1 %2 %3 ms %4 ms %5 ms %6 ms\n")
                       .arg(r.rows, 7)
                       .arg(huge ? QStringLiteral("yes") : QStringLiteral("no"), 12)
                       .arg(r.dbRead, 7, 'f', 1)
                       .arg(r.shown, 21, 'f', 1)
                       .arg(r.scrollMax, 18, 'f', 1)
                       .arg(r.edited, 11, 'f', 1);
            out.flush();
        }
    return 0;
}
