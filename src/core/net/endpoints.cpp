/*
 * Resolves each outside server's base address. A process-wide override map, filled by set and
 * emptied by reset, takes precedence over the built-in address returned by builtIn.
 */
#include "core/net/endpoints.h"

#include <QHash>

namespace {
// A function-local static, created on first use and shared by every call in the process.
QHash<Endpoint, QString> &overrides() {
    static QHash<Endpoint, QString> map;
    return map;
}
} // namespace

QString Endpoints::builtIn(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::WebDictionary: return QStringLiteral("https://dictionary.cambridge.org");
    case Endpoint::FreeDictionary: return QStringLiteral("https://api.dictionaryapi.dev");
    case Endpoint::SpeechServer: return QStringLiteral("http://127.0.0.1:8880");
    case Endpoint::StorageFirst: return QStringLiteral("https://audio-ir.tarnwick.com/Quillet");
    case Endpoint::StorageSecond: return QStringLiteral("https://audio.tarnwick.com:2020/Quillet");
    }
    // Reached only for a value outside the listed enumerators, giving an empty address.
    return {};
}

QString Endpoints::url(Endpoint endpoint) {
    const QString set = overrides().value(endpoint);
    // set never stores an empty string, so an empty value here means no override is set.
    return set.isEmpty() ? builtIn(endpoint) : set;
}

void Endpoints::set(Endpoint endpoint, const QString &url) {
    if (url.isEmpty())
        overrides().remove(endpoint);
    else
        overrides().insert(endpoint, url);
}

void Endpoints::reset() { overrides().clear(); }
