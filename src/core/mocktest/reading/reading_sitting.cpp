/*
 * Keeps a reading sitting's state apart from its widgets. Answered and blank counts ask
 * TestAnswers about each question number against the blocks taken from the paper at construction,
 * and grade passes the answers to ReadingTestService. Both ratio setters clamp to the same bounds,
 * so the passage keeps between a fifth and four fifths of the split.
 */
#include "core/mocktest/reading/reading_sitting.h"

#include "core/mocktest/reading/reading_test_service.h"

#include <algorithm>

// m_blocks is read from m_test, which is declared, and so initialised, first; the shared paper
// keeps the pointed-to blocks alive.
ReadingSitting::ReadingSitting(std::shared_ptr<const ReadingTest> test)
    : m_test(std::move(test)), m_blocks(m_test->blocks()) {}

void ReadingSitting::setIndex(int index) { m_index = std::clamp(index, 0, std::max(0, passageCount() - 1)); }

int ReadingSitting::answeredIn(int index) const {
    const QList<int> numbers = passage(index).questionNumbers();
    return int(std::count_if(numbers.begin(), numbers.end(),
                             [this](int n) { return m_answers.isAnswered(n, m_blocks); }));
}

QString ReadingSitting::passageTitle(const ReadingPassage &passage) {
    return QStringLiteral("Passage %1").arg(passage.number);
}

QString ReadingSitting::answeredLine(int index) const {
    return QStringLiteral("%1 / %2 answered").arg(answeredIn(index)).arg(passage(index).questionNumbers().size());
}

int ReadingSitting::blankCount() const {
    // Blanks are counted over every entry of the answer key, not over the passages' question
    // lists.
    return int(std::count_if(m_test->answerKey.begin(), m_test->answerKey.end(),
                             [this](const auto &entry) { return !m_answers.isAnswered(entry.first, m_blocks); }));
}

QString ReadingSitting::submitMessage() const {
    const int total = int(m_test->answerKey.size());
    const int blanks = blankCount();
    if (blanks > 0)
        return QStringLiteral("%1 of %2 questions are still blank, and there is no penalty for a wrong guess.")
            .arg(blanks)
            .arg(total);
    return QStringLiteral("All %1 questions are answered.").arg(total);
}

TestScore ReadingSitting::grade() const { return ReadingTestService::grade(*m_test, m_answers); }

void ReadingSitting::setSplitRatio(double ratio) { m_ratio = std::clamp(ratio, minRatio, maxRatio); }

double ReadingSitting::draggedRatio(double ratio, double dx, double available) {
    if (available <= 0)
        return ratio;
    // Ratio 0.5 dragged 100 of 400 pixels gives 0.75; a drag of 200 gives 1.0, clamped to 0.8.
    return std::clamp(ratio + dx / available, minRatio, maxRatio);
}
