#include "core/base/single_instance.h"

#include "core/base/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
QString runtimeFolder(const QString &given) {
    if (!given.isEmpty())
        return given;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString serverName(const QString &folder) {
#ifdef Q_OS_WIN
    // A pipe name, one per runtime folder.
    return QStringLiteral("quillet-")
           + QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
#else
    return folder + QStringLiteral("/quillet.socket");
#endif
}

const QByteArray kActivate = QByteArrayLiteral("activate\n");
} // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent)
    : QObject(parent), m_folder(runtimeFolder(folder)), m_lock(m_folder + QStringLiteral("/quillet.lock")) {
    // Only a lock whose process is gone is stale, however long the app runs.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() {
    m_server.close();
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool SingleInstance::claim() {
    QDir().mkpath(m_folder);
    if (m_lock.tryLock(0)) {
        // A socket file left by a crashed app would make listening fail.
        QLocalServer::removeServer(serverName(m_folder));
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(serverName(m_folder)))
            logWarning(QStringLiteral("A second start cannot reach this one: %1").arg(m_server.errorString()));
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        logWarning(QStringLiteral("No lock in %1; starting without checking for a running Quillet").arg(m_folder));
        return true;
    }
    askRunningApp();
    return false;
}

void SingleInstance::askRunningApp() {
    // The running app may have taken the lock a moment ago and not listen yet.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(serverName(m_folder));
        if (socket.waitForConnected(1000)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            logCyan(QStringLiteral("Quillet is already running; brought its window to the front"));
            return;
        }
        QThread::msleep(50);
    }
    logWarning(QStringLiteral("Quillet is already running but did not answer"));
}
