#include "core/base/single_instance.h"

#include "core/base/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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

// One socket per database: apps on other databases keep theirs.
QString serverName(const QString &socketFolder, const QString &lockPath) {
    const QString id = QStringLiteral("quillet-")
                       + QString::fromLatin1(
                           QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
#ifdef Q_OS_WIN
    Q_UNUSED(socketFolder);
    return id; // a pipe name
#else
    return socketFolder + QLatin1Char('/') + id + QStringLiteral(".socket");
#endif
}

const QByteArray kActivate = QByteArrayLiteral("activate\n");
} // namespace

SingleInstance::SingleInstance(QString lockPath, QString socketFolder, QObject *parent)
    : QObject(parent),
      m_lockPath(lockPath.isEmpty() ? runtimeFolder(socketFolder) + QStringLiteral("/quillet.lock")
                                    : QFileInfo(lockPath).absoluteFilePath()),
      m_serverName(serverName(runtimeFolder(socketFolder), m_lockPath)), m_lock(m_lockPath) {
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
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    if (m_lock.tryLock(0)) {
        QDir().mkpath(QFileInfo(m_serverName).absolutePath());
        // A socket file left by a crashed app would make listening fail.
        QLocalServer::removeServer(m_serverName);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(m_serverName))
            logWarning(QStringLiteral("A second start cannot reach this one: %1").arg(m_server.errorString()));
        return true;
    }
    // A folder that takes no lock (write-protected) holds a database that only opens for reading.
    if (m_lock.error() != QLockFile::LockFailedError) {
        logWarning(QStringLiteral("No lock at %1; starting without checking for a running Quillet").arg(m_lockPath));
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
        socket.connectToServer(m_serverName);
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
