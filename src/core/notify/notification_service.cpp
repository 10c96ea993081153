/*
 * Turns the app's reminder settings into notification requests for a single backend. Each public
 * call first awaits init(), which resolves the system time zone (UTC when it cannot) and creates
 * the desktop backend when none is set. It then cancels the reminder's id before scheduling anew,
 * so one reminder is never pending twice. setBackend() forwards the backend's shown and activated
 * signals.
 */
#include "core/notify/notification_service.h"

#include "core/base/clock.h"
#include "core/base/errors.h"
#include "core/notify/desktop_notification_backend.h"

#include <QDebug>

namespace {
const QString kIdiomTitle = QStringLiteral("Idiom practice");
const QString kIdiomChannelId = QStringLiteral("idiom_learning_reminders");
const QString kIdiomChannelName = QStringLiteral("Idiom Reminders");
const QString kIdiomChannelDescription = QStringLiteral("Daily reminders to review idioms you are still learning");
const QString kWordTitle = QStringLiteral("Time to review");
const QString kWordChannelId = QStringLiteral("vocab_review_reminders");
const QString kWordChannelName = QStringLiteral("Vocabulary Reminders");
const QString kWordChannelDescription = QStringLiteral("Reminders to review vocabulary words you are learning");

QString idiomBody(int count) {
    if (count == 1)
        return QStringLiteral("You have 1 idiom to review. Keep going until you've fully learned it!");
    // Only a count of exactly 1 takes the singular; callers here return before building a body for
    // counts below 1.
    return QStringLiteral("You have %1 idioms to review. Keep going until you've fully learned them!").arg(count);
}

QString wordBody(const QString &word) {
    return QStringLiteral("Do you still remember \"%1\"? Tap to review it and lock it into memory.").arg(word);
}

QTimeZone systemZone() {
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        throw AppError(QStringLiteral("unknown time zone \"%1\"")
                           .arg(QString::fromUtf8(QTimeZone::systemTimeZoneId())));
    return zone;
}

// `time` on `date` in `zone`. A time that the clocks skip on that day (the
// hour they jump forward) becomes the moment right after the jump.
QDateTime atLocal(QDate date, QTime time, const QTimeZone &zone) {
    QDateTime local(date, time, zone);
    if (local.isValid())
        return local;
    // Reads the skipped wall time as if it were UTC, then subtracts the offset in force a day
    // earlier, before the jump. Example: clocks jump from 02:00 to 03:00 at UTC+1. 02:30 minus one
    // hour is 01:30 UTC, which is 03:30 in the new UTC+2.
    const QDateTime asUtc(date, time, QTimeZone::utc());
    const int offsetBefore = zone.offsetFromUtc(asUtc.addDays(-1));
    return asUtc.addSecs(-offsetBefore).toTimeZone(zone);
}
} // namespace

NotificationService &NotificationService::instance() {
    // Never destroyed: its backend's timers must not outlive the event loop's thread data.
    static NotificationService *service = new NotificationService;
    return *service;
}

QCoro::Task<> NotificationService::init() {
    if (m_initialized)
        co_return;
    try {
        m_zone = systemZone();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("NotificationService: could not resolve local timezone: ") + errorText(e);
        // Falling back to UTC keeps reminders schedulable, at UTC hours instead of local ones.
        m_zone = QTimeZone::utc();
    }
    if (!m_backend)
        setBackend(std::make_unique<DesktopNotificationBackend>());
    co_await m_backend->initialize();
    // This is set only after the backend has initialised, so a failed initialize() runs again on
    // the next call.
    m_initialized = true;
}

NotificationBackend &NotificationService::ready() {
    if (!m_backend)
        throw AppError(QStringLiteral("Notifications are not initialised"));
    return *m_backend;
}

QCoro::Task<> NotificationService::updateLearningReminder(bool enabled, int hour, int count) {
    co_await init();
    co_await ready().cancel(learningReminderId);
    // The old reminder is cancelled before the checks, so disabling it or a zero count leaves none
    // pending.
    if (!enabled || count <= 0)
        co_return;
    if (hour < 0 || hour > 23)
        throw AppError(QStringLiteral("Reminder hour out of range: %1").arg(hour));
    // Built apart from the co_await: GCC 12 mishandles a braced temporary inside one.
    NotificationRequest request{learningReminderId, kIdiomTitle, idiomBody(count), _nextInstanceOf(hour),
                                kIdiomChannelId, kIdiomChannelName, kIdiomChannelDescription};
    co_await ready().schedule(std::move(request));
}

QCoro::Task<> NotificationService::scheduleWordReview(std::int64_t id, QDateTime date, QString word) {
    co_await init();
    // Each word gets its own id, offset by wordReviewBaseId, so rescheduling a word replaces only
    // its own reminder.
    const qint64 notificationId = wordReviewBaseId + id;
    co_await ready().cancel(notificationId);
    const QDateTime local = date.toTimeZone(m_zone);
    // A time at or before now schedules nothing; the old reminder is still cancelled.
    if (!local.isValid() || local <= AppClock::now())
        co_return;
    NotificationRequest request{notificationId, kWordTitle, wordBody(word), local,
                                kWordChannelId, kWordChannelName, kWordChannelDescription};
    co_await ready().schedule(std::move(request));
}

QCoro::Task<> NotificationService::cancelWordReview(std::int64_t id) {
    co_await init();
    co_await ready().cancel(wordReviewBaseId + id);
}

QCoro::Task<bool> NotificationService::requestPermissions() {
    co_await init();
    co_return co_await ready().requestPermission();
}

void NotificationService::setBackend(std::unique_ptr<NotificationBackend> backend) {
    m_backend = std::move(backend);
    // After reset(), the next public call's init() creates the default desktop backend again.
    m_initialized = false;
    if (m_backend) {
        connect(m_backend.get(), &NotificationBackend::shown, this, &NotificationService::shown);
        connect(m_backend.get(), &NotificationBackend::activated, this, &NotificationService::activated);
    }
}

void NotificationService::reset() {
    setBackend(nullptr);
    m_zone = QTimeZone::utc();
}

QDateTime NotificationService::_nextInstanceOf(int hour) const {
    const QDateTime now = AppClock::now().toTimeZone(m_zone);
    const QDateTime today = atLocal(now.date(), QTime(hour, 0), m_zone);
    // Example: at 09:30 with hour 8, today's 08:00 has passed, so tomorrow's is returned. At
    // exactly 08:00, today's is kept.
    if (today >= now)
        return today;
    // The next calendar day, not 24 hours on: a clock change in between would
    // move the reminder off the hour.
    return atLocal(now.date().addDays(1), QTime(hour, 0), m_zone);
}
