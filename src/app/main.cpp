#include "core/base/quit_signals.h"
#include "core/base/single_instance.h"
#include "ui/shell/main_app.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillet"));
    // A second start only brings the running window to the front.
    SingleInstance instance;
    if (!instance.claim())
        return 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, &raiseMainWindow);
    quitOnTerminationSignals();
    // Start-up runs on the event loop; the window appears when it is done.
    auto startup = launchApp();
    return app.exec();
}
