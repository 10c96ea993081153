#pragma once

#include "core/mocktest/gap_texts.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/question_marks.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>

// The results of one reading paper without their widgets: after a sitting
// (answers and score), or answers-only, the paper graded against an empty
// sheet to read its key. It knows the passage and view on screen, the quote
// a Locate asked for, the figures of the header and the tabs' badges.
class ReadingReview {
public:
    enum class View { questions, answerSheet, passage };
    // What a passage tab's badge means: the question count (answers only),
    // every question right, or not.
    enum class BadgeTone { count, allRight, notAllRight };
    struct Badge {
        QString text;
        BadgeTone tone = BadgeTone::count;
    };

    ReadingReview(std::shared_ptr<const ReadingTest> test, TestAnswers answers, TestScore score, bool answersOnly);
    // The paper graded against an empty answer sheet.
    static ReadingReview answersOnly(std::shared_ptr<const ReadingTest> test);

    const ReadingTest &test() const { return *m_test; }
    const std::shared_ptr<const ReadingTest> &paper() const { return m_test; }
    const TestScore &score() const { return m_score; }
    TestAnswers &answers() { return m_answers; }
    GapTexts &gapTexts() { return m_gapTexts; }
    const QuestionResults &byNumber() const { return m_byNumber; }
    bool isAnswersOnly() const { return m_answersOnly; }

    int index() const { return m_index; }
    void setIndex(int index);
    View view() const { return m_view; }
    // Any view but the passage drops the quote.
    void setView(View view);
    const std::optional<QString> &quote() const { return m_quote; }
    // The passage holding the question, its explanation's quote and the
    // passage view; false (nothing changes) without a passage or an
    // explanation.
    bool locate(int number);

    // "Answers" or "Test results".
    QString title() const;
    // The header's figures, value and caption: correct, the band (a full
    // paper) or the wrong and blank count, and the accuracy.
    std::vector<std::pair<QString, QString>> stats() const;
    // Correct answers in percent, halves away from zero, "0%" with no results.
    static QString accuracy(int correct, int total);
    Badge badge(int index) const;

private:
    std::shared_ptr<const ReadingTest> m_test;
    TestAnswers m_answers;
    TestScore m_score;
    bool m_answersOnly;
    QuestionResults m_byNumber;
    GapTexts m_gapTexts;
    int m_index = 0;
    View m_view;
    std::optional<QString> m_quote;
};
