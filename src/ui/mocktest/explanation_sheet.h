#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QWidget>

class BottomSheet;

// What the answer sheet's "Explain" opens: "Question N", the passage's words
// that hold the answer on a warm quote box, and the three sections of the
// explanation ("What the passage says", "What the answer means", "Why it is
// correct").
class ExplanationSheet : public QWidget {
    Q_OBJECT
public:
    ExplanationSheet(int number, const AnswerExplanation &explanation, QWidget *parent = nullptr);
};

// Opens the explanation in a draggable sheet at 70% of the window's height
// (40% to 95%); dragging it down or a tap outside closes it.
BottomSheet *openExplanationSheet(const QWidget *context, int number, const AnswerExplanation &explanation);
