/*
 * Keeps pending notifications in a time-sorted list mirrored to a file, and fires them with one
 * single-shot timer. schedule() and cancel() load the file first, save the new list, then re-arm.
 * fireDue() starts a detached present() for each due entry not already being shown, and
 * showSomewhere() tries the displays in turn. A shown entry is removed and saved; a failure sets a
 * retry time that holds back every due entry.
 */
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
    // The sort is stable, so entries with the same time keep their earlier order, which decides
    // which one is shown first.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.when < b.when; });
}
} // namespace

DesktopNotificationBackend::DesktopNotificationBackend(Displays fallbacks, std::unique_ptr<NotificationDisplay> primary,
                                                       QString storePath)
    : m_store(storePath.isEmpty() ? PendingNotificationStore::defaultPath() : std::move(storePath)), m_timer(this) {
    // The primary display is always index 0, so it is tried before every fallback; null fallbacks
    // are skipped.
    m_displays.push_back(primary ? std::move(primary) : std::make_unique<FreedesktopNotificationDisplay>());
    for (auto &display : fallbacks)
        if (display)
            m_displays.push_back(std::move(display));
    m_failureLogged.assign(m_displays.size(), false);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationBackend::fireDue);
    for (const auto &display : m_displays) {
        connect(display.get(), &NotificationDisplay::activated, this, &NotificationBackend::activated);
        connect(display.get(), &NotificationDisplay::available, this, &DesktopNotificationBackend::retryNow);
    }
}

DesktopNotificationBackend::~DesktopNotificationBackend() = default;

QCoro::Task<> DesktopNotificationBackend::initialize() {
    if (m_loaded)
        co_return;
    m_pending = m_store.load();
    sortByTime(m_pending);
    m_loaded = true;
    // Entries that fell due while the app was closed start here, and the timer is armed for the
    // rest.
    fireDue();
}

QCoro::Task<> DesktopNotificationBackend::schedule(NotificationRequest request) {
    // Saving before the file was read would drop what it holds.
    if (!m_loaded)
        co_await initialize();
    if (!request.when.isValid())
        throw AppError(QStringLiteral("Notification %1 has no valid time").arg(request.id));
    // The new list is built on a copy and saved first, so when saving throws, m_pending and the
    // timer stay as they were.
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
    // When nothing was removed, the file is not rewritten and the timer stays as it was armed.
    if (next.removeIf([&](const NotificationRequest &n) { return n.id == id; }) == 0)
        co_return;
    m_store.save(next);
    m_pending = std::move(next);
    arm();
}

void DesktopNotificationBackend::fireDue() {
    const QDateTime now = AppClock::now();
    // What nothing could show waits for its next try; later ones wait with it.
    if (!m_retryAfter.isValid() || m_retryAfter <= now) {
        // The loop works on a copy, so it does not depend on m_pending staying unchanged while
        // presents start. Because the list is sorted, the loop stops at the first entry still in
        // the future.
        for (const NotificationRequest &n : QList<NotificationRequest>(m_pending)) {
            if (n.when > now)
                break;
            // An id already being presented is not started again, so a timer or retry firing
            // during a show does not show it twice.
            if (!m_presenting.contains(n.id)) {
                m_presenting.insert(n.id);
                detach(present(QPointer<DesktopNotificationBackend>(this), n),
                       QStringLiteral("Showing a reminder failed"));
            }
        }
    }
    arm();
}

void DesktopNotificationBackend::retryNow() {
    m_retryAfter = QDateTime();
    fireDue();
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
    // The pending list is sorted by time: the first one not being shown is next.
    auto next = std::find_if(m_pending.cbegin(), m_pending.cend(),
                             [this](const NotificationRequest &n) { return !m_presenting.contains(n.id); });
    if (next == m_pending.cend())
        return;
    QDateTime at = next->when;
    if (m_retryAfter.isValid() && m_retryAfter > at)
        at = m_retryAfter;
    // The wait is capped at maxWaitMs and floored at 0, so a time already past fires at once. A
    // reminder three hours away arms 60000 ms and is checked again then.
    m_timer.start(int(std::clamp<qint64>(AppClock::now().msecsTo(at), 0, maxWaitMs)));
}

QCoro::Task<> DesktopNotificationBackend::present(QPointer<DesktopNotificationBackend> self, NotificationRequest request) {
    const bool shown = co_await showSomewhere(self, request);
    if (!self)
        co_return;
    self->m_presenting.remove(request.id);
    // removeOne compares the whole request, so a version rescheduled with a new time or text while
    // this one was showing stays pending.
    if (shown) {
        self->m_retryAfter = QDateTime();
        self->m_keptLogged = false;
        // Shown once: forgotten, unless it was scheduled anew meanwhile.
        if (self->m_pending.removeOne(request))
            self->save();
        emit self->shown(request.id);
    } else {
        // This retry time holds back every due entry, not just this one, until it passes or a
        // display reports available().
        self->m_retryAfter = AppClock::now().addMSecs(retryMs);
        if (!self->m_keptLogged) {
            self->m_keptLogged = true;
            logWarning(QStringLiteral("A due reminder could not be shown; it is kept and tried again"));
        }
    }
    self->arm();
}

QCoro::Task<bool> DesktopNotificationBackend::showSomewhere(QPointer<DesktopNotificationBackend> self,
                                                            NotificationRequest request) {
    // The loop stops once the backend is gone, and the request counts as not shown.
    for (size_t i = 0; self && i < self->m_displays.size(); ++i) {
        QPointer<NotificationDisplay> display = self->m_displays[i].get();
        QString problem;
        try {
            co_await display->show(request.id, request.title, request.body);
            co_return true;
        } catch (const std::exception &e) {
            problem = errorText(e);
        }
        // display is checked again because it may have been destroyed during the await. Each
        // display logs only its first failure for the backend's lifetime.
        if (self && display && !self->m_failureLogged[i]) {
            self->m_failureLogged[i] = true;
            logWarning(QStringLiteral("Reminders cannot be shown as %1 (%2)").arg(display->kind(), problem));
        }
    }
    co_return false;
}
