/*
 * Runs a timed writing test: one WritingTaskEditor per task in a stacked widget, switched by the
 * bottom tab bar, with a WritingSitting holding the texts and word counts. Typing goes from an
 * editor through onTyping into the sitting, then back to that editor's counter and onto its tab
 * badge. showTask keeps the sitting's index, the stack page, the tab and the title in step.
 * resultPage hands the sitting's answers and the elapsed clock time to the result page.
 */
#include "ui/mocktest/writing/writing_test_page.h"

#include "core/mocktest/writing/chart_geometry.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/mocktest/writing/word_count_chip.h"
#include "ui/mocktest/writing/writing_figure_viewer.h"
#include "ui/mocktest/writing/writing_result_page.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/theme/mock_test_colors.h"

#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
TimedTestPage::Texts writingTexts() {
    TimedTestPage::Texts texts;
    texts.abortMessage = QStringLiteral("This attempt is discarded and everything you have written is lost.");
    texts.keepGoing = QStringLiteral("Keep writing");
    texts.timeUp = QStringLiteral("Time's up — submitting your writing.");
    return texts;
}
} // namespace

// The base page gets the test's duration count and the writing-specific texts.
WritingTestPage::WritingTestPage(const WritingTest &test, QWidget *parent)
    : TimedTestPage(int(test.duration.count()), writingTexts(), parent), m_sitting(std::make_unique<WritingSitting>(test)),
      m_stack(new QStackedWidget) {
    setObjectName(QStringLiteral("writingTestPage"));
    for (int i = 0; i < m_sitting->taskCount(); ++i) {
        const WritingTask &task = m_sitting->task(i);
        auto *editor = new WritingTaskEditor(task, m_stack);
        // The captured index ties each editor to its own slot in the sitting and its own tab.
        connect(editor, &WritingTaskEditor::textChanged, this, [this, i] { onTyping(i); });
        connect(editor, &WritingTaskEditor::figureRequested, this, &WritingTestPage::openFigure);
        m_stack->addWidget(editor);
        m_editors << editor;
        tabBar()->addTab(WritingSitting::taskTitle(task), QString::number(task.number));
    }
    connect(tabBar(), &BottomTabBar::currentChanged, this, &WritingTestPage::showTask);
    setBody(m_stack);
    // The first task is shown before the clock starts.
    showTask(0);
    start();
}

WritingTestPage::~WritingTestPage() = default;

void WritingTestPage::showTask(int index) {
    // Everything after this follows m_sitting->index() rather than the argument itself.
    m_sitting->setIndex(index);
    const WritingTask &task = m_sitting->task(m_sitting->index());
    m_stack->setCurrentIndex(m_sitting->index());
    tabBar()->setCurrentIndex(m_sitting->index());
    setTitle(WritingSitting::taskTitle(task), WritingSitting::suggestedLine(task));
}

void WritingTestPage::openFigure() {
    const WritingTask &task = m_sitting->task(m_sitting->index());
    // Only a task with a figure opens the viewer; otherwise the request is ignored.
    if (task.figure)
        Navigator::push(this, new WritingFigureViewer(task));
}

QWidget *WritingTestPage::buildFigureImage(const WritingTask &task) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 8);
    // Without a figure, the box is just an empty column with its margins.
    if (task.figure)
        column->addWidget(new ChartFigureView(*task.figure, FigureSizes{280, 200, 550}, box));
    return box;
}

void WritingTestPage::onTyping(int index) {
    m_sitting->setText(index, m_editors[index]->text());
    const int words = m_sitting->words(index);
    m_editors[index]->setCount(words);
    // At zero words the badge text is empty. Its colour depends on m_sitting->reached(index).
    tabBar()->setBadge(index, words > 0 ? QString::number(words) : QString(),
                       m_sitting->reached(index) ? MockTestColors::right() : MockTestColors::incomplete());
}

QString WritingTestPage::submitMessage() const { return m_sitting->submitMessage(); }

QWidget *WritingTestPage::resultPage() {
    return new WritingResultPage(m_sitting->test(), m_sitting->answers(), session().clock().elapsed());
}
