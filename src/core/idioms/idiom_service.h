#pragma once

#include "core/content/entry.h"
#include "core/models/idiom_model.h"

#include <QCoroTask>
#include <vector>

// Reads and writes the idiom rows.
class IdiomService {
public:
    IdiomService() = delete;

    // Folds duplicate rows, adds the built-in idioms the database lacks and
    // refreshes the content of the known ones, keeping the learner's state
    // (favourite, learning status, creation time).
    static QCoro::Task<> seedIdioms(QList<BuiltInEntry> entries);

    // Every row, by originalId ascending.
    static QCoro::Task<std::vector<IdiomModel>> getAllIdioms();
};
