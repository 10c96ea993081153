/*
 * Keeps pending notification requests in a JSON file whose "pending" key holds an array of
 * entries, with each time stored as a UTC ISO string with milliseconds. load() decodes every entry
 * and counts the ones that fail. When only some entries fail, it copies the file aside and
 * rewrites it with the good ones. When the whole file fails, it moves the file aside and returns
 * nothing. Either way it logs the problem and fills the reset notice. save() encodes the whole
 * list and replaces the file in one write.
 */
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

// JSON numbers arrive as doubles, so an id counts only if its integer value converts back to the
// same double. For example, 1001 passes, while 3.5 yields the default 0, 0 != 3.5, and the entry
// is dropped.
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
    // A missing or malformed "when" parses to an invalid time, which rejects the entry.
    const QDateTime when = QDateTime::fromString(o.value("when").toString(), Qt::ISODateWithMs);
    // Only id, time, title and body are required; absent channel fields decode as empty strings.
    if (!id || !when.isValid() || !o.value("title").isString() || !o.value("body").isString())
        return std::nullopt;
    // The stored UTC instant is turned back into local time.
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
    // Cleared first so that a notice from an earlier load never outlives it.
    m_resetNotice.clear();
    QFile file(m_path);
    // No file means nothing was ever saved: empty result, with no log and no notice.
    if (!file.exists())
        return {};
    QString problem;
    QList<NotificationRequest> out;
    int dropped = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        // A parse error and a wrong shape both count as an unreadable file, while a bad entry only
        // counts as dropped.
        if (error.error != QJsonParseError::NoError)
            problem = error.errorString();
        else if (!doc.isObject() || !doc.object().value(kList).isArray())
            problem = QStringLiteral("no list of notifications");
        else
            for (const QJsonValue &item : doc.object().value(kList).toArray()) {
                if (auto n = decode(item))
                    out << *n;
                else
                    ++dropped;
            }
    }
    const QString aside = QStringLiteral(" The old file was kept as %1.");
    if (problem.isEmpty() && dropped == 0)
        return out;

    // Some entries were dropped but the document itself parsed.
    if (problem.isEmpty()) {
        // One bad entry must not cost the good ones: they stay, the file as it was goes aside.
        const QString copy = asideName(m_path);
        // The copy is taken before save() overwrites the file; if the copy fails, the log and
        // notice leave out the copy's name.
        const bool kept = QFile::copy(m_path, copy);
        QString rewritten;
        try {
            // A failed rewrite is only logged: the good entries are still returned, and the next
            // load meets the same bad entries again.
            save(out);
        } catch (const std::exception &e) {
            rewritten = QStringLiteral("; ") + errorText(e);
        }
        const QString what = dropped == 1 ? QStringLiteral("1 reminder") : QStringLiteral("%1 reminders").arg(dropped);
        logError(QStringLiteral("Reminder file %1: %2 without id, title, body or time dropped, %3 kept%4%5")
                     .arg(m_path, what)
                     .arg(out.size())
                     .arg(kept ? QStringLiteral("; the file as it was is kept as ") + copy : QString(), rewritten));
        m_resetNotice = (dropped == 1 ? QStringLiteral("1 reminder could not be read and was dropped; ")
                                      : QStringLiteral("%1 reminders could not be read and were dropped; ").arg(dropped))
                        + (out.isEmpty() ? QStringLiteral("no other reminders were set.")
                                         : QStringLiteral("your other reminders are kept."))
                        + (kept ? aside.arg(copy) : QString());
        return out;
    }

    // setFileAside returns an empty name when the file could not be moved, and both messages
    // branch on that.
    const QString moved = setFileAside(m_path);
    if (moved.isEmpty())
        logError(QStringLiteral("Reminder file %1 could not be read (%2) nor moved aside; starting with no reminders")
                     .arg(m_path, problem));
    else
        logError(QStringLiteral("Reminder file %1 could not be read (%2); kept it as %3 and started with no reminders")
                     .arg(m_path, problem, moved));
    // The notice mentions the kept file only when the move succeeded.
    m_resetNotice = QStringLiteral("The reminders file could not be read, so Quillet started without reminders.")
                    + (moved.isEmpty() ? QString() : aside.arg(moved));
    return {};
}

// Every call rewrites the whole list, so the caller passes all pending requests and not only new
// ones.
void PendingNotificationStore::save(const QList<NotificationRequest> &pending) {
    QJsonArray list;
    for (const NotificationRequest &n : pending)
        list.append(encode(n));
    writeFileAtomically(m_path, QJsonDocument(QJsonObject{{kList, list}}).toJson());
}
