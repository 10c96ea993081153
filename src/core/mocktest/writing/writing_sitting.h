#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QString>
#include <map>
#include <vector>

// One sitting of a writing test without its widgets: the text of each task
// as typed, its word count against the task's minimum, the task on screen,
// and what the submit confirmation says. The clock and how the sitting ends
// are TimedTestSession's; the page keeps this in step with its editors.
class WritingSitting {
public:
    explicit WritingSitting(const WritingTest &test);

    const WritingTest &test() const { return m_test; }
    int taskCount() const { return int(m_test.tasks.size()); }
    const WritingTask &task(int index) const { return m_test.tasks[size_t(index)]; }
    // The clock's limit: the test's duration.
    int limitSeconds() const { return int(m_test.duration.count()); }

    int index() const { return m_index; }
    void setIndex(int index);

    QString text(int index) const { return m_texts[size_t(index)]; }
    // Keeps the text exactly as typed and counts it once.
    void setText(int index, const QString &text);
    int words(int index) const { return m_words[size_t(index)]; }
    // At or above the task's minimum.
    bool reached(int index) const { return words(index) >= task(index).minWords; }

    // "Under the word limit:" and a line per task below its minimum, or
    // "Both tasks are over the word limit." when none is.
    QString submitMessage() const;
    // Each task's number and its text as typed (not trimmed).
    std::map<int, QString> answers() const;

    // "Task 2"
    static QString taskTitle(const WritingTask &task);
    // "Suggested: 40 minutes"
    static QString suggestedLine(const WritingTask &task);
    // "123 / 250 words"
    static QString countText(int words, int minWords);
    // The statement when the task has one, else its instructions.
    static QString prompt(const WritingTask &task);

private:
    const WritingTest &m_test;
    int m_index = 0;
    std::vector<QString> m_texts;
    std::vector<int> m_words;
};
