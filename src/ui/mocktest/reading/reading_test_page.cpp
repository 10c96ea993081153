/*
 * Runs one timed reading paper. A ReadingSitting owns the paper and every piece of sitting state:
 * the current passage, the pane, the split ratio, whether questions are hidden, the answers, gap
 * texts and marks. The page only mirrors that state in two QStackedWidgets held by a
 * ReadingSplitView. Each passage's passage view and question list are built on first use and
 * cached in two vectors sized to the passage count. Each answer edit calls answersChanged, which
 * refreshes the title and tab badges. A resize picks the split or one-pane layout against
 * ReadingSitting::splitWidth.
 */
#include "ui/mocktest/reading/reading_test_page.h"

#include "core/mocktest/reading/reading_sitting.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_group_list.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_split_view.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/mock_test_colors.h"

#include <QResizeEvent>
#include <QStackedWidget>

namespace {
// Only the abort message and the keep-going label are set; the other Texts fields keep their
// defaults.
TimedTestPage::Texts readingTexts() {
    TimedTestPage::Texts texts;
    texts.abortMessage = QStringLiteral("This attempt is discarded and your answers are lost.");
    texts.keepGoing = QStringLiteral("Keep reading");
    return texts;
}
} // namespace

// The base class is built before any member, so paper->timeLimit is read before paper is moved
// into the sitting. The two vectors come after m_sitting in the class, so passageCount() is
// already available when they are sized with one null slot per passage.
ReadingTestPage::ReadingTestPage(std::shared_ptr<const ReadingTest> paper, QWidget *parent)
    : TimedTestPage(int(paper->timeLimit.count()), readingTexts(), parent),
      m_sitting(std::make_unique<ReadingSitting>(std::move(paper))),
      m_passageViews(size_t(m_sitting->passageCount()), nullptr),
      m_questionViews(size_t(m_sitting->passageCount()), nullptr) {
    setObjectName(QStringLiteral("readingTestPage"));
    // Each callback writes to the sitting first and then redraws from it, so the sitting stays the
    // only record of ratio, hidden state and pane.
    m_splitView = new ReadingSplitView({[this](double ratio) {
                                            m_sitting->setSplitRatio(ratio);
                                            showSplitState();
                                        },
                                        [this] {
                                            m_sitting->setQuestionsHidden(!m_sitting->questionsHidden());
                                            showSplitState();
                                        },
                                        [this](int pane) { showPane(pane); }});
    setBody(m_splitView);
    // Made in place, so nothing is restyled by a later move.
    m_passages = new QStackedWidget(m_splitView);
    m_passages->setObjectName(QStringLiteral("passages"));
    m_questions = new QStackedWidget(m_splitView);
    m_questions->setObjectName(QStringLiteral("questions"));
    m_splitView->setPanes(m_passages, m_questions);
    showSplitState();

    // With a single passage no tab is added, so the tab work guarded by tabBar()->count() in
    // showPassage and answersChanged finds nothing to do.
    if (m_sitting->passageCount() > 1) {
        for (const ReadingPassage &passage : m_sitting->test().passages)
            tabBar()->addTab(ReadingSitting::passageTitle(passage), QString::number(passage.number));
        // Tab changes go through showPassage, which also sets the tab bar's index back to the
        // sitting's index.
        connect(tabBar(), &BottomTabBar::currentChanged, this, &ReadingTestPage::showPassage);
    }
    // Passage 0's views, the passage pane and the first badges are all in place before start() is
    // called.
    showPassage(0);
    showPane(0);
    answersChanged();
    start();
}

ReadingTestPage::~ReadingTestPage() = default;

