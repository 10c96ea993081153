#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

// Puts one notification on screen now (a desktop notification, a tray message).
class NotificationDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Throws AppError with the reason when this display cannot show it, so the
    // caller can try another one.
    virtual QCoro::Task<> show(qint64 id, QString title, QString body) = 0;
    // How it shows them, for log lines ("desktop notifications").
    virtual QString kind() const = 0;

signals:
    // The user clicked the notification shown under this id.
    void activated(qint64 id);
    // It may show notifications again after it could not (the window is back in front).
    void available();
};
