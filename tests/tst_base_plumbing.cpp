/*
 * Exercises small shared pieces: the service registry with its start hook and teardown order,
 * detach reporting coroutine failures to the log and the user error sink, finishing coroutines
 * parked on nextTurn without a running loop, exact colored log lines, and Observable's change
 * notification. A file-wide events list collects what destructors and coroutines do. init clears
 * it before each test, so each test compares only its own order of events.
 */
#include "core/base/detach.h"
#include "core/base/log.h"
#include "core/base/next_turn.h"
#include "core/base/observable.h"
#include "core/base/service_locator.h"
#include "support/log_capture.h"
#include "support/test_main.h"

#include <QCoroTimer>
#include <QTimer>
#include <QtTest>

namespace {
QStringList events;

struct Hooked {
    bool foundAtStart = false;
    // Records whether the registry already finds this very object when the hook runs, that is,
    // whether registration comes before the hook.
    void onStart() { foundAtStart = Services::find<Hooked>() == this; }
    ~Hooked() { events << "Hooked gone"; }
};

struct Plain {
    ~Plain() { events << "Plain gone"; }
};

// Waits ms on a single-shot timer, records "finished", then throws or returns 1, so its failure
// comes only after detach has returned.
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

struct Entry {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<Entry> entries;
// Stores each message's type, category and text instead of printing it, so the exact lines can be
// compared.
void record(QtMsgType type, const QMessageLogContext &ctx, const QString &text) {
    entries.append({type, QByteArray(ctx.category), text});
}

QCoro::Task<> resumeLater(QString name) {
    co_await nextTurn();
    events << name;
    co_await nextTurn();
    events << name + " again";
}

// Throws before its first suspension, unlike after, which fails only once its timer has fired.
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
        // reset destroys the services in reverse order of registration: Plain first, then Hooked.
        Services::reset();
        QVERIFY(!Services::has<Hooked>() && !Services::has<Plain>());
        QCOMPARE(events, QStringList({"Plain gone", "Hooked gone"}));
        QVERIFY_THROWS_EXCEPTION(AppError, Services::get<Plain>());
    }

    void detachedFailuresAreLoggedAndReported() {
        LogCapture log;
        QStringList reported;
        UserErrors::setSink([&](const QString &title, const QString &message) { reported << title + " | " + message; });
        detach(after(10, true), "Late task");
        detach(failAtOnce(), "Early task");
        detach(after(10, false));
        // Waits until both timed tasks have finished, failing or not.
        QTRY_COMPARE(events.count("finished"), 2);
        UserErrors::setSink({});
        // Early task is logged first because it throws at once; Late task fails only after its 10
        // ms timer.
        QCOMPARE(log.lines(), QStringList({LogCapture::red("Early task: early failure"),
                                           LogCapture::red("Late task: late failure")}));
        QCOMPARE(reported, QStringList({"Early task | early failure", "Late task | late failure"}));
    }

    // Work waiting for the next turn of the event loop is finished at quit, in order, even what it queues then.
    void pendingTurnsFinishWithoutTheLoop() {
        resumeLater("first");
        resumeLater("second");
        QVERIFY(events.isEmpty());
        finishPendingTurns();
        // Both coroutines resume in the order they were started, then the steps they queued while
        // running, so finishPendingTurns keeps going until nothing is left queued.
        QCOMPARE(events, QStringList({"first", "second", "first again", "second again"}));
    }

    void logLinesAreExact() {
        entries.clear();
        const QtMessageHandler previous = qInstallMessageHandler(record);
        logError("Failed to fetch MP3:body");
        logWarning("");
        logCyan("cyan");
        logSuccess("Added 1 new sentences to the database");
        logError(42);
        qInstallMessageHandler(previous);
        // Each level wraps its text in an ANSI color and a reset: 31 for error, 33 for warning, 36
        // for cyan, 32 for success. An empty warning still gives both codes, and the number 42 is
        // logged as its digits.
        const QStringList expected{"\x1b[31mFailed to fetch MP3:body\x1b[0m", "\x1b[33m\x1b[0m", "\x1b[36mcyan\x1b[0m",
                                   "\x1b[32mAdded 1 new sentences to the database\x1b[0m", "\x1b[31m42\x1b[0m"};
        QCOMPARE(entries.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(entries[i].text, expected[i]);
            // Every level goes out as a debug message in the default category; only the color
            // tells them apart.
            QCOMPARE(entries[i].type, QtDebugMsg);
            QCOMPARE(entries[i].category, QByteArray("default"));
        }
    }

    void observableNotifiesOnChange() {
        Observable<int> value{1};
        int calls = 0;
        QObject context;
        value.onChanged(&context, [&] { ++calls; });
        // Setting the same value does not notify; touch notifies with no change at all.
        value.set(1);
        QCOMPARE(calls, 0);
        value.set(2);
        QCOMPARE(calls, 1);
        QCOMPARE(value(), 2);
        value.touch();
        QCOMPARE(calls, 2);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestPlumbing)
#include "tst_base_plumbing.moc"
