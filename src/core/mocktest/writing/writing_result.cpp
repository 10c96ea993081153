/*
 * Turns a submitted writing test into what the results page shows. It makes one row per task, in
 * the test's order, holding the answer, its word count, whether the minimum was reached and
 * whether it is blank. Checklist ticks live in a set keyed by item text. The checklist, messages
 * and labels are static and share no state with any result.
 */
#include "core/mocktest/writing/writing_result.h"

WritingResult::WritingResult(const WritingTest &test, std::map<int, QString> answers, int elapsedSeconds)
    : m_test(test), m_elapsed(elapsedSeconds) {
    // Rows follow test.tasks, not answers, so an answer whose number matches no task is dropped. A
    // task with no answer keeps an empty string. row.task points into test.tasks, so the test must
    // outlive this result.
    for (const WritingTask &task : test.tasks) {
        Task row;
        row.task = &task;
        if (auto found = answers.find(task.number); found != answers.end())
            row.answer = found->second;
        row.words = countWords(row.answer);
        // With minWords 150, 150 words reaches the minimum and 149 does not.
        row.reached = row.words >= task.minWords;
        row.blank = row.answer.trimmed().isEmpty();
        m_tasks.push_back(row);
    }
}

int WritingResult::totalWords() const {
    int total = 0;
    // Adds up the counts made at construction, so no text is counted again.
    for (const Task &task : m_tasks)
        total += task.words;
    return total;
}

QString WritingResult::formatTimeUsed(int seconds) {
    // Negative input shows as 0:00. 425 gives 7:05, and 3600 gives 60:00 because minutes are never
    // folded into hours.
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

const std::vector<WritingResult::Criterion> &WritingResult::criteria() {
    // Built once on the first call and shared by every result. Ticks are keyed by these strings,
    // so two items with identical text would share one tick.
    static const std::vector<Criterion> list = {
        {QStringLiteral("Task Achievement / Response"),
         {QStringLiteral("Task 1: I described the main trends and made comparisons, without explaining causes."),
          QStringLiteral("Task 1: I included an overview paragraph stating the biggest patterns."),
          QStringLiteral("Task 2: I answered every part of the question, including my own position."),
          QStringLiteral("Task 2: Each main point is supported with a reason or an example.")}},
        {QStringLiteral("Coherence and Cohesion"),
         {QStringLiteral("My response is in clear paragraphs, one idea per paragraph."),
          QStringLiteral("Linking words connect ideas without being overused or misused."),
          QStringLiteral("A reader can follow my argument without going back to re-read.")}},
        {QStringLiteral("Lexical Resource"),
         {QStringLiteral("I used precise topic vocabulary rather than repeating the prompt."),
          QStringLiteral("I paraphrased the question instead of copying it word for word."),
          QStringLiteral("Spelling and word forms are accurate throughout.")}},
        {QStringLiteral("Grammatical Range and Accuracy"),
         {QStringLiteral("I used a mix of simple, compound and complex sentences."),
          QStringLiteral("Tenses are consistent and correct for the data or argument."),
          QStringLiteral("Articles, plurals and subject-verb agreement are correct."),
          QStringLiteral("Punctuation makes each sentence easy to read.")}},
    };
    return list;
}

void WritingResult::toggle(const QString &item) {
    // QSet::remove reports whether the item was there, and the item is inserted only when it was
    // not, so two calls restore the first state.
    if (!m_ticked.remove(item))
        m_ticked.insert(item);
}

QString WritingResult::copiedMessage(const WritingTask &task) { return QStringLiteral("Task %1 copied.").arg(task.number); }

QString WritingResult::underLimitWarning() {
    return QStringLiteral("Under the word limit — an examiner deducts marks for this before reading anything else.");
}

QString WritingResult::compareLabel(const WritingTask &task) {
    // The count is samples.size(), so a task with no samples reads "Compare with 0 sample
    // answers".
    return QStringLiteral("Compare with %1 sample answers").arg(task.samples.size());
}

int sampleWordCount(const QString &text) { return int(wordPieces(text).size()); }
