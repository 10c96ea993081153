/*
 * Tests DesktopNotificationBackend: scheduled reminders are kept in the pending file at
 * PendingNotificationStore's default path, and when due they are shown through a primary display
 * or, if it fails, through a fallback. start() builds a fresh backend over the same file with two
 * recording displays, as a new process would, and initialize() is awaited before anything is
 * scheduled. The tests move the fixed clock and call fireDue(), then check the displays' shown
 * lines, the shown signal, pending() and a separately loaded copy of the file. Further cases cover
 * unreadable files kept aside, retrying when no display can show, and clicks forwarded to
 * NotificationService.
 */
#include "core/base/clock.h"
#include "core/notify/desktop_notification_backend.h"
#include "core/notify/notification_service.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/recording_notification_display.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

namespace {
// The id goes into both title and body, so a shown line tells which request it came from; the
// channel fields are the same for every request.
NotificationRequest request(qint64 id, const QDateTime &when) {
    return {id, QStringLiteral("Title %1").arg(id), QStringLiteral("Body %1").arg(id), when,
            "channel", "Channel", "About the channel"};
}

// The line a recording display keeps for a request: for example line(5) is "5 Title 5: Body 5",
// since every %1 takes the id.
QString line(qint64 id) { return QStringLiteral("%1 Title %1: Body %1").arg(id); }

QList<qint64> ids(const QList<NotificationRequest> &list) {
    QList<qint64> out;
    for (const auto &n : list)
        out << n.id;
    return out;
}
} // namespace

