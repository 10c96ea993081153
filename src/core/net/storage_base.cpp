/*
 * Resolves the storage base address, the environment variable taking precedence over the settings
 * value, and points both storage endpoints at it. configured() picks the source and usable()
 * normalises and checks it; apply() leaves the endpoints alone when neither source gives a usable
 * address.
 */
#include "core/net/storage_base.h"

#include "core/base/log.h"
#include "core/net/endpoints.h"
#include "core/storage/key_value_store.h"

#include <QUrl>

namespace {
std::optional<QString> usable(QString value, const QString &from) {
    value = value.trimmed();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    if (value.isEmpty())
        return std::nullopt;
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty()) {
        logWarning(QStringLiteral("Storage base from %1 is not an http address, ignored: %2").arg(from, value));
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<QString> StorageBase::configured(const KeyValueStore &store) {
    const QString env = qEnvironmentVariable(kEnvironment);
    // A non-blank variable decides alone: when it is not usable, the settings value is not
    // consulted.
    if (!env.trimmed().isEmpty())
        return usable(env, QString::fromLatin1(kEnvironment));
    const auto stored = store.read(kSettingsKey);
    if (stored && std::holds_alternative<QString>(*stored))
        return usable(std::get<QString>(*stored), QStringLiteral("the settings file"));
    return std::nullopt;
}

void StorageBase::apply(const KeyValueStore &store) {
    const auto base = configured(store);
    if (!base)
        return;
    Endpoints::set(Endpoint::StorageFirst, *base);
    Endpoints::set(Endpoint::StorageSecond, *base);
}
