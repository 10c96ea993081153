#include "core/vocabulary/vocab_service.h"

#include "core/base/clock.h"
#include "core/base/next_turn.h"
#include "core/models/database_service.h"
#include "core/models/seeding.h"

#include <functional>
#include <limits>

namespace {
// How much of the learner's state a row carries; the richest duplicate stays.
int duplicateScore(const VocabModel &m) {
    return (m.isFavorite ? 2 : 0) + (m.learningStatus != LearningStatus::none ? 2 : 0)
           + (m.nextReviewDate ? 1 : 0);
}

std::optional<QString> text(const BuiltInEntry &e, const char *key) { return entry::text(e, QLatin1String(key)); }

QList<VocabMeaning> mapMeanings(const BuiltInEntry &e) {
    QList<VocabMeaning> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Meanings")))
        out.push_back({text(m, "Pos"), text(m, "Definition"), text(m, "Example")});
    return out;
}

QList<VocabVariant> mapVariants(const BuiltInEntry &e) {
    QList<VocabVariant> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Variants")))
        out.push_back({text(m, "Form"), text(m, "Pos"), text(m, "Note")});
    return out;
}

QList<VocabExample> mapExamples(const BuiltInEntry &e) {
    QList<VocabExample> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("Examples")))
        out.push_back({text(m, "Skill"), text(m, "Scenario"), text(m, "Text")});
    return out;
}

QList<VocabSpeaking> mapSpeaking(const BuiltInEntry &e) {
    QList<VocabSpeaking> out;
    for (const auto &m : seeding::nestedMaps(e, QStringLiteral("SpeakingQnA")))
        out.push_back({text(m, "Part"), text(m, "Question"),
                       entry::textList(m, QStringLiteral("Answers")).value_or(QStringList()), text(m, "Tip")});
    return out;
}

// The content of one built-in entry; throws when the entry cannot be read.
VocabModel mapEntry(const BuiltInEntry &e) {
    VocabModel m;
    m.originalId = entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"));
    m.word = entry::required(entry::text(e, QStringLiteral("Word")), QStringLiteral("Word"));
    m.persian = entry::text(e, QStringLiteral("Persian")).value_or(QStringLiteral(""));
    m.meanings = mapMeanings(e);
    m.variants = mapVariants(e);
    m.examples = mapExamples(e);
    m.speakingQnA = mapSpeaking(e);
    return m;
}

// The content of a built-in word onto its row; the learner's state stays.
void setContent(VocabModel &row, const VocabModel &c) {
    row.originalId = c.originalId;
    row.word = c.word;
    row.persian = c.persian;
    row.meanings = c.meanings;
    row.variants = c.variants;
    row.examples = c.examples;
    row.speakingQnA = c.speakingQnA;
}

std::vector<VocabModel> allRows(Database &db) { return VocabQuery(db.vocabModels()).sortByOriginalId().findAll(); }

// The rows seeding the listed ids can touch. A database holding nothing else
// is read whole, as the list reads it later, so that read costs nothing more;
// one holding many other words does not decode them before the first frame.
std::vector<VocabModel> rowsToSeed(Database &db, const std::vector<std::int64_t> &ids) {
    if (VocabQuery(db.vocabModels()).originalIdNotIn(ids).count() == 0)
        return allRows(db);
    return VocabQuery(db.vocabModels()).originalIdInOrShared(ids).sortByOriginalId().findAll();
}

// Reads the word's row, lets change edit its status, date or flag and writes
// those back, all in one transaction so that two overlapping updates of a word
// both stay.
void updateRow(std::int64_t originalId, const std::function<void(VocabModel &)> &change) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] {
        auto row = VocabQuery(db.vocabModels()).originalIdEqualTo(originalId).findFirst();
        if (!row)
            return;
        change(*row);
        db.vocabModels().putScalars(*row);
    });
}
} // namespace

QCoro::Task<std::vector<VocabModel>> VocabService::getAllVocab() { co_return allRows(DatabaseService::handle()); }

namespace {
// A few milliseconds of decoding each.
constexpr int kSlice = 400;
} // namespace

std::optional<std::int64_t> VocabService::decodeSliceAfter(std::optional<std::int64_t> after) {
    const auto &rows = DatabaseService::handle().vocabModels();
    // A list of one slice is read whole at once.
    if (!after && rows.count() <= kSlice)
        return std::nullopt;
    return rows.decodeAfter(after.value_or(std::numeric_limits<std::int64_t>::min()), kSlice);
}

QCoro::Task<std::vector<VocabModel>> VocabService::getAllVocabInSlices() {
    const auto *decoding = &DatabaseService::handle().vocabModels();
    const auto since = decoding->readState();
    if (std::optional<std::int64_t> last = decodeSliceAfter({})) {
        do
            co_await nextTurn();
        while ((last = decodeSliceAfter(last)));
        // The slices make the list, unless the database changed meanwhile:
        // reading thousands of decoded rows again would hold a turn as long.
        auto &rows = DatabaseService::handle().vocabModels();
        if (&rows == decoding)
            if (auto all = VocabQuery(rows).sortByOriginalId().findAllDecoded(since))
                co_return std::move(*all);
    }
    co_return allRows(DatabaseService::handle());
}

QCoro::Task<std::optional<VocabModel>> VocabService::getByOriginalId(std::int64_t id) {
    co_return VocabQuery(DatabaseService::handle().vocabModels()).originalIdEqualTo(id).findFirst();
}

QCoro::Task<> VocabService::seedVocab(QList<BuiltInEntry> entries) {
    std::vector<VocabModel> content;
    content.reserve(entries.size());
    for (const auto &e : entries)
        content.push_back(mapEntry(e));

    std::vector<std::int64_t> ids;
    ids.reserve(content.size());
    for (const auto &c : content)
        ids.push_back(c.originalId);
    auto &db = DatabaseService::handle();
    seeding::seed<VocabModel>(
        db, [&db, &ids] { return rowsToSeed(db, ids); }, db.vocabModels(), content, duplicateScore, setContent,
        AppClock::now());
    co_return;
}

QCoro::Task<> VocabService::setLearningStatus(std::int64_t id, LearningStatus status) {
    updateRow(id, [status](VocabModel &m) { m.learningStatus = status; });
    co_return;
}

QCoro::Task<> VocabService::setNextReviewDate(std::int64_t id, std::optional<QDateTime> date) {
    updateRow(id, [&date](VocabModel &m) { m.nextReviewDate = date; });
    co_return;
}

QCoro::Task<> VocabService::setReview(std::int64_t id, QDateTime date, LearningStatus status) {
    updateRow(id, [&](VocabModel &m) {
        m.nextReviewDate = date;
        m.learningStatus = status;
    });
    co_return;
}

QCoro::Task<> VocabService::toggleFavorite(std::int64_t id) {
    updateRow(id, [](VocabModel &m) { m.isFavorite = !m.isFavorite; });
    co_return;
}

QCoro::Task<int> VocabService::countLearning() {
    co_return int(VocabQuery(DatabaseService::handle().vocabModels()).learningStatusEqualTo(LearningStatus::learning).count());
}

QCoro::Task<int> VocabService::dueCount() {
    co_return int(VocabQuery(DatabaseService::handle().vocabModels())
                      .nextReviewDateIsNotNull()
                      .nextReviewDateLessThan(AppClock::now())
                      .count());
}
