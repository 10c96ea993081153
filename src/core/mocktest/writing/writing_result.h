#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// A submitted writing test without its widgets: what each task holds, the
// figures of the header and the self-marking checklist's ticks. Nothing is
// stored; the ticks end with the page.
class WritingResult {
public:
    // A task missing from answers counts as blank.
    WritingResult(const WritingTest &test, std::map<int, QString> answers, int elapsedSeconds);

    struct Task {
        const WritingTask *task = nullptr;
        QString answer; // as typed
        int words = 0;
        bool reached = false; // at or above the minimum
        // Nothing but white space: shown as blank, with nothing to copy.
        bool blank = true;
    };

    struct Criterion {
        QString title;
        QStringList items;
    };

    const WritingTest &test() const { return m_test; }
    const std::vector<Task> &tasks() const { return m_tasks; }
    int totalWords() const;
    int elapsedSeconds() const { return m_elapsed; }
    // Whole minutes, not padded, and seconds: 7:05, 60:00.
    QString timeUsedText() const { return formatTimeUsed(m_elapsed); }
    static QString formatTimeUsed(int seconds);

    // The four criteria of the checklist, in order.
    static const std::vector<Criterion> &criteria();
    // Ticks are keyed by the item's text.
    bool ticked(const QString &item) const { return m_ticked.contains(item); }
    void toggle(const QString &item);

    // "Task 1 copied."
    static QString copiedMessage(const WritingTask &task);
    static QString underLimitWarning();
    // "Compare with 3 sample answers"
    static QString compareLabel(const WritingTask &task);

private:
    const WritingTest &m_test;
    std::vector<Task> m_tasks;
    int m_elapsed;
    QSet<QString> m_ticked;
};

// A sample's words as its sheet counts them: every piece between runs of
// white space (wordPieces), a lone dash included (unlike countWords).
int sampleWordCount(const QString &text);
