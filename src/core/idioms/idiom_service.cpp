#include "core/idioms/idiom_service.h"

#include "core/base/clock.h"
#include "core/base/log.h"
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

std::vector<IdiomModel> allRows() {
    return IdiomQuery(DatabaseService::handle().idiomModels()).sortByOriginalId().findAll();
}

std::optional<IdiomModel> rowOf(std::int64_t originalId) {
    return IdiomQuery(DatabaseService::handle().idiomModels()).originalIdEqualTo(originalId).findFirst();
}

// Reads the row and puts it back changed inside one write transaction, so no
// other write lands between the read and the put.
template <typename Change>
void updateRow(std::int64_t originalId, Change change) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] {
        auto row = rowOf(originalId);
        if (!row)
            return;
        change(*row);
        db.idiomModels().put(*row);
    });
}
} // namespace

QCoro::Task<std::vector<IdiomModel>> IdiomService::getAllIdioms() { co_return allRows(); }

QCoro::Task<std::optional<IdiomModel>> IdiomService::getByOriginalId(std::int64_t originalId) {
    co_return rowOf(originalId);
}

QCoro::Task<> IdiomService::setLearningStatus(std::int64_t originalId, LearningStatus status) {
    updateRow(originalId, [status](IdiomModel &m) { m.learningStatus = status; });
    co_return;
}

QCoro::Task<> IdiomService::toggleFavorite(std::int64_t originalId) {
    updateRow(originalId, [](IdiomModel &m) { m.isFavorite = !m.isFavorite; });
    co_return;
}

QCoro::Task<int> IdiomService::countLearning() {
    co_return int(IdiomQuery(DatabaseService::handle().idiomModels())
                      .learningStatusEqualTo(LearningStatus::learning)
                      .count());
}

QCoro::Task<> IdiomService::seedIdioms(QList<BuiltInEntry> entries) {
    auto &db = DatabaseService::handle();
    int added = 0;
    db.writeTxn([&] {
        // The stored ids are taken once: an id that is new and listed twice gives
        // two rows, which the next start folds into one.
        const auto folded = seeding::foldDuplicates<IdiomModel>(allRows(), keepScore);

        std::vector<IdiomModel> rows;
        rows.reserve(entries.size());
        for (const auto &e : entries) {
            const std::int64_t id = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
            auto [row, fresh] = seeding::rowFor(folded.stay, id);
            row.originalId = id;
            row.idiom = entry::required(entry::text(e, QStringLiteral("Idiom")), QStringLiteral("Idiom"));
            row.meaning = entry::required(entry::text(e, QStringLiteral("Meaning")), QStringLiteral("Meaning"));
            row.examples = entry::textList(e, QStringLiteral("Examples")).value_or(QStringList());
            row.origin = entry::text(e, QStringLiteral("Origin"));
            row.ieltsExamples = mapIeltsExamples(e);
            row.relatedIdioms = entry::textList(e, QStringLiteral("RelatedIdioms")).value_or(QStringList());
            // A new record already holds the learner's starting state.
            if (fresh) {
                row.createdAt = AppClock::now();
                ++added;
            }
            rows.push_back(std::move(row));
        }

        auto &idioms = db.idiomModels();
        for (auto key : folded.doomed)
            idioms.remove(key);
        idioms.putAll(rows);
    });
    if (added > 0)
        logSuccess(QStringLiteral("Added %1 new idioms to the database").arg(added));
    co_return;
}