// The index is used unchecked and must lie in 0..passageCount()-1. The first call builds the view
// and adds it to the stack; later calls return the same widget.
ReadingPassageView *ReadingTestPage::passageView(int index) {
    if (!m_passageViews[size_t(index)]) {
        // This is the aliasing shared_ptr constructor: it points at one passage but shares
        // ownership of the whole paper, so the view keeps the paper alive.
        const std::shared_ptr<const ReadingPassage> passage(m_sitting->paper(), &m_sitting->passage(index));
        // The view gets a pointer to the sitting's marks, so highlights are stored in the sitting
        // and not in the view.
        auto *view = new ReadingPassageView(passage, &m_sitting->marks(), std::nullopt, m_passages);
        m_passages->addWidget(view);
        m_passageViews[size_t(index)] = view;
    }
    return m_passageViews[size_t(index)];
}

QuestionGroupList *ReadingTestPage::questionsView(int index) {
    if (!m_questionViews[size_t(index)]) {
        auto *list = new QuestionGroupList(
            m_sitting->passage(index).groups, true,
            [this](const ContentBlock &block, QWidget *parent) {
                return new QuestionBlockView(block, m_sitting->answers(), m_sitting->gapTexts(),
                                             [this] { answersChanged(); }, std::nullopt, true, parent);
            },
            m_questions);
        m_questions->addWidget(list);
        m_questionViews[size_t(index)] = list;
    }
    return m_questionViews[size_t(index)];
}

// The argument goes to the sitting, and the shown views, the tab and the title are then taken from
// the sitting's own index().
void ReadingTestPage::showPassage(int index) {
    m_sitting->setIndex(index);
    const int i = m_sitting->index();
    m_passages->setCurrentWidget(passageView(i));
    m_questions->setCurrentWidget(questionsView(i));
    if (tabBar()->count() > 0)
        tabBar()->setCurrentIndex(i);
    setTitle(ReadingSitting::passageTitle(m_sitting->current()), m_sitting->answeredLine(i));
}

void ReadingTestPage::showPane(int pane) {
    // Any pane other than 0 means the questions; for example, 2 is treated as 1.
    m_sitting->setPane(pane == 0 ? ReadingSitting::Pane::passage : ReadingSitting::Pane::questions);
    m_splitView->setPane(pane == 0 ? 0 : 1);
}

bool ReadingTestPage::isSplit() const { return m_splitView->isSplit(); }

SegmentedButton *ReadingTestPage::paneToggle() const { return m_splitView->paneToggle(); }

// Pushes the sitting's stored ratio and hidden flag into the view, which is never the source of
// these values.
void ReadingTestPage::showSplitState() { m_splitView->setState(m_sitting->splitRatio(), m_sitting->questionsHidden()); }

void ReadingTestPage::answersChanged() {
    setTitle(ReadingSitting::passageTitle(m_sitting->current()), m_sitting->answeredLine(m_sitting->index()));
    // A badge shows the answered count, or is empty at zero. Its colour is right only when every
    // question number of that passage is answered. For example, 13 of 13 gives "13" in the right
    // colour, and 5 of 13 gives "5" in the incomplete colour.
    for (int i = 0; i < tabBar()->count(); ++i) {
        const int answered = m_sitting->answeredIn(i);
        const bool all = answered == m_sitting->passage(i).questionNumbers().size();
        tabBar()->setBadge(i, answered > 0 ? QString::number(answered) : QString(),
                           all ? MockTestColors::right() : MockTestColors::incomplete());
    }
}

void ReadingTestPage::resizeEvent(QResizeEvent *e) {
    TimedTestPage::resizeEvent(e);
    // The base class handles the resize first. Then the layout is split exactly when the new width
    // reaches splitWidth.
    m_splitView->setSplit(e->size().width() >= ReadingSitting::splitWidth);
}

QString ReadingTestPage::submitMessage() const { return m_sitting->submitMessage(); }

QWidget *ReadingTestPage::resultPage() {
    // Each call builds a new widget from the sitting's paper, answers and grade.
    return new ReadingResultPage(m_sitting->paper(), m_sitting->answers(), m_sitting->grade());
}
