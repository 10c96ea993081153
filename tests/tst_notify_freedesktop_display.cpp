/*
 * Exercises the desktop notification backend end to end over a real D-Bus session bus. A fake
 * notification server, exported on a second named connection to the same bus, records each Notify
 * call and can emit ActionInvoked signals, while the backend under test reaches it through the
 * default session connection. Each test sets a controllable clock, schedules a reminder through
 * NotificationService, moves the clock past it and calls fireDue. It then checks what reached the
 * fake server, the recording tray fallback or the activated signal. initTestCase has to run first,
 * because it provides the bus and the server connection that init and cleanup register on.
 */
#include "core/base/clock.h"
#include "core/notify/desktop_notification_backend.h"
#include "core/notify/freedesktop_notification_display.h"
#include "core/notify/notification_service.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/recording_notification_display.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QtTest>

namespace {
// Stands in for the desktop's notification service on the test's bus.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One recorded Notify call, keeping the arguments in the order the D-Bus method receives them
    // so a test can compare each field.
    struct Call {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    // Notify calls in arrival order; tests poll it with QTRY because calls arrive through the
    // event loop, not synchronously.
    QList<Call> calls;
    // Id of the last notification; Notify increments it before returning it, so the first
    // notification gets 41, and tests read this field to know which id to click.
    uint lastId = 40;
    // A click the server reports before its answer to Notify has left.
    bool clickBeforeAnswering = false;

public slots:
    // Exported as the D-Bus Notify method through ExportAllSlots; the slot name and argument types
    // must match the interface for the call to be dispatched here.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout) {
        calls << Call{appName, replacesId, appIcon, summary, body, actions, hints, timeout};
        ++lastId;
        // The signal leaves on the server's own connection before the reply is returned, so the
        // client sees ActionInvoked for an id it has not yet been told about.
        if (clickBeforeAnswering) {
            auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
            // The action key default is the one the backend lists first, as the first test checks.
            signal << lastId << QStringLiteral("default");
            QDBusConnection(QStringLiteral("fake-notification-server")).send(signal);
        }
        return lastId;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    void CloseNotification(uint) {}
};

// Name of the second bus connection that owns the notification service, so the server is a
// separate peer from the default session connection the backend uses.
const QString kServerConnection = QStringLiteral("fake-notification-server");
} // namespace

class TestFreedesktopNotificationDisplay : public QObject {
    Q_OBJECT
    std::unique_ptr<QProcess> ownBus;
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<FakeNotificationServer> server;
    // Non-owning pointer to the tray handed to the backend; startService resets it each time a
    // backend is installed.
    RecordingNotificationDisplay *fallback = nullptr;
    QDateTime now;

    QDBusConnection serverBus() const { return QDBusConnection(kServerConnection); }

    void setNow(const QDateTime &t) {
        now = t;
        // The clock captures this and reads now on each call, so later setNow calls move time
        // without reinstalling anything.
        AppClock::set([this] { return now; });
    }