class TestDesktopNotificationBackend : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Owns both displays; primary and fallback point into it and stay valid only until the next
    // start().
    std::unique_ptr<DesktopNotificationBackend> backend;
    RecordingNotificationDisplay *primary = nullptr;
    RecordingNotificationDisplay *fallback = nullptr;
    QDateTime now;

    void setNow(const QDateTime &t) {
        now = t;
        // Reinstalls the clock lambda each time, so it returns the new now.
        AppClock::set([this] { return now; });
    }

    // A backend as a new process makes it, over the same pending file.
    DesktopNotificationBackend &start() {
        // The old backend and its displays are destroyed first; the raw pointers are then set to
        // the new displays.
        backend.reset();
        auto p = std::make_unique<RecordingNotificationDisplay>();
        p->name = QStringLiteral("desktop notifications");
        primary = p.get();
        auto f = std::make_unique<RecordingNotificationDisplay>();
        f->name = QStringLiteral("tray messages");
        fallback = f.get();
        DesktopNotificationBackend::Displays fallbacks;
        fallbacks.push_back(std::move(f));
        // The constructor takes the fallback list first and the primary display second.
        backend = std::make_unique<DesktopNotificationBackend>(std::move(fallbacks), std::move(p));
        return *backend;
    }
    QString storePath() const { return PendingNotificationStore::defaultPath(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        setNow(QDateTime::fromString("2026-06-10T08:30:00", Qt::ISODate));
    }
    void cleanup() {
        backend.reset();
        fx.reset();
    }

    void pendingSurvivesARestart() {
        waitTask(start().initialize());
        // Reminder 1001 is due in 30 minutes and 20007 in two days; neither is due yet, so nothing
        // is shown.
        waitTask(backend->schedule(request(1001, now.addSecs(30 * 60))));
        waitTask(backend->schedule(request(20007, now.addDays(2))));
        QVERIFY(primary->shown.isEmpty());

        // Closed over the reminder's time: shown once at the next start, the later one kept.
        setNow(now.addSecs(60 * 60));
        // A new backend one hour later finds 1001 overdue and shows it during initialize().
        start();
        QSignalSpy shown(backend.get(), &NotificationBackend::shown);
        waitTask(backend->initialize());
        QCOMPARE(primary->shown, QStringList{line(1001)});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toLongLong(), 1001);
        QCOMPARE(ids(backend->pending()), QList<qint64>{20007});
        // The due time is unchanged: scheduled for 06-12 08:30, and with now at 06-10 09:30, now
        // plus two days minus one hour is again 06-12 08:30.
        QCOMPARE(backend->pending().first(), request(20007, now.addDays(2).addSecs(-60 * 60)));

        // A third start shows 1001 no more, because showing it removed it from the file.
        start();
        waitTask(backend->initialize());
        QVERIFY(primary->shown.isEmpty());
        QCOMPARE(ids(backend->pending()), QList<qint64>{20007});
    }

    void replaceCancelAndOrder() {
        waitTask(start().initialize());
        QSignalSpy shown(backend.get(), &NotificationBackend::shown);
        for (int id : {3, 1, 2})
            waitTask(backend->schedule(request(id, now.addSecs(60 * id))));
        waitTask(backend->schedule(request(4, now.addSecs(30))));
        // The same id replaces the earlier request, moving 4 from 30 seconds to a day away.
        waitTask(backend->schedule(request(4, now.addDays(1)))); // replaces the first 4
        waitTask(backend->cancel(3));
        waitTask(backend->cancel(99)); // nothing pending under it
        QCOMPARE(ids(backend->pending()), (QList<qint64>{1, 2, 4}));

        // Five minutes later 1 and 2 are due but 4 is not; the second fireDue shows nothing more.
        setNow(now.addSecs(5 * 60));
        backend->fireDue();
        backend->fireDue();
        QCOMPARE(primary->shown, (QStringList{line(1), line(2)}));
        QCOMPARE(shown.size(), 2);
        // A fresh store over the same file sees only 4, so shown and cancelled reminders are
        // removed from the file too.
        QCOMPARE(ids(PendingNotificationStore(storePath()).load()), QList<qint64>{4});
    }

    void firesWhileTheAppRuns() {
        // Runs with real time instead of the fixed now, so reminder 5 must be shown by the
        // backend's own timer about 200 ms later, not by fireDue.
        AppClock::set({});
        waitTask(start().initialize());
        QSignalSpy shown(backend.get(), &NotificationBackend::shown);
        waitTask(backend->schedule(request(5, AppClock::now().addMSecs(200))));
        QTRY_COMPARE_WITH_TIMEOUT(primary->shown, QStringList{line(5)}, 10000);
        QCOMPARE(shown.size(), 1);
        QVERIFY(backend->pending().isEmpty());
        QVERIFY(PendingNotificationStore(storePath()).load().isEmpty());
    }

    // A wait longer than a timer can hold must not fire at once.
    void farRemindersWaitInShortSteps() {
        waitTask(start().initialize());
        waitTask(backend->schedule(request(6, now.addDays(40))));
        // 40 days is 3,456,000,000 ms, beyond the int range a QTimer interval can hold, so the
        // timer must be set to at most maxWaitMs.
        auto *timer = backend->findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        QVERIFY(timer->remainingTime() > 0 && timer->remainingTime() <= DesktopNotificationBackend::maxWaitMs);
        // Firing before the due time shows nothing and keeps the reminder.
        backend->fireDue();
        QVERIFY(primary->shown.isEmpty());
        QCOMPARE(ids(backend->pending()), QList<qint64>{6});
    }

    void brokenFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        // The four rows are invalid JSON, a top-level array with no pending list, an unreadable
        // time, and an id that is not a whole number.
        QTest::newRow("not JSON") << QByteArray("{\"pending\": [");
        QTest::newRow("no list") << QByteArray("[1, 2]");
        QTest::newRow("time unreadable")
            << QByteArray(R"({"pending": [{"id": 1, "title": "t", "body": "b", "when": "soon"}]})");
        QTest::newRow("fractional id")
            << QByteArray(R"({"pending": [{"id": 1.5, "title": "t", "body": "b", "when": "2026-06-10T08:00:00Z"}]})");
    }
    void brokenFileIsKeptAside() {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(storePath(), content));
        LogCapture log;
        waitTask(start().initialize());
        QVERIFY(backend->pending().isEmpty());
        QVERIFY(primary->shown.isEmpty());
        const QDir folder = QFileInfo(storePath()).dir();
        // The file as it was is copied aside exactly once, under a name ending in broken- plus a
        // suffix.
        const QStringList aside = folder.entryList({"pending_notifications.json.broken-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(folder.filePath(aside.first())), content);
        QCOMPARE(log.lines().size(), 1);
        // One log line, starting with the ANSI red escape.
        QVERIFY(log.lines().first().startsWith("\x1b[31mReminder file "));
        // The notice for the learner names the copy's path.
        QVERIFY(backend->resetNotice().contains(folder.filePath(aside.first())));

        // After the reset, scheduling writes a new file holding only 7.
        waitTask(backend->schedule(request(7, now.addDays(1))));
        QCOMPARE(ids(PendingNotificationStore(storePath()).load()), QList<qint64>{7});
    }

    // One entry without a body: the good word reminders stay, the file as it
    // was is kept aside, and the learner is told once.
    void badEntriesAreDroppedTheOthersKept() {
        // Entry 20008 has no body; the other two are complete.
        const QByteArray content = R"({"pending": [
            {"id": 20007, "title": "Time to review", "body": "Word 7", "when": "2026-06-11T08:00:00.000Z"},
            {"id": 20008, "title": "Time to review", "when": "2026-06-12T08:00:00.000Z"},
            {"id": 20009, "title": "Time to review", "body": "Word 9", "when": "2026-06-13T08:00:00.000Z"}]})";
        QVERIFY(writeFile(storePath(), content));
        LogCapture log;
        waitTask(start().initialize());
        QCOMPARE(ids(backend->pending()), (QList<qint64>{20007, 20009}));
        const QString notice = backend->resetNotice();
        QVERIFY2(notice.startsWith("1 reminder could not be read and was dropped; your other reminders are kept."),
                 qPrintable(notice));
        const QDir folder = QFileInfo(storePath()).dir();
        const QStringList aside = folder.entryList({"pending_notifications.json.broken-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(folder.filePath(aside.first())), content);
        QVERIFY(notice.contains(folder.filePath(aside.first())));
        QCOMPARE(log.lines().size(), 1);
        // The log line counts one dropped and two kept.
        QVERIFY(log.lines().first().contains("1 reminder without id, title, body or time dropped, 2 kept"));

        // The file now holds the good ones: the next start finds nothing to tell.
        start();
        // The rewritten file loads cleanly: no notice, and no second broken copy.
        waitTask(backend->initialize());
        QCOMPARE(ids(backend->pending()), (QList<qint64>{20007, 20009}));
        QCOMPARE(backend->resetNotice(), QString());
        QCOMPARE(folder.entryList({"pending_notifications.json.broken-*"}).size(), 1);
    }

    void fallsBackWhenTheDesktopCannotShow() {
        waitTask(start().initialize());
        // A non-empty failWith makes the primary display fail with that reason.
        primary->failWith = "no D-Bus session bus";
        LogCapture log;
        QSignalSpy shown(backend.get(), &NotificationBackend::shown);
        for (int id : {1, 2})
            waitTask(backend->schedule(request(id, now.addSecs(60 * id))));
        setNow(now.addSecs(5 * 60));
        backend->fireDue();
        QTRY_COMPARE(fallback->shown, (QStringList{line(1), line(2)}));
        // The primary's failure is logged once, although two reminders were due.
        QCOMPARE(log.lines(), QStringList{LogCapture::yellow(
                                  "Reminders cannot be shown as desktop notifications (no D-Bus session bus)")});
        QCOMPARE(shown.size(), 2);
        // Shown by the fallback still counts as shown, so both leave pending() and the file.
        QVERIFY(backend->pending().isEmpty());
        QVERIFY(PendingNotificationStore(storePath()).load().isEmpty());
    }

    // Nothing can show it now: it stays pending (in the file too) and is
    // shown once something can, never used up unseen.
    void keptUntilSomethingCanShowIt() {
        waitTask(start().initialize());
        primary->failWith = "no D-Bus session bus";
        fallback->failWith = "no system tray";
        LogCapture log;
        QSignalSpy shown(backend.get(), &NotificationBackend::shown);
        // Reminder 1 becomes due after one minute and 2 after a day.
        waitTask(backend->schedule(request(1, now.addSecs(60))));
        waitTask(backend->schedule(request(2, now.addDays(1))));
        setNow(now.addSecs(5 * 60));
        backend->fireDue();
        // Each display's failure is logged once, then one line says the due reminder is kept.
        QCOMPARE(log.lines(), (QStringList{
                                  LogCapture::yellow("Reminders cannot be shown as desktop notifications (no D-Bus session bus)"),
                                  LogCapture::yellow("Reminders cannot be shown as tray messages (no system tray)"),
                                  LogCapture::yellow("A due reminder could not be shown; it is kept and tried again"),
                              }));
        QCOMPARE(shown.size(), 0);
        QCOMPARE(ids(backend->pending()), (QList<qint64>{1, 2}));
        QCOMPARE(ids(PendingNotificationStore(storePath()).load()), (QList<qint64>{1, 2}));
        // Not tried again at once, nor logged again when it is.
        auto *timer = backend->findChild<QTimer *>();
        QVERIFY(timer->isActive());
        // The retry waits about retryMs, not zero; the 1000 ms allows for the time elapsed since
        // the timer was started.
        QVERIFY(timer->remainingTime() >= DesktopNotificationBackend::retryMs - 1000);
        // After the retry interval the reminder is tried again, but no new log line appears and
        // both stay pending.
        setNow(now.addMSecs(DesktopNotificationBackend::retryMs));
        backend->fireDue();
        QCOMPARE(log.lines().size(), 3);
        QCOMPARE(ids(backend->pending()), (QList<qint64>{1, 2}));

        // The window came back to the front: shown at once, once.
        fallback->failWith.clear();
        // The available signal alone makes the backend show reminder 1 at once, with no fireDue; 2
        // is not due yet.
        emit fallback->available();
        QCOMPARE(fallback->shown, QStringList{line(1)});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(ids(backend->pending()), QList<qint64>{2});
        QCOMPARE(ids(PendingNotificationStore(storePath()).load()), QList<qint64>{2});
        // A later fireDue does not show 1 a second time.
        backend->fireDue();
        QCOMPARE(fallback->shown, QStringList{line(1)});
    }

    void clicksReachTheService() {
        auto &service = NotificationService::instance();
        start();
        // Moving the backend into the service leaves the member empty, while primary and fallback
        // still point at displays now owned by the service.
        service.setBackend(std::move(backend));
        waitTask(service.init());
        QSignalSpy activated(&service, &NotificationService::activated);
        // Clicks on either display reach the service's activated signal with their ids, in order.
        emit primary->activated(20007);
        emit fallback->activated(1001);
        QCOMPARE(activated.size(), 2);
        QCOMPARE(activated.at(0).first().toLongLong(), 20007);
        QCOMPARE(activated.at(1).first().toLongLong(), 1001);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestDesktopNotificationBackend)
#include "tst_notify_desktop_backend.moc"
