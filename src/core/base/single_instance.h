#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running app per study database. The first start holds a lock file
// beside the database and listens on a local socket named after it in the
// runtime folder; a later start on the same database finds the lock taken
// (whatever its runtime folder), asks the running app over the socket to
// bring its window to the front, and ends. A lock left by a crashed app is
// taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // lockPath: the lock file, beside the database (empty: in the socket
    // folder, where there is no database to go by). socketFolder: where the
    // socket lives; empty takes the platform's runtime folder.
    explicit SingleInstance(QString lockPath, QString socketFolder = QString(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the one running app (the lock is held and the socket
    // listens, or the folder allows no lock at all); false when another one
    // runs (it has been asked to come to the front).
    bool claim();

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    void askRunningApp();

    QString m_lockPath;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
};
