#include "ui/shell/desktop_url_launcher.h"

#include "core/base/log.h"

#include <QCoroProcess>
#include <QCoroSignal>
#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
// A noisy opener (one that tries a dozen browsers) fills no more of the log.
constexpr int kOpenerLogLines = 40;

// What the opener wrote, into the app's log.
void logOpenerOutput(QFile &output) {
    output.seek(0);
    int lines = 0;
    while (!output.atEnd()) {
        const QString line = QString::fromLocal8Bit(output.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        if (++lines > kOpenerLogLines) {
            logPlain(QStringLiteral("xdg-open: …"));
            return;
        }
        logPlain(QStringLiteral("xdg-open: ") + line);
    }
}
} // namespace

QCoro::Task<bool> DesktopUrlLauncher::canLaunch(QUrl url) {
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        co_return false;
#if defined(Q_OS_WIN)
    const QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
    co_return key.contains(QStringLiteral("URL Protocol"));
#elif defined(Q_OS_MACOS)
    // No cheap question to ask: opening it tells.
    co_return true;
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        co_return false;
    QProcess process;
    process.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                            QStringLiteral("x-scheme-handler/") + scheme});
    auto waiter = qCoro(process);
    if (!co_await waiter.waitForStarted(5000) || !co_await waiter.waitForFinished(5000))
        co_return false;
    co_return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
#endif
}

QCoro::Task<bool> DesktopUrlLauncher::launch(QUrl url) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    co_return QDesktopServices::openUrl(url);
#else
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without it Qt looks for a browser by other names.
    if (xdgOpen.isEmpty())
        co_return QDesktopServices::openUrl(url);
    // What the opener says goes to the log, not the terminal. Through a file,
    // not a pipe: an application it starts in the background inherits it and
    // may write to it after the opener has ended.
    QTemporaryFile output;
    QProcess process;
    if (output.open()) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(output.fileName());
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    const QString link = url.toString(QUrl::FullyEncoded);
    process.start(xdgOpen, {link});
    if (!co_await qCoro(process).waitForStarted(5000)) {
        logWarning(QStringLiteral("Could not open ") + link + QStringLiteral(": xdg-open did not start"));
        co_return false;
    }
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::finished);
    const bool opened = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!opened)
        logWarning(process.exitStatus() == QProcess::NormalExit
                       ? QStringLiteral("Could not open %1: xdg-open ended with status %2").arg(link).arg(process.exitCode())
                       : QStringLiteral("Could not open %1: xdg-open stopped").arg(link));
    if (output.isOpen())
        logOpenerOutput(output);
    co_return opened;
#endif
}
