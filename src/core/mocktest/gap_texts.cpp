/*
 * Keeps gap texts in a map by number where an empty text means no entry, so text() gives empty for
 * both an untouched and a cleared gap.
 */
#include "core/mocktest/gap_texts.h"

GapTexts GapTexts::fromResults(const std::vector<QuestionResult> &results) {
    GapTexts texts;
    for (const QuestionResult &r : results)
        if (!r.given.isEmpty())
            texts.setText(r.number, r.given);
    return texts;
}

QString GapTexts::text(int number) const {
    const auto it = m_texts.find(number);
    return it == m_texts.end() ? QString() : it->second;
}

void GapTexts::setText(int number, const QString &text) {
    if (text.isEmpty())
        m_texts.erase(number);
    else
        m_texts[number] = text;
}

void GapTexts::edit(int number, const QString &text, TestAnswers &answers) {
    // The map keeps the text as typed, and the same text goes to TestAnswers in the same call.
    setText(number, text);
    answers.setAnswer(number, text);
}
