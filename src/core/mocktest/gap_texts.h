#pragma once

// The text typed into the gaps of a paper, as typed (untrimmed), by question
// number. The test page owns it beside its TestAnswers, so a gap keeps its
// text and caret-independent content when its view is made again (a layout
// switch, a table turning into cards).

#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QString>
#include <map>

class GapTexts {
public:
    GapTexts() = default;
    // Each result's given text, for the result pages.
    static GapTexts fromResults(const std::vector<QuestionResult> &results);

    // Empty for a gap nothing was typed into.
    QString text(int number) const;
    void setText(int number, const QString &text);
    // One edit of a gap: keeps the text as typed and stores the answer
    // (trimmed; a blank text removes it).
    void edit(int number, const QString &text, TestAnswers &answers);

private:
    std::map<int, QString> m_texts;
};
