#pragma once

#include "core/content/entry.h"
#include "core/models/idiom_model.h"

#include <QCoroTask>
#include <optional>
#include <vector>

// The only code that reads and writes the idiom rows. An idiom is known by its
// originalId everywhere; the row key only serves to delete duplicates.
class IdiomService {
public:
    IdiomService() = delete;

    // Folds duplicate rows, adds the built-in idioms the database lacks and
    // refreshes the content of the known ones, keeping the learner's state
    // (favourite, learning status, creation time). Every entry is mapped before
    // anything is written, and all of it is one write transaction: a bad entry
    // leaves the table as it was. Only rows that change are written; when none
    // does, no write transaction is opened.
    static QCoro::Task<> seedIdioms(QList<BuiltInEntry> entries);

    // Every row, by originalId ascending.
    static QCoro::Task<std::vector<IdiomModel>> getAllIdioms();
    static QCoro::Task<std::optional<IdiomModel>> getByOriginalId(std::int64_t originalId);

    // Both do nothing when no row has that originalId.
    static QCoro::Task<> setLearningStatus(std::int64_t originalId, LearningStatus status);
    static QCoro::Task<> toggleFavorite(std::int64_t originalId);

    // Rows in the learning state, counted without loading them.
    static QCoro::Task<int> countLearning();
};
