#pragma once

#include "ui/mocktest/timed_test_page.h"

#include <memory>

class QStackedWidget;
class WritingSitting;
class WritingTaskEditor;
struct WritingTask;
struct WritingTest;

// The page on which one writing test is sat: an editor per task (all kept
// alive, one shown), a word counter, the tasks as bottom tabs with their word
// counts as badges, and the test's one clock (TimedTestPage). Submitting asks
// first with the tasks still under their minimum; the time running out
// submits without asking. The results take the page's place with the texts
// exactly as typed and the time used.
class WritingTestPage : public TimedTestPage {
    Q_OBJECT
public:
    explicit WritingTestPage(const WritingTest &test, QWidget *parent = nullptr);

    ~WritingTestPage() override;

    const WritingSitting &sitting() const { return *m_sitting; }
    WritingTaskEditor *taskEditor(int index) const { return m_editors[index]; }
    void showTask(int index);
    // Pushes the full-page view of the current task's figure.
    void openFigure();

    // A task's figure as the question card shows it, with 8 above and below;
    // an empty box for a task without one.
    static QWidget *buildFigureImage(const WritingTask &task);

protected:
    QString submitMessage() const override;
    QWidget *resultPage() override;

private:
    void onTyping(int index);

    std::unique_ptr<WritingSitting> m_sitting;
    QStackedWidget *m_stack;
    QList<WritingTaskEditor *> m_editors;
};
