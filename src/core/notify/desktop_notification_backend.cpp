#include "core/notify/desktop_notification_backend.h"

#include "core/base/clock.h"
#include "core/base/detach.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/notify/freedesktop_notification_display.h"

#include <QPointer>
#include <algorithm>

namespace {
void sortByTime(QList<NotificationRequest> &list) {
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.when < b.when; });
}
} // namespace

DesktopNotificationBackend::DesktopNotificationBackend(std::unique_ptr<NotificationDisplay> fallback,
                                                       std::unique_ptr<NotificationDisplay> primary,
                                                       QString storePath)
    : m_primary(primary ? std::move(primary) : std::make_unique<FreedesktopNotificationDisplay>()),
      m_fallback(std::move(fallback)),
      m_store(storePath.isEmpty() ? PendingNotificationStore::defaultPath() : std::move(storePath)),
      m_timer(this) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationBackend::fireDue);
    for (NotificationDisplay *display : {m_primary.get(), m_fallback.get()})
        if (display)
            connect(display, &NotificationDisplay::activated, this, &NotificationBackend::activated);
}

DesktopNotificationBackend::~DesktopNotificationBackend() = default;

QCoro::Task<> DesktopNotificationBackend::initialize() {
    if (m_loaded)
        co_return;
    m_pending = m_store.load();
    sortByTime(m_pending);
    m_loaded = true;
    fireDue();
}

QCoro::Task<> DesktopNotificationBackend::schedule(NotificationRequest request) {
    // Saving before the file was read would drop what it holds.
    if (!m_loaded)
        co_await initialize();
    if (!request.when.isValid())
        throw AppError(QStringLiteral("Notification %1 has no valid time").arg(request.id));
    QList<NotificationRequest> next = m_pending;
    next.removeIf([&](const NotificationRequest &n) { return n.id == request.id; });
    next << std::move(request);
    sortByTime(next);
    m_store.save(next);
    m_pending = std::move(next);
    arm();
}

QCoro::Task<> DesktopNotificationBackend::cancel(qint64 id) {
    if (!m_loaded)
        co_await initialize();
    QList<NotificationRequest> next = m_pending;
    if (next.removeIf([&](const NotificationRequest &n) { return n.id == id; }) == 0)
        co_return;
    m_store.save(next);
    m_pending = std::move(next);
    arm();
}

void DesktopNotificationBackend::fireDue() {
    const QDateTime now = AppClock::now();
    QList<NotificationRequest> due;
    QList<NotificationRequest> left;
    for (const NotificationRequest &n : std::as_const(m_pending))
        (n.when <= now ? due : left) << n;
    if (!due.isEmpty()) {
        // Forget them first: a notification is shown once, even when saving fails.
        m_pending = left;
        save();
        for (const NotificationRequest &n : std::as_const(due)) {
            detach(present(n), QStringLiteral("Showing a reminder failed"));
            emit shown(n.id);
        }
    }
    arm();
}

void DesktopNotificationBackend::save() {
    try {
        m_store.save(m_pending);
    } catch (const std::exception &e) {
        logError(errorText(e));
    }
}

void DesktopNotificationBackend::arm() {
    m_timer.stop();
    if (m_pending.isEmpty())
        return;
    const qint64 wait = AppClock::now().msecsTo(m_pending.first().when);
    m_timer.start(int(std::clamp<qint64>(wait, 0, maxWaitMs)));
}

QCoro::Task<> DesktopNotificationBackend::present(NotificationRequest request) {
    QPointer<DesktopNotificationBackend> self(this);
    QString primaryProblem;
    try {
        co_await m_primary->show(request.id, request.title, request.body);
        co_return;
    } catch (const std::exception &e) {
        primaryProblem = errorText(e);
    }
    if (!self)
        co_return;
    if (!m_primaryFailureLogged) {
        m_primaryFailureLogged = true;
        logWarning(QStringLiteral("Desktop notifications are not available (%1); %2")
                       .arg(primaryProblem, m_fallback ? QStringLiteral("showing reminders in the tray instead")
                                                       : QStringLiteral("reminders cannot be shown")));
    }
    if (!m_fallback)
        co_return;
    QString fallbackProblem;
    try {
        co_await m_fallback->show(request.id, request.title, request.body);
        co_return;
    } catch (const std::exception &e) {
        fallbackProblem = errorText(e);
    }
    if (self && !m_fallbackFailureLogged) {
        m_fallbackFailureLogged = true;
        logWarning(QStringLiteral("Tray messages are not available either (%1); reminders cannot be shown")
                       .arg(fallbackProblem));
    }
}
