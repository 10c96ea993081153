#pragma once

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/question_marks.h"

#include <QScrollArea>
#include <functional>
#include <map>

class BottomSheet;

// The marked answer sheet of one reading passage: a scrolling list of one
// card per question, ascending, each with its number badge and "Answer:"
// with the accepted answers, and, when marks are shown, what the candidate
// wrote. A question with an explanation has "Explain" (a sheet with the
// explanation) and "Locate" (onLocate with its number; the result page shows
// the passage at the answer's quote); one without has neither.
//
//     auto *sheet = new AnswerSheetView(passage, resultsByNumber(score.results), test.explanations,
//                                       [this](int number) { locate(number); }, !answersOnly);
class AnswerSheetView : public QScrollArea {
    Q_OBJECT
public:
    AnswerSheetView(const ReadingPassage &passage, QuestionResults results,
                    const std::map<int, AnswerExplanation> &explanations, std::function<void(int)> onLocate,
                    bool showMarks, QWidget *parent = nullptr);

    // The question cards in order (named "answerRow", each with the
    // question's number in the property "number").
    QList<QWidget *> rows() const { return m_rows; }
    BottomSheet *showExplanation(int number);

private:
    QWidget *row(int number, const QuestionResult *result, const AnswerExplanation *explanation);

    std::map<int, AnswerExplanation> m_explanations;
    std::function<void(int)> m_onLocate;
    bool m_showMarks;
    QList<QWidget *> m_rows;
};
