#pragma once

#include "core/base/errors.h"
#include "core/notify/notification_display.h"

#include <QStringList>

// Records each notification it is asked to show as "<id> <title>: <body>",
// or fails with `failWith` when that is set.
class RecordingNotificationDisplay : public NotificationDisplay {
public:
    QStringList shown;
    QString failWith;

    QCoro::Task<> show(qint64 id, QString title, QString body) override {
        if (!failWith.isEmpty())
            throw AppError(failWith);
        shown << QStringLiteral("%1 %2: %3").arg(id).arg(title, body);
        co_return;
    }
    QString kind() const override { return name; }
    QString name = QStringLiteral("recorded messages");
};
