#pragma once

#include "core/notify/notification_backend.h"

#include <QList>
#include <QString>

// The notifications still to show, kept in a JSON file so that they survive
// a restart. Times are stored as UTC instants.
class PendingNotificationStore {
public:
    explicit PendingNotificationStore(QString path);

    // The stored list, or none when there is no file. A file that cannot be
    // read is kept aside (`<file>.broken-<time>`), logged, and reads as none.
    // Entries that cannot be read (no body, no time) are dropped and the rest
    // kept: a copy of the file goes aside and the file is written again
    // without them.
    QList<NotificationRequest> load();
    // After load(): what the learner is told once when reminders were lost; empty when none were.
    const QString &resetNotice() const { return m_resetNotice; }
    // Replaces the file in one step; throws AppError when it cannot.
    void save(const QList<NotificationRequest> &pending);

    const QString &path() const { return m_path; }
    // The file in the app's data folder.
    static QString defaultPath();

private:
    QString m_path;
    QString m_resetNotice;
};
