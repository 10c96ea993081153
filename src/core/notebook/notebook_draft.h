#pragma once

#include "core/models/notebook_entry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The four texts of the notebook editor, and the entry they make.
struct NotebookDraft {
    QString headword;
    QString description;
    QString examples; // one per line
    QString related;  // comma separated

    // What the editor starts with: the texts of the entry being edited, else
    // an empty draft with the given headword.
    static NotebookDraft from(const std::optional<NotebookEntry> &existing,
                              const std::optional<QString> &initialHeadword = std::nullopt);

    // The entry to save, made from a copy of existing (a new entry without
    // one); none when the headword is blank. Every text is trimmed; the
    // examples are split at line breaks and the related words at commas,
    // blank pieces dropped. An edit keeps its key and creation time; a given
    // sourceSentenceId replaces the entry's, else the entry keeps its own.
    std::optional<NotebookEntry> toEntry(std::optional<NotebookEntry> existing,
                                         std::optional<std::int64_t> sourceSentenceId, const QDateTime &now) const;

    static QStringList splitExamples(const QString &text);
    static QStringList splitRelated(const QString &text);
};
