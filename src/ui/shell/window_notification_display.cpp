/*
 * Shows each notification as a snackbar on the root overlay host. It throws an AppError unless the
 * host's window is visible, not minimised and active. Whenever focus moves to a real window, the
 * constructor's connection emits available(), so the caller can try again.
 */
#include "ui/shell/window_notification_display.h"

#include "core/base/errors.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"

#include <QGuiApplication>
#include <QWindow>

WindowNotificationDisplay::WindowNotificationDisplay(QObject *parent) : NotificationDisplay(parent) {
    // Queued: the window is marked active only after its focus has changed.
    connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, this,
        [this](QWindow *window) {
            if (window)
                emit available();
        },
        Qt::QueuedConnection);
}

QCoro::Task<> WindowNotificationDisplay::show(qint64 id, QString title, QString body) {
    // Snackbars are not tracked per notification, so the id is not needed.
    Q_UNUSED(id)
    OverlayHost *host = OverlayHost::root();
    const QWidget *window = host ? host->window() : nullptr;
    if (!window || !window->isVisible() || window->isMinimized() || !window->isActiveWindow())
        throw AppError(QStringLiteral("the window is not in front"));
    showSnackbar(host, title, body, durationMs);
    co_return;
}
