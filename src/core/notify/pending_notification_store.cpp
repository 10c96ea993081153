#include "core/notify/pending_notification_store.h"

#include "core/base/app_paths.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/base/log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {
const QString kList = QStringLiteral("pending");

std::optional<qint64> wholeNumber(const QJsonValue &v) {
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    const qint64 i = v.toInteger(0);
    if (double(i) != d)
        return std::nullopt;
    return i;
}

QJsonObject encode(const NotificationRequest &n) {
    return {
        {"id", n.id},
        {"title", n.title},
        {"body", n.body},
        {"when", n.when.toUTC().toString(Qt::ISODateWithMs)},
        {"channelId", n.channelId},
        {"channelName", n.channelName},
        {"channelDescription", n.channelDescription},
    };
}

std::optional<NotificationRequest> decode(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = wholeNumber(o.value("id"));
    const QDateTime when = QDateTime::fromString(o.value("when").toString(), Qt::ISODateWithMs);
    if (!id || !when.isValid() || !o.value("title").isString() || !o.value("body").isString())
        return std::nullopt;
    return NotificationRequest{*id,
                               o.value("title").toString(),
                               o.value("body").toString(),
                               when.toLocalTime(),
                               o.value("channelId").toString(),
                               o.value("channelName").toString(),
                               o.value("channelDescription").toString()};
}
} // namespace

PendingNotificationStore::PendingNotificationStore(QString path) : m_path(std::move(path)) {}

QString PendingNotificationStore::defaultPath() {
    return AppPaths::data() + QStringLiteral("/pending_notifications.json");
}

QList<NotificationRequest> PendingNotificationStore::load() {
    QFile file(m_path);
    if (!file.exists())
        return {};
    QString problem;
    QList<NotificationRequest> out;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError)
            problem = error.errorString();
        else if (!doc.isObject() || !doc.object().value(kList).isArray())
            problem = QStringLiteral("no list of notifications");
        else
            for (const QJsonValue &item : doc.object().value(kList).toArray()) {
                auto n = decode(item);
                if (!n) {
                    problem = QStringLiteral("a notification without id, title, body or time");
                    out.clear();
                    break;
                }
                out << *n;
            }
    }
    if (problem.isEmpty())
        return out;

    const QString aside = setFileAside(m_path);
    if (aside.isEmpty())
        logError(QStringLiteral("Reminder file %1 could not be read (%2) nor moved aside; starting with no reminders")
                     .arg(m_path, problem));
    else
        logError(QStringLiteral("Reminder file %1 could not be read (%2); kept it as %3 and started with no reminders")
                     .arg(m_path, problem, aside));
    return {};
}

void PendingNotificationStore::save(const QList<NotificationRequest> &pending) {
    QJsonArray list;
    for (const NotificationRequest &n : pending)
        list.append(encode(n));
    writeFileAtomically(m_path, QJsonDocument(QJsonObject{{kList, list}}).toJson());
}
