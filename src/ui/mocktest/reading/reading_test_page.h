#pragma once

#include "ui/mocktest/timed_test_page.h"

#include <memory>
#include <vector>

class QStackedWidget;
class QuestionGroupList;
class ReadingPassageView;
class ReadingSitting;
class ReadingSplitView;
class SegmentedButton;
struct ReadingTest;

// The page on which one reading paper is sat (TimedTestPage: the clock, Submit,
// abort). From 840 px of width the passage and its questions sit side by side
// in a ReadingSplitView; narrower, a Passage / Questions toggle shows one of
// them. A paper of several passages has them as bottom tabs, each badged with
// its answered count (orange until every question is answered, then green).
//
// Each passage has one passage view and one questions list, made when first
// shown and kept while the page lives, so answers, typed text, scroll positions
// and highlights (in the sitting, by passage and paragraph) survive every
// switch of passage, pane and layout: a switch only moves or shows the two
// stacks of the ReadingSplitView.
class ReadingTestPage : public TimedTestPage {
    Q_OBJECT
public:
    explicit ReadingTestPage(std::shared_ptr<const ReadingTest> paper, QWidget *parent = nullptr);
    ~ReadingTestPage() override;

    const ReadingSitting &sitting() const { return *m_sitting; }
    ReadingSitting &sitting() { return *m_sitting; }
    void showPassage(int index);
    // The one-pane layout's pane: 0 the passage, 1 the questions.
    void showPane(int pane);
    bool isSplit() const;

    // What is on screen, for tests: the passage's view and questions (made on demand).
    ReadingPassageView *passageView(int index);
    QuestionGroupList *questionsView(int index);
    ReadingSplitView *splitView() const { return m_splitView; }
    SegmentedButton *paneToggle() const;

protected:
    QString submitMessage() const override;
    QWidget *resultPage() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void answersChanged();
    void showSplitState();

    std::unique_ptr<ReadingSitting> m_sitting;
    std::vector<ReadingPassageView *> m_passageViews;
    std::vector<QuestionGroupList *> m_questionViews;
    ReadingSplitView *m_splitView;
    QStackedWidget *m_passages;
    QStackedWidget *m_questions;
};
