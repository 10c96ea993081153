#include "core/audio/media_engine_log.h"
#include "ui/shell/main_app.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillet"));
    quietMediaEngineLog();
    // Start-up runs on the event loop; the window appears when it is done.
    auto startup = launchApp();
    return app.exec();
}
