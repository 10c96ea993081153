#include "core/audio/media_engine_log.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/quit_signals.h"
#include "core/base/single_instance.h"
#include "core/models/database_service.h"
#include "core/notify/desktop_notification_backend.h"
#include "core/notify/notification_service.h"
#include "ui/shell/main_app.h"
#include "ui/shell/tray_notification_display.h"
#include "ui/shell/window_notification_display.h"

#include <QApplication>

namespace {
int run(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillet"));
    // One app per study database: a second start only brings the running
    // window to the front. Without a documents folder there is no database to
    // lock; start-up then says why.
    QString lockPath;
    try {
        lockPath = DatabaseService::databasePath() + QStringLiteral(".lock");
    } catch (const std::exception &) {
    }
    SingleInstance instance(lockPath);
    if (!instance.claim())
        return 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, &raiseMainWindow);
    quitOnTerminationSignals(&externalQuitExitCode);
    // Reminders show as desktop notifications, or as tray messages where the
    // desktop has no notification service, or else in the window; a click
    // brings the window forward.
    auto &notifications = NotificationService::instance();
    try {
        DesktopNotificationBackend::Displays fallbacks;
        fallbacks.push_back(std::make_unique<TrayNotificationDisplay>());
        fallbacks.push_back(std::make_unique<WindowNotificationDisplay>());
        notifications.setBackend(std::make_unique<DesktopNotificationBackend>(std::move(fallbacks)));
    } catch (const std::exception &e) {
        // Its folder cannot be used (no HOME, no rights): start-up tells why instead of a crash here.
        logWarning(QStringLiteral("Reminders: ") + errorText(e));
    }
    QObject::connect(&notifications, &NotificationService::activated, &app, &raiseMainWindow);
    quietMediaEngineLog();
    // Start-up runs on the event loop; the window appears when it is done.
    auto startup = launchApp();
    return app.exec();
}
} // namespace

int main(int argc, char **argv) { endApp(run(argc, argv)); }
