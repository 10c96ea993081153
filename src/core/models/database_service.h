#pragma once

#include "core/content/entry.h"
#include "core/models/idiom_model.h"
#include "core/models/notebook_entry.h"
#include "core/models/sentence_model.h"
#include "core/models/vocab_model.h"
#include "core/storage/collection.h"
#include "core/storage/sqlite.h"

#include <QCoroTask>
#include <QDateTime>
#include <functional>
#include <memory>

// The one open database: a SQLite file with a table per collection.
class Database {
public:
    // Opens (or creates) the file and brings its tables up to the records.
    // A file that is not a database, whose pages fail the check or whose
    // tables cannot be read throws DamagedDatabaseError and is left untouched.
    // A file that can only be read, or whose folder is write-protected (no
    // room for the -wal and -shm files), is opened for reading only.
    explicit Database(const QString &path);

    SqliteDb &sql() { return *m_sql; }
    Collection<SentenceModel> &sentenceModels() { return *m_sentences; }
    Collection<IdiomModel> &idiomModels() { return *m_idioms; }
    Collection<NotebookEntry> &notebookEntries() { return *m_notebook; }
    Collection<VocabModel> &vocabModels() { return *m_vocab; }

    // Runs f inside one write transaction (BEGIN IMMEDIATE, see
    // SqliteTransaction); an exception rolls everything back. Inside another
    // writeTxn it is part of that one. Reads inside f see what no other
    // process can change until the commit, so a step that reads, decides and
    // writes belongs in one writeTxn.
    template <typename F>
    void writeTxn(F &&f) {
        SqliteTransaction txn(*m_sql);
        f();
        txn.commit();
    }

private:
    QStringList schemaChanges();
    void ensureSchema();

    std::unique_ptr<SqliteDb> m_sql;
    std::unique_ptr<Collection<SentenceModel>> m_sentences;
    std::unique_ptr<Collection<IdiomModel>> m_idioms;
    std::unique_ptr<Collection<NotebookEntry>> m_notebook;
    std::unique_ptr<Collection<VocabModel>> m_vocab;
};

class DatabaseService {
public:
    DatabaseService() = delete;

    // Set once by initialize() and kept open for the run.
    static inline std::unique_ptr<Database> db;
    // The open database; throws when initialize() has not run.
    static Database &handle();
    static QString databasePath();

    static QCoro::Task<> initialize();
    // The open database can only be read: the file or its folder is write-protected.
    static bool readOnly();
    // Moves a damaged database file with its -wal, -shm and -journal files to
    // "<path>.broken-<time>" (closing it first when it is the open one) and
    // returns that name. Nothing is deleted; throws AppError when a file cannot be moved.
    static QString setAside(const QString &path);

    static QCoro::Task<std::vector<SentenceModel>> getAllSentences();
    static QCoro::Task<std::optional<SentenceModel>> getSentenceByOriginalId(std::int64_t id);
    static QCoro::Task<std::vector<SentenceModel>> getSentencesDueForReview();
    // Counted in SQLite, without reading the rows.
    static QCoro::Task<int> countSentencesDueForReview();
    static QCoro::Task<QStringList> getAllCategories();
    static QCoro::Task<std::vector<SentenceModel>> getStudyQueue();

    static QCoro::Task<> addSentences(QList<BuiltInEntry> entries);
    static QCoro::Task<> updateSentence(SentenceModel record);

    static QCoro::Task<> incrementPlaybacks(std::int64_t id);
    static QCoro::Task<> markAsMastered(std::int64_t id);
    static QCoro::Task<> incrementConsecutiveCorrect(std::int64_t id);
    static QCoro::Task<> updateNextReviewDate(std::int64_t id, QDateTime date);
    static QCoro::Task<> resetConsecutiveCorrect(std::int64_t id);
    static QCoro::Task<> incrementReviews(std::int64_t id);
    static QCoro::Task<> toggleFavorite(std::int64_t id);
    // Reads the row by originalId, changes it and writes it back in one write
    // transaction; no row, no change. Several changes of one action (a
    // practice grade) go in one call, so they are stored together or not at all.
    static void updateByOriginalId(std::int64_t id, const std::function<void(SentenceModel &)> &change);

    // Closes the handle; tests use it to simulate a new process.
    static void close();
};
