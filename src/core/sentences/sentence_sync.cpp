#include "core/sentences/sentence_sync.h"

#include "core/base/log.h"
#include "core/models/database_service.h"
#include "core/models/seeding.h"
#include "core/sentences/sentence_audio.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <exception>

QCoro::Task<> deleteAudioFile(QString tag) {
    try {
        const QString path = SentenceAudio::mp3Path(tag);
        if (QFile::exists(path)) {
            QFile file(path);
            if (!file.remove())
                throw AppError(file.errorString());
            logSuccess(QStringLiteral("Deleted audio file for tag: ") + tag);
        }
    } catch (const std::exception &e) {
        logError(QStringLiteral("Error deleting audio file for tag ") + tag + QStringLiteral(": ") + errorText(e));
    }
    co_return;
}

namespace {
std::int64_t idOf(const BuiltInEntry &e) { return entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id")); }

// How much of the learner's study a row holds: of two rows of one sentence, the richer stays.
int studyScore(const SentenceModel &m) {
    return (m.isFavorite ? 4 : 0) + (m.nextReviewDate ? 2 : 0) + (m.masteredAt ? 2 : 0) + (m.numOfReviews > 0 ? 1 : 0)
           + (m.numOfPlaybacks > 0 ? 1 : 0);
}

enum class Change { None, Content, Audio };

// Copies the entry's content into the row where it differs.
Change correct(SentenceModel &row, const BuiltInEntry &e) {
    // A known row without a tag or text would be blanked and "<documents>/.mp3" deleted.
    const QString tag = entry::required(entry::text(e, QStringLiteral("Tag")), QStringLiteral("Tag"));
    const std::optional<QString> question = entry::text(e, QStringLiteral("Question"));
    const QString english = entry::required(entry::text(e, QStringLiteral("English")), QStringLiteral("English"));
    const QString description = entry::text(e, QStringLiteral("Description")).value_or(QString());
    const QString example = entry::text(e, QStringLiteral("Example")).value_or(QString());
    // The same reading as building a new row, so a lower-case key is not lost on the next start.
    const QString category = SentenceModel::categoryOf(e);

    Change change = Change::None;
    auto set = [&](auto &field, const auto &value, bool affectsAudio) {
        if (field == value)
            return;
        field = value;
        if (affectsAudio)
            change = Change::Audio;
        else if (change == Change::None)
            change = Change::Content;
    };
    set(row.tag, tag, true);
    set(row.question, question, false);
    set(row.english, english, true);
    set(row.description, description, false);
    set(row.example, example, false);
    set(row.category, category, false);
    return change;
}

// Whether the sync has anything to write: a duplicate row, a new entry or a
// correction. An entry it cannot read counts as work, so the sync reports it.
bool needsWork(const std::vector<SentenceModel> &rows, const QList<BuiltInEntry> &entries) {
    QHash<std::int64_t, const SentenceModel *> byId;
    for (const auto &row : rows) {
        if (byId.contains(row.originalId))
            return true;
        byId.insert(row.originalId, &row);
    }
    try {
        for (const auto &e : entries) {
            const SentenceModel *row = byId.value(idOf(e));
            if (!row)
                return true;
            SentenceModel copy = *row;
            if (correct(copy, e) != Change::None)
                return true;
        }
    } catch (const std::exception &) {
        return true;
    }
    return false;
}

struct Outcome {
    qsizetype added = 0;
    int corrected = 0;
    QStringList audioTags; // tags whose stored audio no longer matches
    std::exception_ptr failure;
};

// The whole sync, inside the caller's write transaction.
Outcome apply(Database &db, const QList<BuiltInEntry> &entries) {
    auto &collection = db.sentenceModels();
    Outcome out;
    const auto all = collection.all();
    const auto kept = seeding::removeDuplicates<SentenceModel>(collection, all, studyScore);
    existingSentences.clear();
    for (const auto &row : all)
        if (kept.value(row.originalId).id == row.id)
            existingSentences.push_back(row);

    // Every new record is built before any is saved: one bad entry saves none.
    std::vector<SentenceModel> fresh;
    for (const auto &e : entries)
        if (!kept.contains(idOf(e)))
            fresh.push_back(SentenceModel::fromEntry(e));
    collection.putAll(fresh);
    out.added = qsizetype(fresh.size());

    // Corrections made before an entry that cannot be read are kept; a
    // failing write still rolls everything back.
    for (const auto &e : entries) {
        const std::int64_t id = idOf(e);
        if (!kept.contains(id))
            continue;
        auto row = std::find_if(existingSentences.begin(), existingSentences.end(),
                                [id](const SentenceModel &m) { return m.originalId == id; });
        Change change;
        try {
            change = correct(*row, e);
        } catch (...) {
            out.failure = std::current_exception();
            break;
        }
        if (change == Change::None)
            continue;
        collection.put(*row);
        if (change == Change::Audio)
            out.audioTags << row->tag;
        ++out.corrected;
    }
    return out;
}
} // namespace

QCoro::Task<> syncBuiltInSentences(QList<BuiltInEntry> entries) {
    Database &db = DatabaseService::handle();
    // A first look without the write lock: a start with nothing to change writes nothing.
    existingSentences = db.sentenceModels().all();
    if (!needsWork(existingSentences, entries))
        co_return;
    // Read again under the write lock, so two processes starting together
    // never both add the same sentences.
    Outcome out;
    db.writeTxn([&] { out = apply(db, entries); });
    if (out.added > 0)
        logSuccess(QStringLiteral("Added %1 new sentences to the database").arg(out.added));
    for (const QString &tag : std::as_const(out.audioTags))
        co_await deleteAudioFile(tag);
    if (out.failure)
        std::rethrow_exception(out.failure);
    if (out.corrected > 0)
        logSuccess(QStringLiteral("Updated %1 existing sentences with corrections").arg(out.corrected));
}
