/*
 * Reads and writes the idiom rows through the database handle and seeds the built-in content.
 * Reads go through IdiomQuery. The two single-field updates share updateRow, which re-reads the
 * row by originalId inside a write transaction and writes it back. Seeding maps every entry first,
 * so a bad entry throws before seeding::seed runs. It then hands seeding::seed the row reader, the
 * duplicate score and the content copier.
 */
#include "core/idioms/idiom_service.h"

#include "core/base/clock.h"
#include "core/base/log.h"
#include "core/models/database_service.h"
#include "core/models/seeding.h"

namespace {
// How much of the learner's state a row carries; the richest duplicate stays.
int keepScore(const IdiomModel &m) {
    // A favourite flag and any status but none each add 2, giving 0 to 4; a favourite row in
    // learning scores 4 and outranks a plain duplicate at 0.
    return (m.isFavorite ? 2 : 0) + (m.learningStatus != LearningStatus::none ? 2 : 0);
}

QList<IeltsExample> mapIeltsExamples(const BuiltInEntry &e) {
    QList<IeltsExample> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("IeltsExamples")))
        out.push_back({entry::text(m, QStringLiteral("Topic")), entry::text(m, QStringLiteral("Question")),
                       entry::text(m, QStringLiteral("Answer"))});
    return out;
}

// The content of one built-in entry; throws when the entry cannot be read.
IdiomModel mapEntry(const BuiltInEntry &e) {
    IdiomModel m;
    // _id, Idiom and Meaning go through entry::required, which makes mapEntry throw when one is
    // missing. A missing examples or related list becomes an empty list.
    m.originalId = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
    m.idiom = entry::required(entry::text(e, QStringLiteral("Idiom")), QStringLiteral("Idiom"));
    m.meaning = entry::required(entry::text(e, QStringLiteral("Meaning")), QStringLiteral("Meaning"));
    m.examples = entry::textList(e, QStringLiteral("Examples")).value_or(QStringList());
    m.origin = entry::text(e, QStringLiteral("Origin"));
    m.ieltsExamples = mapIeltsExamples(e);
    m.relatedIdioms = entry::textList(e, QStringLiteral("RelatedIdioms")).value_or(QStringList());
    return m;
}

// The content of a built-in idiom onto its row; the learner's state stays.
void setContent(IdiomModel &row, const IdiomModel &c) {
    // Only content fields are copied; isFavorite and learningStatus are left alone, so refreshed
    // content keeps the learner's progress.
    row.originalId = c.originalId;
    row.idiom = c.idiom;
    row.meaning = c.meaning;
    row.examples = c.examples;
    row.origin = c.origin;
    row.ieltsExamples = c.ieltsExamples;
    row.relatedIdioms = c.relatedIdioms;
}

std::vector<IdiomModel> allRows() {
    // Sorted by originalId, which gives buildQueue its order within each status group.
    return IdiomQuery(DatabaseService::handle().idiomModels()).sortByOriginalId().findAll();
}

std::optional<IdiomModel> rowOf(std::int64_t originalId) {
    return IdiomQuery(DatabaseService::handle().idiomModels()).originalIdEqualTo(originalId).findFirst();
}

// Reads the row and writes back its changed status or flag inside one write
// transaction, so no other write lands between the read and the write.
template <typename Change>
void updateRow(std::int64_t originalId, Change change) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] {
        auto row = rowOf(originalId);
        // No row with that originalId: the transaction writes nothing.
        if (!row)
            return;
        change(*row);
        db.idiomModels().putScalars(*row);
    });
}
} // namespace

QCoro::Task<std::vector<IdiomModel>> IdiomService::getAllIdioms() { co_return allRows(); }

QCoro::Task<std::optional<IdiomModel>> IdiomService::getByOriginalId(std::int64_t originalId) {
    co_return rowOf(originalId);
}

QCoro::Task<> IdiomService::setLearningStatus(std::int64_t originalId, LearningStatus status) {
    // The update runs to the end before the task completes, so the task finishes without
    // suspending.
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
    std::vector<IdiomModel> content;
    content.reserve(entries.size());
    for (const auto &e : entries)
        content.push_back(mapEntry(e));

    auto &db = DatabaseService::handle();
    // seeding::seed returns how many rows were added; only a positive count is logged.
    const int added =
        seeding::seed<IdiomModel>(db, allRows, db.idiomModels(), content, keepScore, setContent, AppClock::now());
    if (added > 0)
        logSuccess(QStringLiteral("Added %1 new idioms to the database").arg(added));
    co_return;
}
