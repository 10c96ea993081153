#pragma once

// Shared steps of seeding built-in lists into their collections.

#include "core/content/entry.h"
#include "core/models/database_service.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <vector>

namespace seeding {

// The maps of a nested list of a built-in entry; a value that is not a list
// gives none, an element that is not a map fails with a type error.
QList<BuiltInEntry> nestedMaps(const BuiltInEntry &entry, const QString &key);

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

// What seeding a built-in list writes: the duplicate rows to delete and the
// rows to put, which are the new ones and the known ones whose content the
// list changes. Nothing to write means no write transaction at all.
template <typename Model>
struct Changes {
    std::vector<std::int64_t> doomed;
    std::vector<Model> puts;
    int added = 0;
    bool isEmpty() const { return doomed.empty() && puts.empty(); }
};

// Lays the built-in content over the stored rows, in list order. content holds
// one record per entry with only its content set; setContent copies that onto
// a row and leaves the learner's state alone. An id the rows lack becomes a new
// record created at now, as often as it is listed (the next start folds the
// copies). A known id keeps its row (see foldDuplicates) and is put only when
// its content changes; listed twice, the later entry's content is what stays.
// The rows put are exactly those a rewrite of every row would change.
template <typename Model>
Changes<Model> changes(const std::vector<Model> &stored, const std::vector<Model> &content,
                       const std::function<int(const Model &)> &score,
                       const std::function<void(Model &, const Model &)> &setContent, const QDateTime &now) {
    auto folded = foldDuplicates(stored, score);
    Changes<Model> out;
    out.doomed = std::move(folded.doomed);
    for (const Model &c : content) {
        auto known = folded.stay.find(c.originalId);
        if (known == folded.stay.end()) {
            Model row;
            setContent(row, c);
            row.createdAt = now;
            out.puts.push_back(std::move(row));
            ++out.added;
            continue;
        }
        Model row = *known;
        setContent(row, c);
        if (row == *known)
            continue;
        *known = row;
        out.puts.push_back(std::move(row));
    }
    return out;
}

// Seeds a built-in list into a collection and returns how many rows it added.
// A first look without the write lock: a start that finds every row stored as
// the list has it writes nothing. Then the same again under the write lock, so
// two processes starting together never both add the same rows.
template <typename Model>
int seed(Database &db, const std::function<std::vector<Model>()> &readRows, Collection<Model> &collection,
         const std::vector<Model> &content, const std::function<int(const Model &)> &score,
         const std::function<void(Model &, const Model &)> &setContent, const QDateTime &now) {
    if (changes<Model>(readRows(), content, score, setContent, now).isEmpty())
        return 0;
    int added = 0;
    db.writeTxn([&] {
        auto found = changes<Model>(readRows(), content, score, setContent, now);
        for (auto key : found.doomed)
            collection.remove(key);
        collection.putAll(found.puts);
        added = found.added;
    });
    return added;
}

// Deletes all but one row per built-in id (see foldDuplicates) of any
// collection and returns the rows that stay. Callers hold the write transaction.
template <typename Model>
QHash<std::int64_t, Model> removeDuplicates(Collection<Model> &collection, const std::vector<Model> &rows,
                                      const std::function<int(const Model &)> &score) {
    auto folded = foldDuplicates(rows, score);
    for (auto id : folded.doomed)
        collection.remove(id);
    return std::move(folded.stay);
}

} // namespace seeding
