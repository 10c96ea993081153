#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// One notification to show at a moment. The channel groups notifications on
// platforms that have channels; desktops show title and body only.
struct NotificationRequest {
    qint64 id = 0;
    QString title;
    QString body;
    QDateTime when;
    QString channelId;
    QString channelName;
    QString channelDescription;

    bool operator==(const NotificationRequest &) const = default;
};

// The platform's local-notification facility: keeps notifications for later
// and shows each once at its time.
class NotificationBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Made ready once before anything is scheduled; throws AppError when the
    // platform cannot be used at all.
    virtual QCoro::Task<> initialize() = 0;
    // Replaces whatever is pending under the request's id.
    virtual QCoro::Task<> schedule(NotificationRequest request) = 0;
    // Harmless when nothing is pending under the id.
    virtual QCoro::Task<> cancel(qint64 id) = 0;
    // Asks the user for permission to show notifications where the platform
    // has such a request. Desktops ask nobody and allow it.
    virtual QCoro::Task<bool> requestPermission() { co_return true; }
    // What has not been shown yet, earliest first.
    virtual QList<NotificationRequest> pending() const = 0;
    // After initialize(): what the learner is told once when kept reminders
    // were lost (a file that could not be read); empty when none were.
    virtual QString resetNotice() const { return {}; }

signals:
    // A scheduled notification reached its time and was handed to the desktop.
    void shown(qint64 id);
    // The user clicked a shown notification.
    void activated(qint64 id);
};
