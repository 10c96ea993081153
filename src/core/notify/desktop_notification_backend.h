#pragma once

#include "core/notify/notification_backend.h"
#include "core/notify/notification_display.h"
#include "core/notify/pending_notification_store.h"

#include <QTimer>
#include <memory>

// Local notifications for a desktop without a notification scheduler: the
// pending list lives in a file, and while the app runs a timer shows each one
// at its time. At start-up what is still to come is re-armed and what fell
// due while the app was closed is shown once.
//
// Shows through the desktop's notification service, and through the fallback
// display (a tray message) when that cannot.
class DesktopNotificationBackend : public NotificationBackend {
    Q_OBJECT
public:
    // Defaults: the freedesktop service on the session bus, no fallback, the
    // file in the app's data folder.
    explicit DesktopNotificationBackend(std::unique_ptr<NotificationDisplay> fallback = nullptr,
                                        std::unique_ptr<NotificationDisplay> primary = nullptr,
                                        QString storePath = QString());
    ~DesktopNotificationBackend() override;

    QCoro::Task<> initialize() override;
    QCoro::Task<> schedule(NotificationRequest request) override;
    QCoro::Task<> cancel(qint64 id) override;
    QList<NotificationRequest> pending() const override { return m_pending; }
    QString resetNotice() const override { return m_store.resetNotice(); }

    // Shows everything whose time has come, earliest first, and arms the timer
    // for what is left. The timer calls it; so can a caller that moved the clock.
    void fireDue();

    // Wall-clock changes (suspend, a new time zone, a set clock) are noticed
    // within this long, as the timer never waits longer.
    static constexpr int maxWaitMs = 60 * 1000;

private:
    void save();
    void arm();
    QCoro::Task<> present(NotificationRequest request);

    std::unique_ptr<NotificationDisplay> m_primary;
    std::unique_ptr<NotificationDisplay> m_fallback;
    PendingNotificationStore m_store;
    QList<NotificationRequest> m_pending;
    QTimer m_timer;
    bool m_loaded = false;
    bool m_primaryFailureLogged = false;
    bool m_fallbackFailureLogged = false;
};
