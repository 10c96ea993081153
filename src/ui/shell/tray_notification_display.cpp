/*
 * Shows each notification as a system tray message. The tray icon is made on the first message and
 * reused after that. Clicking a message or triggering the icon emits activated with the id of the
 * most recent message.
 */
#include "ui/shell/tray_notification_display.h"

#include "core/base/errors.h"

#include <QSystemTrayIcon>

QCoro::Task<> TrayNotificationDisplay::show(qint64 id, QString title, QString body) {
    // Throwing lets the awaiting caller see that this display cannot show anything here.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        throw AppError(QStringLiteral("no system tray"));
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/Assets/quillet.svg")), this);
        m_icon->setToolTip(QStringLiteral("Quillet"));
        // A tray message has no id of its own: a click is about the latest one.
        connect(m_icon, &QSystemTrayIcon::messageClicked, this, [this] { emit activated(m_lastId); });
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                emit activated(m_lastId);
        });
    }
    m_lastId = id;
    m_icon->show();
    m_icon->showMessage(title, body, m_icon->icon());
    co_return;
}
