/*
 * Tests that a reminder is refused with an AppError while the overlay host's window is not in
 * front, and appears as a snackbar reading "title: message" once it is. Each test gets a fresh
 * fixture, default theme, a 700×500 host and a clock pinned to one morning; cleanup destroys them
 * in reverse order.
 */
#include "core/base/clock.h"
#include "core/notify/desktop_notification_backend.h"
#include "support/app_fixture.h"
#include "support/recording_notification_display.h"
#include "support/root_overlay_host.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "ui/overlay/snackbar.h"
#include "ui/shell/window_notification_display.h"
#include "ui/theme/app_theme.h"

#include <QtTest>

// A desktop with neither a notification service nor a tray: reminders show
// in the window while it is in front, and wait while it is not.
class TestWindowNotificationDisplay : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    QDateTime now;

    // The clock lambda reads the member through this, so it reports whatever now holds at the
    // moment it is called.
    void setNow(const QDateTime &t) {
        now = t;
        AppClock::set([this] { return now; });
    }
    // Yields an empty string when no snackbar exists, so comparisons fail instead of dereferencing
    // null.
    QString snackbarText() const {
        return host->snackbar() ? host->snackbar()->title() + QStringLiteral(": ") + host->snackbar()->message() : QString();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(700, 500));
        setNow(QDateTime::fromString("2026-06-10T08:30:00", Qt::ISODate));
    }
    void cleanup() {
        // The host goes before the fixture it was created after.
        host.reset();
        fx.reset();
    }

    void showsOnlyInAWindowInFront() {
        WindowNotificationDisplay display;
        bool refused = false;
        try {
            waitTask(display.show(1, QStringLiteral("Time to review"), QStringLiteral("Body")));
        } catch (const AppError &) {
            refused = true;
        }
        QVERIFY(refused);
        QVERIFY(!host->snackbar());
        // Brings the window to the front; the same show call then succeeds.
        QVERIFY(host->showActive());
        waitTask(display.show(1, QStringLiteral("Time to review"), QStringLiteral("Body")));
        QCOMPARE(snackbarText(), QStringLiteral("Time to review: Body"));
    }
};

QUILLET_TEST_MAIN(TestWindowNotificationDisplay)
#include "tst_shell_window_notification_display.moc"
