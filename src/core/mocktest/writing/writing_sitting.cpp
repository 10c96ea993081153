/*
 * Holds the typed text and word count of each task in one sitting. They sit in two vectors that
 * are sized to the test's tasks at construction and indexed by task position, not task number.
 */
#include "core/mocktest/writing/writing_sitting.h"

#include <algorithm>

WritingSitting::WritingSitting(const WritingTest &test)
    : m_test(test), m_texts(test.tasks.size()), m_words(test.tasks.size(), 0) {}

// With two tasks, 5 becomes 1 and -3 becomes 0. With no tasks the upper bound is held at 0, so
// clamp still gets lo <= hi.
void WritingSitting::setIndex(int index) { m_index = std::clamp(index, 0, std::max(0, taskCount() - 1)); }

void WritingSitting::setText(int index, const QString &text) {
    // index is not checked and must lie in 0..taskCount()-1.
    m_texts[size_t(index)] = text;
    m_words[size_t(index)] = countWords(text);
}

QString WritingSitting::submitMessage() const {
    QStringList lines;
    for (int i = 0; i < taskCount(); ++i)
        if (!reached(i))
            lines << QStringLiteral("  Task %1: %2 words (needs %3)").arg(task(i).number).arg(words(i)).arg(task(i).minWords);
    if (lines.isEmpty())
        return QStringLiteral("Both tasks are over the word limit.");
    return QStringLiteral("Under the word limit:\n") + lines.join(QLatin1Char('\n'));
}

std::map<int, QString> WritingSitting::answers() const {
    std::map<int, QString> answers;
    for (int i = 0; i < taskCount(); ++i)
        answers[task(i).number] = m_texts[size_t(i)];
    return answers;
}

QString WritingSitting::taskTitle(const WritingTask &task) { return QStringLiteral("Task %1").arg(task.number); }

QString WritingSitting::suggestedLine(const WritingTask &task) {
    // Whole minutes by integer division: 2400 seconds gives 40, and 90 gives 1.
    return QStringLiteral("Suggested: %1 minutes").arg(task.suggestedTime.count() / 60);
}

QString WritingSitting::countText(int words, int minWords) {
    return QStringLiteral("%1 / %2 words").arg(words).arg(minWords);
}

QString WritingSitting::prompt(const WritingTask &task) { return task.statement.value_or(task.instructions); }
