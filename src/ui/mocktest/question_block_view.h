#pragma once

#include "core/mocktest/gap_texts.h"
#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/question_marks.h"
#include "core/mocktest/test_answers.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class GapField;
class NumberBadge;

// One content block of a listening or reading paper, in one of three modes:
// the test (every control live), marked review (nothing live; badges,
// options and gaps marked right or wrong, the accepted answers where an
// answer was wrong) and answers-only review (nothing live, nothing marked).
//
// The page owns the answers and the gap texts and outlives its views; it
// puts one view per block under each question group's heading and
// instructions:
//
//     // the test page
//     auto *view = new QuestionBlockView(block, m_answers, m_gapTexts, [this] { answersChanged(); });
//     // a result page (marks hidden in the answers-only form)
//     auto *view = new QuestionBlockView(block, m_answers, m_gapTexts, {},
//                                        resultsByNumber(m_score.results), showMarks);
//
// Every change the candidate makes goes into the answers (setAnswer,
// toggleMulti; typed gap text also into the gap texts), updates this view's
// own controls in place, and then calls onChanged, where the page updates its
// counts and tab badges. Widgets are never made again, so a field being typed
// into keeps its caret and the keyboard focus. A page that changed the
// answers itself calls refresh(). A view made again from the same answers and
// gap texts (a layout switch) shows the same state.
class QuestionBlockView : public QWidget {
    Q_OBJECT
public:
    QuestionBlockView(const ContentBlock &block, TestAnswers &answers, GapTexts &gapTexts,
                      std::function<void()> onChanged, std::optional<QuestionResults> results = std::nullopt,
                      bool showMarks = true, QWidget *parent = nullptr);

    const ContentBlock &block() const { return m_block; }
    const QuestionMarks &marks() const { return m_marks; }
    // Shows what the answers and gap texts hold now.
    void refresh();

    // For the pages and tests: the gap fields (a table has one per gap in
    // each of its two forms), the number badges.
    QList<GapField *> gapFields() const { return m_gaps; }
    QList<NumberBadge *> badges() const { return m_badges; }
    // The gap field of a number that is on screen (or would be, once shown).
    GapField *gapField(int number) const;

    static constexpr int rowSpacing = 10;

private:
    void buildVerdict(const VerdictBlock &b);
    void buildBoxMatch(const BoxMatchBlock &b);
    void buildMultiSelect(const MultiSelectBlock &b);
    void buildGrid(const GridBlock &b);
    void buildChoice(const ChoiceBlock &b);
    void buildTable(const TableBlock &b);
    void buildText(const TextBlock &b);

    // A card of an item's badge and text, added to the block; the caller
    // adds the item's controls to the row.
    class QHBoxLayout *itemRow(const MatchItem &item);
    QWidget *gappedText(const QString &text, QWidget *parent);
    GapField *makeGap(int number, QWidget *parent);
    NumberBadge *makeBadge(int number, QWidget *parent);
    // Stores through write, then updates the view and tells the page.
    void change(const std::function<void()> &write);

    ContentBlock m_block;
    TestAnswers *m_answers;
    GapTexts *m_gapTexts;
    std::function<void()> m_onChanged;
    QuestionMarks m_marks;
    class QVBoxLayout *m_column;
    std::vector<std::function<void()>> m_refreshers;
    QList<GapField *> m_gaps;
    QList<NumberBadge *> m_badges;
};
