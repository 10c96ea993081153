#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The answer checks of the sentence practice cards. A card is right or wrong
// as a whole; typed answers are compared trimmed and in lower case, nothing
// more (no accent folding, no collapsing of inner blanks).
class AnswerChecks {
public:
    AnswerChecks() = delete;

    // Lower case, every run outside a-z, 0-9 and the apostrophe as one blank,
    // trimmed: case, punctuation and spacing do not count.
    static QString _norm(const QString &text);

    // One typed word against its answer.
    static bool _wordCorrect(const QString &typed, const QString &answer);

    // Every blank right; a missing input counts as empty.
    static bool _allBlanksCorrect(const QStringList &inputs, const QStringList &answers);

    // The chunks at the placed indices, joined by blanks, read as the sentence.
    // A chunk left out makes it fail; chunks of equal text are interchangeable.
    static bool _scrambleCorrect(const QStringList &chunks, const QList<int> &order, const QString &english);

    static bool _dictationWordCorrect(const QStringList &inputs, const QStringList &words, int i);
    static bool _dictationCorrect(const QStringList &inputs, const QStringList &words);

    // The pick, ignoring case, is the answer; no pick is wrong.
    static bool _mcqCorrect(const std::optional<QString> &choice, const QString &answer);
};
