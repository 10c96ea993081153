#pragma once

#include "core/base/errors.h"
#include "core/notify/notification_backend.h"

#include <QStringList>
#include <map>

// Keeps what is scheduled in memory and records every call as a line
// ("cancel 1001", "schedule 1001"), for tests of what callers ask for.
class RecordingNotificationBackend : public NotificationBackend {
public:
    QStringList calls;
    std::map<qint64, NotificationRequest> scheduled;
    int initializeCount = 0;
    // The next initialize() throws this text, once.
    QString failNextInitialize;
    // What a permission request answers.
    bool permissionAnswer = true;

    QCoro::Task<> initialize() override {
        ++initializeCount;
        if (!failNextInitialize.isEmpty()) {
            const QString text = std::exchange(failNextInitialize, QString());
            throw AppError(text);
        }
        co_return;
    }
    QCoro::Task<> schedule(NotificationRequest request) override {
        calls << QStringLiteral("schedule %1").arg(request.id);
        scheduled[request.id] = std::move(request);
        co_return;
    }
    QCoro::Task<> cancel(qint64 id) override {
        calls << QStringLiteral("cancel %1").arg(id);
        scheduled.erase(id);
        co_return;
    }
    QCoro::Task<bool> requestPermission() override {
        calls << QStringLiteral("requestPermission");
        co_return permissionAnswer;
    }
    QList<NotificationRequest> pending() const override {
        QList<NotificationRequest> out;
        for (const auto &[id, n] : scheduled)
            out << n;
        return out;
    }
};
