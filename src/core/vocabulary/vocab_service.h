#pragma once

#include "core/content/entry.h"
#include "core/models/vocab_model.h"

#include <QCoroTask>
#include <vector>

// Reads and writes the vocabulary rows.
class VocabService {
public:
    VocabService() = delete;

    // Folds duplicate rows, adds the built-in words the database lacks and
    // refreshes the content of the known ones, keeping the learner's state
    // (favourite, learning status, review date, creation time).
    static QCoro::Task<> seedVocab(QList<BuiltInEntry> entries);

    // Every row, by originalId ascending.
    static QCoro::Task<std::vector<VocabModel>> getAllVocab();
};
