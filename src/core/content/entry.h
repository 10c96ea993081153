#pragma once

// Built-in list entries are maps from key text to value. These readers enforce
// the kind a key must hold; a missing key or a null value reads as none.

#include "core/base/errors.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <optional>

using BuiltInEntry = QVariantMap;

namespace entry {

bool isNone(const BuiltInEntry &e, const QString &key);
std::optional<std::int64_t> integer(const BuiltInEntry &e, const QString &key);
std::optional<QString> text(const BuiltInEntry &e, const QString &key);
std::optional<QStringList> textList(const BuiltInEntry &e, const QString &key);
std::optional<bool> boolean(const BuiltInEntry &e, const QString &key);
std::optional<double> real(const BuiltInEntry &e, const QString &key);
std::optional<QDateTime> dateTime(const BuiltInEntry &e, const QString &key);
std::optional<QVariantList> list(const BuiltInEntry &e, const QString &key);

template <typename T>
T required(const std::optional<T> &v, const QString &key) {
    if (!v)
        throw TypeError(QStringLiteral("Missing required key \"%1\"").arg(key));
    return *v;
}

} // namespace entry
