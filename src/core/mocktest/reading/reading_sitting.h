#pragma once

#include "core/mocktest/gap_texts.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/reading/passage_marks.h"
#include "core/mocktest/test_answers.h"
#include "core/mocktest/test_score.h"

#include <QString>
#include <memory>

// One sitting of a reading paper without its widgets: the answers and the
// text typed into the gaps, the highlights of every passage, the passage on
// screen, and the layout the learner chose (the pane of the one-pane view,
// the split ratio, whether the split hides its questions). All of it lives
// while the page does and survives every switch of passage, pane and layout.
// The clock and how the sitting ends are TimedTestSession's. The paper is
// shared: the sitting, its page and the result page after it keep it alive
// whatever happens to the list it came from.
class ReadingSitting {
public:
    enum class Pane { passage, questions };

    explicit ReadingSitting(std::shared_ptr<const ReadingTest> test);

    const ReadingTest &test() const { return *m_test; }
    const std::shared_ptr<const ReadingTest> &paper() const { return m_test; }
    const std::vector<const ContentBlock *> &blocks() const { return m_blocks; }
    int passageCount() const { return int(m_test->passages.size()); }
    const ReadingPassage &passage(int index) const { return m_test->passages[size_t(index)]; }
    int limitSeconds() const { return int(m_test->timeLimit.count()); }

    int index() const { return m_index; }
    void setIndex(int index);
    const ReadingPassage &current() const { return passage(m_index); }

    TestAnswers &answers() { return m_answers; }
    const TestAnswers &answers() const { return m_answers; }
    GapTexts &gapTexts() { return m_gapTexts; }
    PassageMarks &marks() { return m_marks; }
    const PassageMarks &marks() const { return m_marks; }

    // Questions of a passage that count as answered.
    int answeredIn(int index) const;
    // "Passage 2"
    static QString passageTitle(const ReadingPassage &passage);
    // "3 / 13 answered"
    QString answeredLine(int index) const;
    // Questions of the key not answered.
    int blankCount() const;
    // What the submit confirmation says.
    QString submitMessage() const;
    TestScore grade() const;

    Pane pane() const { return m_pane; }
    void setPane(Pane pane) { m_pane = pane; }

    // The passage's share of the split view's width (less its handle).
    double splitRatio() const { return m_ratio; }
    void setSplitRatio(double ratio);
    // The ratio after a drag of dx pixels over `available` pixels; unchanged
    // when nothing is available.
    static double draggedRatio(double ratio, double dx, double available);
    bool questionsHidden() const { return m_hidden; }
    void setQuestionsHidden(bool hidden) { m_hidden = hidden; }

    // From this width the passage and its questions sit side by side.
    static constexpr int splitWidth = 840;
    static constexpr double minRatio = 0.2, maxRatio = 0.8;

private:
    std::shared_ptr<const ReadingTest> m_test;
    // Into m_test.
    std::vector<const ContentBlock *> m_blocks;
    TestAnswers m_answers;
    GapTexts m_gapTexts;
    PassageMarks m_marks;
    int m_index = 0;
    Pane m_pane = Pane::passage;
    double m_ratio = 0.5;
    bool m_hidden = false;
};
