/*
 * Reads each server address from its environment variable, else from a string in the key-value
 * store, then trims it and checks that it is an http or https URL. apply() hands the results to
 * Endpoints.
 */
#include "core/net/server_settings.h"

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
        logWarning(QStringLiteral("The address in %1 is not an http address, ignored: %2").arg(from, value));
        return std::nullopt;
    }
    return value;
}

std::optional<QString> configured(const KeyValueStore &store, const char *environment, const QString &key) {
    const QString env = qEnvironmentVariable(environment);
    // A blank variable falls through to the store. A non-blank but unusable one yields none, and
    // the store is not consulted.
    if (!env.trimmed().isEmpty())
        return usable(env, QString::fromLatin1(environment));
    const auto stored = store.read(key);
    // A stored value of a non-string type is ignored silently.
    if (stored && std::holds_alternative<QString>(*stored))
        return usable(std::get<QString>(*stored), QStringLiteral("the settings file's ") + key);
    return std::nullopt;
}
} // namespace

std::optional<QString> ServerSettings::storageBase(const KeyValueStore &store) {
    return configured(store, kStorageEnvironment, kStorageKey);
}

std::optional<QString> ServerSettings::speechUrl(const KeyValueStore &store) {
    return configured(store, kSpeechEnvironment, kSpeechKey);
}

void ServerSettings::apply(const KeyValueStore &store) {
    if (const auto base = storageBase(store)) {
        // The one base stands in for both storage endpoints.
        Endpoints::set(Endpoint::StorageFirst, *base);
        Endpoints::set(Endpoint::StorageSecond, *base);
    }
    if (const auto speech = speechUrl(store))
        Endpoints::set(Endpoint::SpeechServer, *speech);
}
