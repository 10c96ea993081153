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

// One row per originalId: the rows that stay, by originalId, and the keys of
// the others. The row with the higher score stays, on a tie the one met first
// (rows in key order: the oldest).
template <typename Model>
struct Folded {
    QHash<std::int64_t, Model> stay;
    std::vector<std::int64_t> doomed;
};

template <typename Model>
Folded<Model> foldDuplicates(const std::vector<Model> &rows, const std::function<int(const Model &)> &score) {
    QHash<std::int64_t, const Model *> kept;
    Folded<Model> out;
    for (const auto &row : rows) {
        auto it = kept.find(row.originalId);
        if (it == kept.end()) {
            kept.insert(row.originalId, &row);
        } else if (score(row) > score(**it)) {
            out.doomed.push_back((*it)->id);
            *it = &row;
        } else {
            out.doomed.push_back(row.id);
        }
    }
    out.stay.reserve(kept.size());
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        out.stay.insert(it.key(), **it);
    return out;
}

// Deletes all but one row per built-in id (see foldDuplicates) of any
// collection, in one write transaction when there is anything to delete (part
// of the caller's writeTxn when it runs inside one), and returns the rows that stay.
template <typename Model>
QHash<std::int64_t, Model> removeDuplicates(Collection<Model> &collection, const std::vector<Model> &rows,
                                      const std::function<int(const Model &)> &score) {
    auto folded = foldDuplicates(rows, score);
    if (!folded.doomed.empty()) {
        SqliteTransaction txn(collection.db());
        for (auto id : folded.doomed)
            collection.remove(id);
        txn.commit();
    }
    return std::move(folded.stay);
}

} // namespace seeding
