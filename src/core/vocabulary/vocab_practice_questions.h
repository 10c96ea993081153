#pragma once

#include "core/models/vocab_model.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

// One multiple-choice question: the answer and its distractors, in random order.
struct VocabMcq {
    QString prompt;
    QString answer;
    QStringList options;
    bool operator==(const VocabMcq &) const = default;
};

// The questions and hints of vocabulary practice, built from the words alone.
class VocabPracticeQuestions {
public:
    VocabPracticeQuestions() = delete;

    static constexpr int maxDistractors = 3;
    static constexpr int minDistractors = 2;
    static constexpr int similarKept = 12;
    static constexpr int similarReturned = 4;
    static constexpr double samePosBonus = 0.12;
    static constexpr int shortestToken = 3;

    // The headword is shown, its first definition is to be chosen; none when
    // the word has no definition or fewer than two distinct other definitions exist.
    static std::optional<VocabMcq> meaningMcq(const VocabModel &word, const std::vector<VocabModel> &pool);
    // The first definition is shown, the headword is to be chosen; headwords
    // that differ only in letter case count as one.
    static std::optional<VocabMcq> wordMcq(const VocabModel &word, const std::vector<VocabModel> &pool);
    // Up to four other words of close meaning, for the hint.
    static std::vector<VocabModel> similarWords(const VocabModel &word, const std::vector<VocabModel> &pool);

    // The first definition that is not blank, trimmed.
    static std::optional<QString> _firstDefinition(const VocabModel &word);
    // Lower-case runs of a-z or Arabic-script letters (at least three, not
    // stop words) from the definitions, parts of speech and the Persian meaning.
    static QSet<QString> _meaningTokens(const VocabModel &word);
    // The first non-blank part of speech, lower case, up to the first blank,
    // "(" or "/" ("noun (countable)" gives "noun").
    static std::optional<QString> _firstPos(const VocabModel &word);

    // The shuffles' random source; null restores the global one.
    static void setRandom(QRandomGenerator *random);

protected:
    static QRandomGenerator *random();
};
