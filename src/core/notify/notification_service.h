#pragma once

#include "core/notify/notification_backend.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <cstdint>
#include <memory>

// The app's two kinds of reminder: the daily idiom reminder and one review
// reminder per vocabulary word. Every operation first awaits init().
class NotificationService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 learningReminderId = 1001;
    static constexpr qint64 wordReviewBaseId = 20000;

    static NotificationService &instance();

    // Once per process; later calls return at once. A backend failure reaches
    // the caller and the next call tries again.
    QCoro::Task<> init();
    // Cancels the idiom reminder, then schedules it for the next `hour`:00
    // when enabled and `count` > 0.
    QCoro::Task<> updateLearningReminder(bool enabled, int hour, int count);
    // Cancels the word's reminder, then schedules it at `date` when that is
    // still to come.
    QCoro::Task<> scheduleWordReview(std::int64_t id, QDateTime date, QString word);
    QCoro::Task<> cancelWordReview(std::int64_t id);
    // Asks the platform where it has such a request (the desktop asks nobody
    // and answers true). Callers go on whatever the answer.
    QCoro::Task<bool> requestPermissions();

    bool isInitialized() const { return m_initialized; }
    // The zone reminders are computed in, known after init().
    QTimeZone zone() const { return m_zone; }

    // Where notifications go. Without one, init() creates the desktop backend.
    void setBackend(std::unique_ptr<NotificationBackend> backend);
    NotificationBackend *backend() const { return m_backend.get(); }
    // Back to a fresh, uninitialised service without a backend (tests).
    void reset();

signals:
    // A reminder reached its time and was shown. The idiom reminder fires once
    // per scheduling: its owner re-arms it when it sees learningReminderId here.
    void shown(qint64 id);
    // The user clicked a shown reminder.
    void activated(qint64 id);

private:
    NotificationService() = default;
    QDateTime _nextInstanceOf(int hour) const;
    NotificationBackend &ready();

    std::unique_ptr<NotificationBackend> m_backend;
    QTimeZone m_zone = QTimeZone::utc();
    bool m_initialized = false;
};
