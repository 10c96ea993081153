#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running app per user. The first start holds a lock file in the runtime
// folder and listens on a local socket beside it; a later start finds the lock
// taken, asks the running app over the socket to bring its window to the
// front, and ends. A lock left by a crashed app is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; empty takes the platform's runtime folder.
    explicit SingleInstance(QString folder = QString(), QObject *parent = nullptr);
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

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};
