#pragma once

#include "core/base/clock.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "support/wait_task.h"

#include <vector>

// An idiom row: "idiom <id>" meaning "meaning <id>" unless given.
inline IdiomModel idiomRow(std::int64_t id, const QString &text = QString(), const QString &meaning = QString(),
                           const QStringList &examples = {}) {
    IdiomModel m;
    m.originalId = id;
    m.idiom = text.isNull() ? QStringLiteral("idiom %1").arg(id) : text;
    m.meaning = meaning.isNull() ? QStringLiteral("meaning %1").arg(id) : meaning;
    m.examples = examples;
    m.createdAt = AppClock::now();
    return m;
}

// Stores the rows in one write; new rows get their keys.
inline void storeIdioms(std::vector<IdiomModel> rows) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.idiomModels().putAll(rows); });
}

// Idioms 1..n, statuses[i] for idiom i + 1.
inline void storeIdioms(const std::vector<LearningStatus> &statuses) {
    std::vector<IdiomModel> rows;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        auto m = idiomRow(std::int64_t(i + 1));
        m.learningStatus = statuses[i];
        rows.push_back(m);
    }
    storeIdioms(rows);
}

// The stored row of an idiom that must exist.
inline IdiomModel storedIdiom(std::int64_t originalId) { return *waitTask(IdiomService::getByOriginalId(originalId)); }
