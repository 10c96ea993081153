#pragma once

// How the question views show a block in each of their three modes: which
// option is chosen, which one the key accepts, whether a control takes input,
// and the meaning of each colour. Widget-free; the views turn a Tone into
// its colour.
//
// - Test mode (no results): every control is live, nothing is marked.
// - Marked review (results, marks shown): nothing takes input; badges,
//   options and gaps show right and wrong.
// - Answers-only review (results, marks hidden): nothing takes input and
//   nothing is marked.

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QString>
#include <map>
#include <optional>

using QuestionResults = std::map<int, QuestionResult>;
QuestionResults resultsByNumber(const std::vector<QuestionResult> &results);

// The meaning a colour carries on the question views.
enum class Tone {
    neutral,  // an option neither chosen nor accepted
    unmarked, // a number badge without a result
    chosen,   // chosen while the test runs; a gap while the test runs
    right,
    wrong,
};

// A verdict chip, option tile or letter button.
struct OptionMark {
    bool selected = false;
    bool isKey = false;
    bool enabled = true;

    // Accepted wins; a chosen option is the accent while it takes input and
    // wrong once the paper is marked.
    Tone tone() const {
        if (isKey)
            return Tone::right;
        if (selected)
            return enabled ? Tone::chosen : Tone::wrong;
        return Tone::neutral;
    }
    bool emphasised() const { return selected || isKey; }
    bool operator==(const OptionMark &) const = default;
};

// The mark a box-matching row shows after its drop-down.
struct BoxMatchMark {
    QString text; // "✓", or the accepted letters joined by "/"
    Tone tone = Tone::right;
    bool operator==(const BoxMatchMark &) const = default;
};

class QuestionMarks {
public:
    enum class Mode { test, marked, answersOnly };

    // Test mode.
    QuestionMarks() = default;
    QuestionMarks(QuestionResults results, bool showMarks);

    Mode mode() const;
    // Controls take input only while the test runs.
    bool enabled() const { return !m_results.has_value(); }
    // The result of a number, only while marks are shown.
    const QuestionResult *resultFor(int number) const;
    // Every result, marked or not (the answers-only view shows them unmarked).
    const QuestionResult *anyResultFor(int number) const;

    Tone badgeTone(int number) const;
    Tone gapTone(int number) const;
    // Under a wrong gap: the accepted answers joined by " / ".
    std::optional<QString> acceptedUnderGap(int number) const;

    OptionMark verdict(const TestAnswers &answers, int number, const QString &option) const;
    // A choice question or a grid row.
    OptionMark letter(const TestAnswers &answers, int number, const QString &letter) const;
    OptionMark multi(const TestAnswers &answers, const MultiSelectBlock &block, const QString &letter) const;
    // "Selected 1 of 2".
    static QString selectedCount(const TestAnswers &answers, const MultiSelectBlock &block);
    // Without reuse, a letter held by another item of the block is not offered.
    static bool boxEntryEnabled(const TestAnswers &answers, const BoxMatchBlock &block, int number,
                                const QString &letter);
    std::optional<BoxMatchMark> boxMatch(int number) const;

private:
    std::optional<QuestionResults> m_results;
    bool m_showMarks = true;
};

// The answer sheet of a reading passage, one row per question.
namespace AnswerSheetLines {
// The accepted answers joined by " / "; empty without a result.
QString accepted(const QuestionResult *result);
// "You answered correctly.", "You wrote: …" or "You left this blank.".
QString note(const QuestionResult *result);
// Unmarked without marks; else right or wrong (no result is not right).
Tone badgeTone(const QuestionResult *result, bool showMarks);
} // namespace AnswerSheetLines
