#include "core/vocabulary/vocab_service.h"

#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/models/seeding.h"

namespace {
// How much of the learner's state a row carries; the richest duplicate stays.
int duplicateScore(const VocabModel &m) {
    return (m.isFavorite ? 2 : 0) + (m.learningStatus != LearningStatus::none ? 2 : 0)
           + (m.nextReviewDate ? 1 : 0);
}

std::optional<QString> text(const BuiltInEntry &e, const char *key) { return entry::text(e, QLatin1String(key)); }

std::vector<VocabMeaning> mapMeanings(const BuiltInEntry &e) {
    std::vector<VocabMeaning> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Meanings")))
        out.push_back({text(m, "Pos"), text(m, "Definition"), text(m, "Example")});
    return out;
}

std::vector<VocabVariant> mapVariants(const BuiltInEntry &e) {
    std::vector<VocabVariant> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Variants")))
        out.push_back({text(m, "Form"), text(m, "Pos"), text(m, "Note")});
    return out;
}

std::vector<VocabExample> mapExamples(const BuiltInEntry &e) {
    std::vector<VocabExample> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Examples")))
        out.push_back({text(m, "Skill"), text(m, "Scenario"), text(m, "Text")});
    return out;
}

std::vector<VocabSpeaking> mapSpeaking(const BuiltInEntry &e) {
    std::vector<VocabSpeaking> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("SpeakingQnA")))
        out.push_back({text(m, "Part"), text(m, "Question"),
                       entry::textList(m, QStringLiteral("Answers")).value_or(QStringList()), text(m, "Tip")});
    return out;
}
} // namespace

QCoro::Task<std::vector<VocabModel>> VocabService::getAllVocab() {
    co_return VocabQuery(DatabaseService::handle().vocabModels()).sortByOriginalId().findAll();
}

QCoro::Task<> VocabService::seedVocab(QList<BuiltInEntry> entries) {
    const auto all = co_await getAllVocab();
    const auto stored =
        seeding::removeDuplicates<VocabModel>(DatabaseService::handle().vocabModels(), all, duplicateScore);

    std::vector<VocabModel> rows;
    rows.reserve(entries.size());
    for (const auto &e : entries) {
        const std::int64_t id = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
        auto [row, fresh] = seeding::rowFor(stored, id);
        row.originalId = id;
        row.word = entry::required(entry::text(e, QStringLiteral("Word")), QStringLiteral("Word"));
        row.persian = entry::text(e, QStringLiteral("Persian")).value_or(QStringLiteral(""));
        row.meanings = mapMeanings(e);
        row.variants = mapVariants(e);
        row.examples = mapExamples(e);
        row.speakingQnA = mapSpeaking(e);
        // A new record already holds the learner's starting state.
        if (fresh)
            row.createdAt = AppClock::now();
        rows.push_back(std::move(row));
    }
    auto &h = DatabaseService::handle();
    h.writeTxn([&] { h.vocabModels().putAll(rows); });
}
