#include "core/idioms/idiom_service.h"

#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/models/seeding.h"

namespace {
// How much of the learner's state a row carries; the richest duplicate stays.
int keepScore(const IdiomModel &m) {
    return (m.isFavorite ? 2 : 0) + (m.learningStatus != LearningStatus::none ? 2 : 0);
}

std::vector<IeltsExample> mapIeltsExamples(const BuiltInEntry &e) {
    std::vector<IeltsExample> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("IeltsExamples")))
        out.push_back({entry::text(m, QStringLiteral("Topic")), entry::text(m, QStringLiteral("Question")),
                       entry::text(m, QStringLiteral("Answer"))});
    return out;
}
} // namespace

QCoro::Task<std::vector<IdiomModel>> IdiomService::getAllIdioms() {
    co_return IdiomQuery(DatabaseService::handle().idiomModels()).sortByOriginalId().findAll();
}

QCoro::Task<> IdiomService::seedIdioms(QList<BuiltInEntry> entries) {
    const auto all = co_await getAllIdioms();
    const auto stored = seeding::removeDuplicates<IdiomModel>(DatabaseService::handle().idiomModels(), all, keepScore);

    std::vector<IdiomModel> rows;
    rows.reserve(entries.size());
    for (const auto &e : entries) {
        const std::int64_t id = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
        auto [row, fresh] = seeding::rowFor(stored, id);
        row.originalId = id;
        row.idiom = entry::required(entry::text(e, QStringLiteral("Idiom")), QStringLiteral("Idiom"));
        row.meaning = entry::required(entry::text(e, QStringLiteral("Meaning")), QStringLiteral("Meaning"));
        row.examples = entry::textList(e, QStringLiteral("Examples")).value_or(QStringList());
        row.origin = entry::text(e, QStringLiteral("Origin"));
        row.ieltsExamples = mapIeltsExamples(e);
        row.relatedIdioms = entry::textList(e, QStringLiteral("RelatedIdioms")).value_or(QStringList());
        // A new record already holds the learner's starting state.
        if (fresh)
            row.createdAt = AppClock::now();
        rows.push_back(std::move(row));
    }
    auto &h = DatabaseService::handle();
    h.writeTxn([&] { h.idiomModels().putAll(rows); });
}
