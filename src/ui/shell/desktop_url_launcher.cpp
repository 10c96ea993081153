#include "ui/shell/desktop_url_launcher.h"

#include <QCoroProcess>
#include <QCoroSignal>
#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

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
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
    if (!co_await qCoro(process).waitForStarted(5000))
        co_return false;
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::finished);
    co_return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
#endif
}