    // The service over the real desktop backend, with a recording tray.
    DesktopNotificationBackend &startService(std::unique_ptr<NotificationDisplay> primary = nullptr) {
        auto tray = std::make_unique<RecordingNotificationDisplay>();
        fallback = tray.get();
        DesktopNotificationBackend::Displays fallbacks;
        fallbacks.push_back(std::move(tray));
        auto &service = NotificationService::instance();
        service.setBackend(std::make_unique<DesktopNotificationBackend>(std::move(fallbacks), std::move(primary)));
        // The service is initialised before any test schedules through it.
        waitTask(service.init());
        // The cast holds because the backend installed two lines above is a
        // DesktopNotificationBackend.
        return *static_cast<DesktopNotificationBackend *>(service.backend());
    }

private slots:
    void initTestCase() {
        // Run alone, the test brings its own bus; the test command gives it a private one.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            // Without a bus address a private dbus-daemon is started; --print-address=1 writes its
            // address to stdout, which becomes the session address before any connection is
            // opened.
            ownBus = std::make_unique<QProcess>();
            ownBus->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
            if (!ownBus->waitForStarted() || !ownBus->waitForReadyRead(10000))
                QSKIP("No D-Bus session bus given and dbus-daemon could not be started");
            qputenv("DBUS_SESSION_BUS_ADDRESS", ownBus->readLine().trimmed());
        }
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("The D-Bus session bus cannot be reached");
        // Opens a second connection to the same session bus under kServerConnection; serverBus
        // looks it up later by that name.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServerConnection);
        QVERIFY(bus.isConnected());
        // A real notification service would take the calls meant for the fake, so the test skips
        // rather than run against it.
        if (bus.interface()->isServiceRegistered(FreedesktopNotificationDisplay::service))
            QSKIP("This session bus already has a notification service; run the test through "
                  "`scripts/quillet test` or without DBUS_SESSION_BUS_ADDRESS");
    }
    void cleanupTestCase() {
        // The named connection is closed before the private daemon is killed.
        QDBusConnection::disconnectFromBus(kServerConnection);
        if (ownBus) {
            ownBus->kill();
            ownBus->waitForFinished();
        }
    }

    void init() {
        fx = std::make_unique<AppFixture>();
        setNow(QDateTime::fromString("2026-06-10T08:30:00", Qt::ISODate));
        // Each test gets a fresh server, so its calls and lastId start over.
        server = std::make_unique<FakeNotificationServer>();
        QVERIFY(serverBus().registerObject(FreedesktopNotificationDisplay::path, server.get(),
                                           QDBusConnection::ExportAllSlots));
        QVERIFY(serverBus().registerService(FreedesktopNotificationDisplay::service));
    }
    void cleanup() {
        // The name is released and the object unregistered before the server is deleted, so no
        // call is routed to a freed object.
        serverBus().unregisterService(FreedesktopNotificationDisplay::service);
        serverBus().unregisterObject(FreedesktopNotificationDisplay::path);
        fx.reset();
        server.reset();
    }

    void dueReminderIsSentToTheDesktopAndAClickComesBack() {
        DesktopNotificationBackend &backend = startService();
        auto &service = NotificationService::instance();
        // Word 7 is due a minute from now; moving the clock two minutes ahead and calling fireDue
        // makes it due.
        waitTask(service.scheduleWordReview(7, now.addSecs(60), "florist"));
        setNow(now.addSecs(120));
        backend.fireDue();
        // Notify arrives asynchronously, so the count is polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(server->calls.size(), 1, 10000);
        const FakeNotificationServer::Call call = server->calls.first();
        QCOMPARE(call.appName, "Quillet");
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.appIcon, "quillet");
        QCOMPARE(call.summary, "Time to review");
        QCOMPARE(call.body, "Do you still remember \"florist\"? Tap to review it and lock it into memory.");
        QCOMPARE(call.actions.value(0), "default");
        QCOMPARE(call.hints.value("desktop-entry").toString(), "quillet");
        // A timeout of -1 leaves expiry to the server, as the Notifications specification defines
        // it.
        QCOMPARE(call.timeout, -1);
        // The tray stays empty because the desktop server accepted the notification.
        QVERIFY(fallback->shown.isEmpty());

        // The service tells which notification was clicked by its own id.
        QSignalSpy activated(&service, &NotificationService::activated);
        auto signal = QDBusMessage::createSignal(FreedesktopNotificationDisplay::path,
                                                 FreedesktopNotificationDisplay::service,
                                                 QStringLiteral("ActionInvoked"));
        // The click names the server's id, lastId, which is 41 here, not the app's own id.
        signal << server->lastId << QStringLiteral("default");
        QVERIFY(serverBus().send(signal));
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 10000);
        // activated carries the app's id: word 7 maps to 20007, so the backend translated the
        // server id back.
        QCOMPARE(activated.first().first().toLongLong(), 20007);
    }

    void clickReportedBeforeTheAnswerStillComesBack() {
        DesktopNotificationBackend &backend = startService();
        auto &service = NotificationService::instance();
        QSignalSpy activated(&service, &NotificationService::activated);
        // Set before scheduling so the very first Notify emits the click ahead of its reply.
        server->clickBeforeAnswering = true;
        waitTask(service.scheduleWordReview(8, now.addSecs(60), "catering"));
        setNow(now.addSecs(120));
        backend.fireDue();
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 10000);
        // Word 8 still gives 20008 although the click arrived before the backend knew the server
        // id.
        QCOMPARE(activated.first().first().toLongLong(), 20008);
    }

    void withoutTheServiceTheTrayShowsIt_data() {
        QTest::addColumn<bool>("busConnected");
        QTest::addColumn<QString>("reason");
        // The bus is reachable but nothing owns the service name, so Notify fails with
        // ServiceUnknown.
        QTest::newRow("no notification service") << true << "org.freedesktop.DBus.Error.ServiceUnknown";
        // A connection named never-connected was never opened, so the display has no bus to call.
        QTest::newRow("no session bus") << false << "no D-Bus session bus";
    }
    void withoutTheServiceTheTrayShowsIt() {
        QFETCH(bool, busConnected);
        QFETCH(QString, reason);
        // Releases the fake's name so that neither row finds a notification service.
        serverBus().unregisterService(FreedesktopNotificationDisplay::service);
        DesktopNotificationBackend &backend = startService(std::make_unique<FreedesktopNotificationDisplay>(
            busConnected ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("never-connected"))));
        LogCapture log;
        // A learning reminder at hour 9 for 2 idioms; moving the clock an hour past 08:30 makes it
        // due.
        waitTask(NotificationService::instance().updateLearningReminder(true, 9, 2));
        setNow(now.addSecs(3600));
        backend.fireDue();
        QTRY_COMPARE_WITH_TIMEOUT(fallback->shown.size(), 1, 10000);
        // The recorded line joins the reminder id 1001, the title and the body.
        QCOMPARE(fallback->shown.first(),
                 "1001 Idiom practice: You have 2 idioms to review. Keep going until you've fully learned them!");
        // Exactly one warning is logged, in yellow, naming why the desktop could not be used; the
        // reason column gives that cause.
        QCOMPARE(log.lines().size(), 1);
        const QString line = log.lines().first();
        QVERIFY2(line.startsWith("\x1b[33mReminders cannot be shown as desktop notifications (" + reason),
                 qPrintable(line));
        QVERIFY(server->calls.isEmpty());
    }
};

QUILLET_GUILESS_TEST_MAIN(TestFreedesktopNotificationDisplay)
#include "tst_notify_freedesktop_display.moc"
