#include "core/models/database_service.h"

#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/files.h"
#include "core/base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace {
QString checkPages(SqliteDb &db) {
    auto check = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    return check.step() ? check.text(0) : QStringLiteral("its pages cannot be checked");
}

// A file that does not even start like a database is damaged whatever its
// companions hold; nothing is opened, so nothing beside it changes.
void checkHeader(const QString &path) {
    QFile raw(path);
    if (!raw.open(QIODevice::ReadOnly))
        return; // a new database, or one SQLite explains better
    const QByteArray head = raw.read(16);
    if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
        throw DamagedDatabaseError(path, QStringLiteral("file is not a database"), SQLITE_NOTADB);
}
} // namespace

namespace {
// Reading failed for want of write access to the file or its folder, not for damage.
bool wantsWriteAccess(const DatabaseError &e, const QString &path) {
    return (e.code() == SQLITE_READONLY || e.code() == SQLITE_CANTOPEN) && QFileInfo::exists(path);
}

// A database that cannot be opened for writing: read-only where SQLite can
// keep its -shm file, else unchanging (without -wal and -shm). Throws the
// failure of the writable open when neither reads.
std::unique_ptr<SqliteDb> openForReading(const QString &path, const DatabaseError &writeFailure, QString &verdict) {
    for (const auto access : {SqliteDb::Access::Read, SqliteDb::Access::ReadUnchanging}) {
        try {
            auto db = std::make_unique<SqliteDb>(path, access);
            verdict = checkPages(*db);
            logWarning(QStringLiteral("The database %1 cannot be written (%2); opened it for reading only")
                           .arg(path, writeFailure.message()));
            return db;
        } catch (const DamagedDatabaseError &) {
            throw;
        } catch (const DatabaseError &e) {
            if (!wantsWriteAccess(e, path))
                throw;
        }
    }
    throw writeFailure;
}
} // namespace

// The header is looked at before SQLite opens the file.
Database::Database(const QString &path) : m_sql(std::make_unique<SqliteDb>((checkHeader(path), path))) {
    try {
        // Pages and tables are read before anything is written, so a damaged
        // file stays as it is; a table that cannot be read is damage too.
        QString verdict;
        try {
            verdict = checkPages(*m_sql);
        } catch (const DamagedDatabaseError &) {
            throw;
        } catch (const DatabaseError &e) {
            // A write-protected folder cannot take the -wal and -shm files a
            // WAL database needs even for reading.
            if (!wantsWriteAccess(e, path))
                throw;
            m_sql = openForReading(path, e, verdict);
        }
        if (verdict != QLatin1String("ok"))
            throw DamagedDatabaseError(path, verdict, SQLITE_CORRUPT);
        const bool schemaCurrent = schemaChanges().isEmpty();
        if (!m_sql->readOnly())
            m_sql->useWriteAheadLog();
        m_sql->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A database that is current opens no write transaction.
        if (!schemaCurrent)
            ensureSchema();
    } catch (const DamagedDatabaseError &) {
        m_sql->keepFilesOnClose();
        throw;
    }
    // Collections in their fixed order.
    m_sentences = std::make_unique<Collection<SentenceModel>>(*m_sql);
    m_idioms = std::make_unique<Collection<IdiomModel>>(*m_sql);
    m_notebook = std::make_unique<Collection<NotebookEntry>>(*m_sql);
    m_vocab = std::make_unique<Collection<VocabModel>>(*m_sql);
}

QStringList Database::schemaChanges() {
    SqliteDb &db = *m_sql;
    const QStringList indexes = db.indexNames();
    return Collection<SentenceModel>::schemaChanges(db, indexes) + Collection<IdiomModel>::schemaChanges(db, indexes)
           + Collection<NotebookEntry>::schemaChanges(db, indexes) + Collection<VocabModel>::schemaChanges(db, indexes);
}

void Database::ensureSchema() {
    // Looked at again under the write lock: another process may have just done it.
    writeTxn([&] {
        for (const QString &sql : schemaChanges())
            m_sql->exec(sql);
    });
}

Database &DatabaseService::handle() {
    if (!db)
        throw DatabaseError(QStringLiteral("The database is not open"));
    return *db;
}

