#pragma once

#include "core/notify/notification_display.h"

class QSystemTrayIcon;

// Shows a notification as a tray message, for desktops without a
// notification service. The tray icon appears with the first message.
class TrayNotificationDisplay : public NotificationDisplay {
    Q_OBJECT
public:
    using NotificationDisplay::NotificationDisplay;

    QCoro::Task<> show(qint64 id, QString title, QString body) override;
    QString kind() const override { return QStringLiteral("tray messages"); }

private:
    QSystemTrayIcon *m_icon = nullptr;
    qint64 m_lastId = 0;
};
