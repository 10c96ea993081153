#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class AnswerSheetView;
class BottomTabBar;
class QStackedWidget;
class QuestionGroupList;
class ReadingPassageView;
class ReadingReview;
class ScoreHeader;
class SegmentedButton;
class TestAnswers;
struct ReadingTest;
struct TestScore;

// The results of a reading paper, passage by passage, in three views: the
// marked questions, the answer sheet with its explanations, and the passage,
// where Locate shows an answer's quote emphasised and scrolled to. After a
// sitting it opens on the questions under a score header; answers-only (from
// the list's "Skip to answers") it has no header and opens on the sheet.
// Passages are bottom tabs when there are several, badged with the count of
// right answers (green when all are right), or answers-only with the count of
// questions. Back returns to the list.
class ReadingResultPage : public QWidget {
    Q_OBJECT
public:
    // After a sitting.
    ReadingResultPage(std::shared_ptr<const ReadingTest> paper, const TestAnswers &answers, const TestScore &score,
                      QWidget *parent = nullptr);
    // Answers only: the paper graded against an empty answer sheet.
    static ReadingResultPage *answersOnly(std::shared_ptr<const ReadingTest> paper);
    ~ReadingResultPage() override;

    const ReadingReview &review() const { return *m_review; }
    ScoreHeader *header() const { return m_header; }
    SegmentedButton *viewToggle() const { return m_toggle; }
    BottomTabBar *tabBar() const { return m_tabs; }
    void showPassage(int index);
    // 0 questions, 1 answers, 2 passage.
    void showView(int view);
    // The Locate of the answer sheet.
    void locate(int number);
    // The view on screen.
    QWidget *currentView() const;
    // The passage view on screen, when the Passage view is.
    ReadingPassageView *passageView() const { return m_passageView; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ReadingResultPage(std::unique_ptr<ReadingReview> review, QWidget *parent);
    void refresh();
    QuestionGroupList *questionsFor(int index);
    AnswerSheetView *sheetFor(int index);

    std::unique_ptr<ReadingReview> m_review;
    ScoreHeader *m_header = nullptr;
    SegmentedButton *m_toggle;
    QStackedWidget *m_stack;
    BottomTabBar *m_tabs;
    std::vector<QuestionGroupList *> m_questions;
    std::vector<AnswerSheetView *> m_sheets;
    ReadingPassageView *m_passageView = nullptr;
};
