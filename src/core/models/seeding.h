#pragma once

// Shared steps of seeding built-in lists into their collections.

#include "core/content/entry.h"
#include "core/models/database_service.h"

#include <QHash>
#include <functional>
#include <vector>

namespace seeding {

// The maps of a nested list of a built-in entry; a value that is not a list
// gives none, an element that is not a map fails with a type error.
QList<BuiltInEntry> nestedMaps(const BuiltInEntry &entry, const QString &key);

// The stored row of a built-in id to overwrite, or a new record (second: true).
template <typename Model>
std::pair<Model, bool> rowFor(const QHash<std::int64_t, Model> &stored, std::int64_t originalId) {
    auto it = stored.constFind(originalId);
    if (it != stored.constEnd())
        return {*it, false};
    return {Model{}, true};
}

// Deletes all but one row per built-in id (originalId) of any collection, in
// one write transaction when there is anything to delete (part of the
// caller's writeTxn when it runs inside one), and returns the rows that stay
// by originalId. The row with the higher score stays, on a tie the one met
// first (rows in key order: the oldest).
template <typename Model>
QHash<std::int64_t, Model> removeDuplicates(Collection<Model> &collection, const std::vector<Model> &rows,
                                      const std::function<int(const Model &)> &score) {
    QHash<std::int64_t, const Model *> kept;
    std::vector<std::int64_t> doomed;
    for (const auto &row : rows) {
        auto it = kept.find(row.originalId);
        if (it == kept.end()) {
            kept.insert(row.originalId, &row);
        } else if (score(row) > score(**it)) {
            doomed.push_back((*it)->id);
            *it = &row;
        } else {
            doomed.push_back(row.id);
        }
    }
    if (!doomed.empty()) {
        SqliteTransaction txn(collection.db());
        for (auto id : doomed)
            collection.remove(id);
        txn.commit();
    }
    QHash<std::int64_t, Model> stay;
    stay.reserve(kept.size());
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        stay.insert(it.key(), **it);
    return stay;
}

} // namespace seeding
