#pragma once

#include "core/notify/notification_backend.h"
#include "core/notify/notification_display.h"
#include "core/notify/pending_notification_store.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>
#include <vector>

// Local notifications for a desktop without a notification scheduler: the
// pending list lives in a file, and while the app runs a timer shows each one
// at its time. At start-up what is still to come is re-armed and what fell
// due while the app was closed is shown once.
//
// Shows through the desktop's notification service, and through the fallback
// displays in their order (a tray message, a message in the window) when that
// cannot. A due notification stays pending, in the file too, until one of
// them has shown it: when none can, it is tried again after retryMs, or as
// soon as a display says it is available again.
class DesktopNotificationBackend : public NotificationBackend {
    Q_OBJECT
public:
    using Displays = std::vector<std::unique_ptr<NotificationDisplay>>;

    // Defaults: the freedesktop service on the session bus, no fallback, the
    // file in the app's data folder.
    explicit DesktopNotificationBackend(Displays fallbacks = {}, std::unique_ptr<NotificationDisplay> primary = nullptr,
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
    // How long a due notification that nothing could show waits before the next try.
    static constexpr int retryMs = 10 * 1000;

private:
    void save();
    void arm();
    void retryNow();
    static QCoro::Task<> present(QPointer<DesktopNotificationBackend> self, NotificationRequest request);
    // True once a display has shown it; each display's first failure is logged.
    static QCoro::Task<bool> showSomewhere(QPointer<DesktopNotificationBackend> self, NotificationRequest request);

    Displays m_displays; // the desktop's service first, then the fallbacks
    PendingNotificationStore m_store;
    QList<NotificationRequest> m_pending;
    QSet<qint64> m_presenting;    // ids being shown now
    std::vector<bool> m_failureLogged; // per display
    QDateTime m_retryAfter;       // after a time that nothing could show one; invalid otherwise
    bool m_keptLogged = false;
    QTimer m_timer;
    bool m_loaded = false;
};
