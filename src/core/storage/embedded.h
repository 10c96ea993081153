#pragma once

// Helpers for records embedded in a row as JSON objects: an absent optional
// text is left out of the object, and anything that is not a text reads back
// as absent.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <vector>

namespace embedded {

inline void putText(QJsonObject &o, const char *key, const std::optional<QString> &v) {
    if (v)
        o.insert(QLatin1String(key), *v);
}

inline std::optional<QString> text(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// Each element as text; an element that is not a text reads as "".
inline QStringList textList(const QJsonObject &o, const char *key) {
    QStringList out;
    for (const auto &item : o.value(QLatin1String(key)).toArray())
        out << item.toString();
    return out;
}

template <typename T>
QJsonArray toArray(const std::vector<T> &items) {
    QJsonArray a;
    for (const auto &item : items)
        a.append(item.toJson());
    return a;
}

template <typename T>
std::vector<T> fromArray(const QJsonArray &a) {
    std::vector<T> out;
    out.reserve(a.size());
    for (const auto &item : a)
        out.push_back(T::fromJson(item.toObject()));
    return out;
}

} // namespace embedded
