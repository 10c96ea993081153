/*
 * Splits a nested list of a built-in entry into its maps, failing with TypeError at the first
 * element that is not a map.
 */
#include "core/models/seeding.h"

namespace seeding {

QList<BuiltInEntry> nestedMaps(const BuiltInEntry &entry, const QString &key) {
    QList<BuiltInEntry> out;
    const auto items = entry::list(entry, key);
    // A missing or non-list value yields an empty list, not an error.
    if (!items)
        return out;
    for (const QVariant &item : *items) {
        if (item.typeId() != QMetaType::QVariantMap)
            throw TypeError(QStringLiteral("An element of \"%1\" is not a map").arg(key));
        out << item.toMap();
    }
    return out;
}

} // namespace seeding
