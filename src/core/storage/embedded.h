#pragma once

// Helpers for records embedded in a row as JSON objects: an absent optional
// text is left out of the object, and anything that is not a text reads back
// as absent.

#include "core/base/json_reader.h"
#include "core/storage/storage.h"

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

template <typename List>
QJsonArray toArray(const List &items) {
    QJsonArray a;
    for (const auto &item : items)
        a.append(item.toJson());
    return a;
}

// The records of a stored JSON array; each member of an element goes to
// T::readMember(key, value). Text that is not a JSON array reads as no records.
// An implicitly shared list: handing a record out copies no nested records.
template <typename T>
QList<T> fromColumn(const storage::Column &c) {
    QList<T> out;
    if (!c.isText())
        return out;
    const bool ok = jsonReader::objectArray(
        c.data, c.size, [&out](std::size_t count) { out.reserve(qsizetype(count)); }, [&out] { out.emplace_back(); },
        [&out](std::string_view key, const jsonReader::Value &value) { out.back().readMember(key, value); }, c.texts);
    if (!ok)
        out.clear();
    return out;
}

} // namespace embedded
