/*
 * Marks one attempt against its answer key and maps the raw total to a band. grade() first walks
 * the content blocks and works out a mark for every number of each multi-select block. It then
 * makes one result per key entry, using that precomputed mark where there is one and a normalised
 * text comparison otherwise. bandFor() turns the count of right answers into a band by a top-down
 * scan of the table.
 */
#include "core/mocktest/objective_test_service.h"

#include <algorithm>
#include <set>

namespace {
struct MultiMark {
    QString shown;
    bool isCorrect = false;
};
} // namespace

// Lower-case first: some capitals lower-case to ASCII (the Kelvin sign to
// "k"). Everything else outside [a-z0-9 ] goes, accented letters included,
// so "café" and "caf" compare equal; we keep that leniency.
QString ObjectiveTestService::normalize(const QString &text) {
    // simplified() trims the ends and collapses inner runs of spaces, so "  New   York " and "new
    // york" normalise the same.
    const QString lower = text.toLower();
    QString kept;
    kept.reserve(lower.size());
    for (QChar c : lower) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u' ')
            kept.append(c);
    }
    return kept.simplified();
}

// Makes a picked letter and a key letter comparable: " b " and "B" both give "B".
QString ObjectiveTestService::normalizeLetter(const QString &text) {
    return text.trimmed().toUpper();
}

TestScore ObjectiveTestService::grade(const AnswerKey &answerKey, const TestAnswers &answers,
                                      BandTable bandTable, const std::vector<const ContentBlock *> &blocks) {
    // Keyed by question number; the results loop below checks this map before falling back to a
    // text comparison.
    std::map<int, MultiMark> multiMarks;
    for (const ContentBlock *block : blocks) {
        const auto *multi = std::get_if<MultiSelectBlock>(block);
        if (!multi)
            continue;
        std::set<QString> picked;
        for (const QString &letter : answers.multiFor(multi->groupKey()))
            picked.insert(normalizeLetter(letter));
        std::set<QString> expected;
        // The expected letters are the union over the block's numbers, so a picked letter counts
        // wherever in the block the key lists it.
        for (int number : multi->numbers) {
            const auto entry = answerKey.find(number);
            if (entry != answerKey.end())
                for (const QString &letter : entry->second)
                    expected.insert(normalizeLetter(letter));
        }
        // k is how many picks appear anywhere in the key. With numbers {21,22}, key 21:{B} and
        // 22:{D}, picks {B,C} give k = 1: 21 is right, 22 is wrong, and both show "B, C".
        const auto k = std::count_if(picked.begin(), picked.end(),
                                     [&](const QString &letter) { return expected.contains(letter); });
        // The set keeps the letters sorted, as the result screens show them.
        const QString shown = QStringList(picked.begin(), picked.end()).join(QStringLiteral(", "));
        // Numbers of a block that have no key entry get a mark here but no result, since the
        // results loop walks only the key.
        for (qsizetype i = 0; i < multi->numbers.size(); ++i)
            multiMarks[multi->numbers[i]] = {shown, i < k};
    }

    TestScore score;
    score.results.reserve(answerKey.size());
    for (const auto &[number, accepted] : answerKey) {
        QuestionResult result{number, {}, accepted, false};
        if (const auto mark = multiMarks.find(number); mark != multiMarks.end()) {
            result.given = mark->second.shown;
            result.isCorrect = mark->second.isCorrect;
        } else {
            result.given = answers.answerFor(number);
            const QString given = normalize(result.given);
            // A blank answer is never right, even when an accepted answer normalises to an empty
            // string.
            result.isCorrect = !result.given.isEmpty()
                && std::any_of(accepted.begin(), accepted.end(),
                               [&](const QString &a) { return normalize(a) == given; });
        }
        score.results.push_back(std::move(result));
    }
    score.band = bandFor(score.correct(), bandTable);
    return score;
}

// The first row with minRaw <= raw wins, so the rows must run from highest band down. With rows
// {9, 39} and {8.5, 37}, raw 38 fails the first row and returns 8.5.
double ObjectiveTestService::bandFor(int raw, BandTable bandTable) {
    for (const BandRow &row : bandTable)
        if (row.minRaw <= raw)
            return row.band;
    return 2.5;
}