QString DatabaseService::databasePath() { return AppPaths::documents() + QStringLiteral("/default.sqlite"); }

namespace {
const QStringList kCompanions{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
}

QCoro::Task<> DatabaseService::initialize() {
    const QString path = databasePath();
    QStringList before;
    for (const QString &suffix : kCompanions)
        if (QFileInfo::exists(path + suffix))
            before << suffix;
    try {
        db = std::make_unique<Database>(path);
    } catch (const DamagedDatabaseError &) {
        // A damaged file stays as it was found: the empty companions this open made go again.
        for (const QString &suffix : kCompanions)
            if (!before.contains(suffix))
                QFile::remove(path + suffix);
        throw;
    }
    if (readOnly())
        logWarning(QStringLiteral("The database %1 is read-only: changes will not be saved").arg(path));
    co_return;
}

bool DatabaseService::readOnly() {
    // Writing also needs the folder, for the write-ahead log beside the file.
    return db && (db->sql().readOnly() || !QFileInfo(QFileInfo(db->sql().path()).absolutePath()).isWritable());
}

void DatabaseService::close() { db.reset(); }

QString DatabaseService::setAside(const QString &path) {
    if (db && db->sql().path() == path) {
        // The damaged database stays as it is: no checkpoint on close.
        db->sql().keepFilesOnClose();
        db.reset();
    }
    const QString target = asideName(path, kCompanions);
    auto move = [](const QString &from, const QString &to) {
        if (QFileInfo::exists(from) && !QFile::rename(from, to))
            throw AppError(QStringLiteral("The damaged database %1 could not be moved aside to %2")
                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    };
    move(path, target);
    for (const QString &suffix : kCompanions)
        move(path + suffix, target + suffix);
    logWarning(QStringLiteral("Kept the damaged database as %1").arg(target));
    return target;
}

QCoro::Task<std::vector<SentenceModel>> DatabaseService::getAllSentences() {
    co_return handle().sentenceModels().all();
}

QCoro::Task<std::optional<SentenceModel>> DatabaseService::getSentenceByOriginalId(std::int64_t id) {
    co_return SentenceQuery(handle().sentenceModels()).originalIdEqualTo(id).findFirst();
}

namespace {
// Sentences whose review date has come.
SentenceQuery dueForReview(Database &db) {
    return std::move(SentenceQuery(db.sentenceModels()).nextReviewDateIsNotNull().nextReviewDateLessThan(AppClock::now()));
}
} // namespace

QCoro::Task<std::vector<SentenceModel>> DatabaseService::getSentencesDueForReview() {
    co_return dueForReview(handle()).findAll();
}

QCoro::Task<int> DatabaseService::countSentencesDueForReview() { co_return int(dueForReview(handle()).count()); }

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

void DatabaseService::updateByOriginalId(std::int64_t id, const std::function<void(SentenceModel &)> &change) {
    auto &h = handle();
    h.writeTxn([&] {
        auto row = SentenceQuery(h.sentenceModels()).originalIdEqualTo(id).findFirst();
        if (!row)
            return;
        change(*row);
        h.sentenceModels().put(*row);
    });
}

QCoro::Task<> DatabaseService::incrementPlaybacks(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.numOfPlaybacks += 1; });
    co_return;
}

QCoro::Task<> DatabaseService::markAsMastered(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.markMastered(AppClock::now()); });
    co_return;
}

QCoro::Task<> DatabaseService::incrementConsecutiveCorrect(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.raiseStreak(); });
    co_return;
}

QCoro::Task<> DatabaseService::updateNextReviewDate(std::int64_t id, QDateTime date) {
    updateByOriginalId(id, [&date](SentenceModel &m) { m.nextReviewDate = date; });
    co_return;
}

QCoro::Task<> DatabaseService::resetConsecutiveCorrect(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.resetStreak(); });
    co_return;
}

QCoro::Task<> DatabaseService::incrementReviews(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.countReview(AppClock::now()); });
    co_return;
}

QCoro::Task<> DatabaseService::toggleFavorite(std::int64_t id) {
    updateByOriginalId(id, [](SentenceModel &m) { m.isFavorite = !m.isFavorite; });
    co_return;
}
