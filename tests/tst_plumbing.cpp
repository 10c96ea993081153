/*
 * Tests three pieces of plumbing: the service registry, detached coroutine tasks and an observable
 * value. A shared events list records destructor runs and task completions, so each test can check
 * what happened and in which order. init clears the list before every test.
 */
#include "log_capture.h"
#include "util/detach.h"
#include "util/observable.h"
#include "util/service_locator.h"

#include <QCoroTimer>
#include <QTimer>
#include <QtTest>

namespace {
QStringList events;

struct Hooked {
    bool foundAtStart = false;
    // Records whether the registry already returns this object while its start hook runs.
    void onStart() { foundAtStart = Services::find<Hooked>() == this; }
    ~Hooked() { events << "Hooked gone"; }
};

struct Plain {
    ~Plain() { events << "Plain gone"; }
};

// Waits ms on a single-shot timer, records "finished", then either throws or yields 1, so the
// failure arrives after detach has returned.
QCoro::Task<int> after(int ms, bool fail) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
    events << "finished";
    if (fail)
        throw AppError("late failure");
    co_return 1;
}

// Throws on its first run, before any suspension.
QCoro::Task<> failAtOnce() {
    throw AppError("early failure");
    co_return;
}
} // namespace

class TestPlumbing : public QObject {
    Q_OBJECT
private slots:
    void init() { events.clear(); }

    void registrationRunsTheStartHook() {
        Hooked &h = Services::put(std::make_unique<Hooked>());
        QVERIFY(h.foundAtStart);
        Plain &p = Services::put(std::make_unique<Plain>());
        QCOMPARE(&Services::get<Plain>(), &p);
        Services::reset();
        QVERIFY(!Services::has<Hooked>() && !Services::has<Plain>());
        // Plain was put last and is destroyed first by reset.
        QCOMPARE(events, QStringList({"Plain gone", "Hooked gone"}));
        QVERIFY_THROWS_EXCEPTION(AppError, Services::get<Plain>());
    }

    void detachedFailuresAreLogged() {
        LogCapture log;
        detach(after(10, true), "Late task");
        detach(failAtOnce(), "Early task");
        detach(after(10, false));
        // Only the two timer tasks record "finished", so once both have done so the late failure
        // has been thrown as well.
        QTRY_COMPARE(events.count("finished"), 2);
        // The early failure is logged first although it was detached second, because it throws at
        // once. The unnamed task succeeds and logs nothing.
        QCOMPARE(log.lines(), QStringList({LogCapture::red("Early task: early failure"),
                                           LogCapture::red("Late task: late failure")}));
    }

    void observableNotifiesOnChange() {
        Observable<int> value{1};
        int calls = 0;
        QObject context;
        value.onChanged(&context, [&] { ++calls; });
        // Setting the equal value does not notify.
        value.set(1);
        QCOMPARE(calls, 0);
        value.set(2);
        QCOMPARE(calls, 1);
        QCOMPARE(value(), 2);
        // touch notifies without any change of value.
        value.touch();
        QCOMPARE(calls, 2);
    }
};

QTEST_GUILESS_MAIN(TestPlumbing)
#include "tst_plumbing.moc"
