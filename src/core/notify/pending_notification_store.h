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
    QList<NotificationRequest> load();
    // Replaces the file in one step; throws AppError when it cannot.
    void save(const QList<NotificationRequest> &pending);

    const QString &path() const { return m_path; }
    // The file in the app's data folder.
    static QString defaultPath();

private:
    QString m_path;
};
