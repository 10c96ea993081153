#pragma once

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/question_marks.h"
#include "core/mocktest/test_score.h"

#include <QString>

// A graded listening attempt as its result page shows it: the three figures
// of the header and, per part, how many of its questions are right.
class ListeningResult {
public:
    ListeningResult(const ListeningTest &test, TestScore score);

    const ListeningTest &test() const { return m_test; }
    const TestScore &score() const { return m_score; }
    // Each result under its number.
    const QuestionResults &byNumber() const { return m_byNumber; }

    // "31/40"
    QString correctText() const;
    // "6.5", "9.0"
    QString bandText() const;
    // "78%"
    QString accuracyText() const;
    // correct / total as a whole percentage, halves rounded up, in integers
    // (23 of 40 is 58); 0 without questions.
    static int accuracyPercent(int correct, int total);

    // Questions of the part marked right; one without a result is not.
    int correctIn(const ListeningPart &part) const;
    bool allCorrectIn(const ListeningPart &part) const;

private:
    const ListeningTest &m_test;
    TestScore m_score;
    QuestionResults m_byNumber;
};
