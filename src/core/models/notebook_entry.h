#pragma once

#include "core/storage/collection.h"
#include "core/storage/storage.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// One entry of the user's notebook. Entries have no built-in counterpart, so
// the row key is their identity.
struct NotebookEntry {
    std::int64_t id = storage::kAutoIncrement;
    QString headword;
    QString description = QStringLiteral("");
    QStringList examples;
    QStringList relatedWords;
    // The originalId of the sentence the entry was made from.
    std::optional<std::int64_t> sourceSentenceId;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    bool operator==(const NotebookEntry &) const = default;

    static QString collectionName() { return QStringLiteral("NotebookEntry"); }
    static const std::vector<storage::Property<NotebookEntry>> &properties();
    static const std::vector<storage::IndexDef> &indexes();
};

class NotebookQuery : public Query<NotebookEntry> {
public:
    using Query::Query;
    // Newest first; entries saved in the same instant: the later-saved first.
    NotebookQuery &sortByCreatedAtDesc();
};
