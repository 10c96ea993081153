#include "core/models/database_service.h"

#include "core/base/app_paths.h"
#include "core/base/clock.h"

#include <algorithm>

Database::Database(const QString &path) : m_sql(path) {
    m_sql.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    m_sql.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    SqliteTransaction txn(m_sql);
    // Collections in their fixed order.
    m_sentences = std::make_unique<Collection<SentenceModel>>(m_sql);
    m_idioms = std::make_unique<Collection<IdiomModel>>(m_sql);
    m_notebook = std::make_unique<Collection<NotebookEntry>>(m_sql);
    m_vocab = std::make_unique<Collection<VocabModel>>(m_sql);
    txn.commit();
}

Database &DatabaseService::handle() {
    if (!db)
        throw DatabaseError(QStringLiteral("The database is not open"));
    return *db;
}

QString DatabaseService::databasePath() { return AppPaths::documents() + QStringLiteral("/default.sqlite"); }

QCoro::Task<> DatabaseService::initialize() {
    const QString path = databasePath();
    db = std::make_unique<Database>(path);
    co_return;
}

void DatabaseService::close() { db.reset(); }

QCoro::Task<std::vector<SentenceModel>> DatabaseService::getAllSentences() {
    co_return handle().sentenceModels().all();
}

QCoro::Task<std::optional<SentenceModel>> DatabaseService::getSentenceByOriginalId(std::int64_t id) {
    co_return SentenceQuery(handle().sentenceModels()).originalIdEqualTo(id).findFirst();
}

QCoro::Task<std::vector<SentenceModel>> DatabaseService::getSentencesDueForReview() {
    const QDateTime now = AppClock::now();
    co_return SentenceQuery(handle().sentenceModels()).nextReviewDateIsNotNull().nextReviewDateLessThan(now).findAll();
}

QCoro::Task<QStringList> DatabaseService::getAllCategories() {
    co_return SentenceModel::allCategories(co_await getAllSentences());
}

QCoro::Task<std::vector<SentenceModel>> DatabaseService::getStudyQueue() {
    auto rows = SentenceQuery(handle().sentenceModels()).isArchivedEqualTo(false).masteredAtIsNull().findAll();
    std::stable_sort(rows.begin(), rows.end(), [](const SentenceModel &a, const SentenceModel &b) {
        if (a.isPinned != b.isPinned)
            return a.isPinned;
        return a.numOfReviews < b.numOfReviews;
    });
    co_return rows;
}

QCoro::Task<> DatabaseService::addSentences(QList<BuiltInEntry> entries) {
    std::vector<SentenceModel> records;
    records.reserve(entries.size());
    // Build every record first: one bad entry saves nothing of the batch.
    for (const auto &e : entries)
        records.push_back(SentenceModel::fromEntry(e));
    auto &h = handle();
    h.writeTxn([&] { h.sentenceModels().putAll(records); });
    co_return;
}

QCoro::Task<> DatabaseService::updateSentence(SentenceModel record) {
    auto &h = handle();
    h.writeTxn([&] { h.sentenceModels().put(record); });
    co_return;
}

namespace {
// Read by originalId, change, write back in one transaction; no row, no change.
template <typename Change>
QCoro::Task<> updateByOriginalId(std::int64_t id, Change change) {
    auto row = co_await DatabaseService::getSentenceByOriginalId(id);
    if (!row)
        co_return;
    change(*row);
    auto &h = DatabaseService::handle();
    h.writeTxn([&] { h.sentenceModels().put(*row); });
}
} // namespace

QCoro::Task<> DatabaseService::incrementPlaybacks(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) { m.numOfPlaybacks += 1; });
}

QCoro::Task<> DatabaseService::markAsMastered(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) {
        m.masteredAt = AppClock::now();
        m.confidenceScore = 1.0;
    });
}

QCoro::Task<> DatabaseService::incrementConsecutiveCorrect(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) {
        m.consecutiveCorrect += 1;
        m.confidenceScore = std::clamp(double(m.consecutiveCorrect) / 10.0, 0.0, 1.0);
    });
}

QCoro::Task<> DatabaseService::updateNextReviewDate(std::int64_t id, QDateTime date) {
    co_await updateByOriginalId(id, [date](SentenceModel &m) { m.nextReviewDate = date; });
}

QCoro::Task<> DatabaseService::resetConsecutiveCorrect(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) { m.consecutiveCorrect = 0; });
}

QCoro::Task<> DatabaseService::incrementReviews(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) {
        m.numOfReviews += 1;
        m.lastReviewed = AppClock::now();
    });
}

QCoro::Task<> DatabaseService::toggleFavorite(std::int64_t id) {
    co_await updateByOriginalId(id, [](SentenceModel &m) { m.isFavorite = !m.isFavorite; });
}
