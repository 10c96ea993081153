#pragma once

#include "core/notify/notification_display.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

// Shows notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), as "Quillet" with the
// app's icon. Clicking one reports activated() where the service has actions.
class FreedesktopNotificationDisplay : public NotificationDisplay {
    Q_OBJECT
public:
    explicit FreedesktopNotificationDisplay(QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<> show(qint64 id, QString title, QString body) override;
    QString kind() const override { return QStringLiteral("desktop notifications"); }

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");
    // Waiting longer than this for the service counts as no service.
    static constexpr int callTimeoutMs = 10 * 1000;

private slots:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onClosed(uint serverId, uint reason);

private:
    QDBusConnection m_bus;
    // The service's id of each shown notification, mapped to ours.
    QHash<uint, qint64> m_shown;
    // Signals about a notification can arrive before the answer that gives
    // its server id: kept until that answer comes (a few at most).
    QSet<uint> m_earlyActivated; // clicked
    QSet<uint> m_earlyClosed;
};
