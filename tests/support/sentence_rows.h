#pragma once

#include "core/content/entry.h"
#include "core/models/database_service.h"
#include "support/wait_task.h"

#include <vector>

// A built-in sentence entry: tag "STC.T.<id>", English "Sentence <id>", then
// the extra keys (which may replace those two).
inline BuiltInEntry sentenceEntry(int id, const QVariantMap &extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Tag", QStringLiteral("STC.T.%1").arg(id)},
                   {"English", QStringLiteral("Sentence %1").arg(id)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

inline std::vector<std::int64_t> originalIds(const std::vector<SentenceModel> &rows) {
    std::vector<std::int64_t> out;
    for (const auto &r : rows)
        out.push_back(r.originalId);
    return out;
}

// The stored row of a sentence that must exist.
inline SentenceModel storedSentence(std::int64_t originalId) {
    return *waitTask(DatabaseService::getSentenceByOriginalId(originalId));
}
