/*
 * Converts between a notebook entry and the editor's four texts. from() fills the texts, joining
 * examples with line breaks and related words with ", ", and toEntry() reverses that through one
 * shared splitter that trims each piece. Related words ["a", "b"] become "a, b" and split back to
 * ["a", "b"].
 */
#include "core/notebook/notebook_draft.h"

namespace {
QStringList splitTrimmed(const QString &text, QChar separator) {
    QStringList out;
    // Pieces left empty by doubled or trailing separators are dropped, so "a,,b, " gives ["a",
    // "b"].
    for (const QString &piece : text.split(separator)) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}
} // namespace

NotebookDraft NotebookDraft::from(const std::optional<NotebookEntry> &existing,
                                  const std::optional<QString> &initialHeadword) {
    NotebookDraft d;
    if (existing) {
        d.headword = existing->headword;
        d.description = existing->description;
        d.examples = existing->examples.join(QLatin1Char('\n'));
        d.related = existing->relatedWords.join(QStringLiteral(", "));
    } else {
        d.headword = initialHeadword.value_or(QString());
    }
    return d;
}

std::optional<NotebookEntry> NotebookDraft::toEntry(std::optional<NotebookEntry> existing,
                                                    std::optional<std::int64_t> sourceSentenceId,
                                                    const QDateTime &now) const {
    const QString word = headword.trimmed();
    if (word.isEmpty())
        return std::nullopt;
    // An edit starts from the stored entry, so fields the editor does not show, such as its key
    // and creation time, survive. A new entry starts from a default one and takes now as its
    // creation time.
    NotebookEntry entry = existing.value_or(NotebookEntry{});
    if (!existing)
        entry.createdAt = now;
    entry.headword = word;
    entry.description = description.trimmed();
    entry.examples = splitExamples(examples);
    entry.relatedWords = splitRelated(related);
    entry.updatedAt = now;
    if (sourceSentenceId)
        entry.sourceSentenceId = sourceSentenceId;
    return entry;
}

QStringList NotebookDraft::splitExamples(const QString &text) { return splitTrimmed(text, QLatin1Char('\n')); }

QStringList NotebookDraft::splitRelated(const QString &text) { return splitTrimmed(text, QLatin1Char(',')); }
