#include "core/sentences/sentence_sync.h"

#include "core/base/log.h"
#include "core/models/database_service.h"
#include "core/sentences/sentence_audio.h"

#include <QFile>
#include <QSet>
#include <algorithm>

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

QCoro::Task<> syncBuiltInSentences(QList<BuiltInEntry> entries) {
    existingSentences = co_await DatabaseService::getAllSentences();
    QSet<std::int64_t> ids;
    for (const auto &row : existingSentences)
        ids.insert(row.originalId);

    QList<BuiltInEntry> fresh;
    for (const auto &e : entries)
        if (!ids.contains(entry::required(entry::integer(e, QStringLiteral("_id")), QStringLiteral("_id"))))
            fresh << e;
    if (!fresh.isEmpty()) {
        co_await DatabaseService::addSentences(fresh);
        logSuccess(QStringLiteral("Added %1 new sentences to the database").arg(fresh.size()));
    }

    int count = 0;
    for (const auto &e : entries) {
        const std::int64_t id = *entry::integer(e, QStringLiteral("_id"));
        if (!ids.contains(id))
            continue;
        auto row = std::find_if(existingSentences.begin(), existingSentences.end(),
                                [id](const SentenceModel &m) { return m.originalId == id; });
        // A known row without a tag or text would be blanked and "<documents>/.mp3" deleted.
        const QString tag = entry::required(entry::text(e, QStringLiteral("Tag")), QStringLiteral("Tag"));
        const std::optional<QString> question = entry::text(e, QStringLiteral("Question"));
        const QString english = entry::required(entry::text(e, QStringLiteral("English")), QStringLiteral("English"));
        const QString description = entry::text(e, QStringLiteral("Description")).value_or(QString());
        const QString example = entry::text(e, QStringLiteral("Example")).value_or(QString());
        // The same reading as building a new row, so a lower-case key is not lost on the next start.
        const QString category = SentenceModel::categoryOf(e);

        bool changed = false;
        bool audioChanged = false;
        auto correct = [&](auto &field, const auto &value, bool affectsAudio) {
            if (field == value)
                return;
            field = value;
            changed = true;
            audioChanged = audioChanged || affectsAudio;
        };
        correct(row->tag, tag, true);
        correct(row->question, question, false);
        correct(row->english, english, true);
        correct(row->description, description, false);
        correct(row->example, example, false);
        correct(row->category, category, false);
        if (!changed)
            continue;
        co_await DatabaseService::updateSentence(*row);
        if (audioChanged)
            co_await deleteAudioFile(tag);
        ++count;
    }
    if (count > 0)
        logSuccess(QStringLiteral("Updated %1 existing sentences with corrections").arg(count));
}
