#pragma once

#include "core/notify/notification_display.h"

// Shows a notification as a snackbar in the app's window, for a desktop with
// neither a notification service nor a tray. It shows one only while the
// window is in front (shown, not minimised, active), so a reminder is not
// spent on a window nobody looks at; when the window comes back to the front
// it says it is available again.
class WindowNotificationDisplay : public NotificationDisplay {
    Q_OBJECT
public:
    explicit WindowNotificationDisplay(QObject *parent = nullptr);

    QCoro::Task<> show(qint64 id, QString title, QString body) override;
    QString kind() const override { return QStringLiteral("messages in the window"); }

    // Longer than a plain snackbar: a reminder is read, not glanced at.
    static constexpr int durationMs = 10 * 1000;
};
