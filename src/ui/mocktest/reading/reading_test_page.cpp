#include "ui/mocktest/reading/reading_test_page.h"

#include "core/mocktest/reading/reading_sitting.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_group_list.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_split_view.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/mock_test_colors.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
TimedTestPage::Texts readingTexts() {
    TimedTestPage::Texts texts;
    texts.abortMessage = QStringLiteral("This attempt is discarded and your answers are lost.");
    texts.keepGoing = QStringLiteral("Keep reading");
    return texts;
}
} // namespace

ReadingTestPage::ReadingTestPage(const ReadingTest &test, QWidget *parent)
    : TimedTestPage(int(test.timeLimit.count()), readingTexts(), parent),
      m_sitting(std::make_unique<ReadingSitting>(test)), m_passageViews(test.passages.size(), nullptr),
      m_questionViews(test.passages.size(), nullptr), m_modes(new QStackedWidget),
      m_passages(new QStackedWidget), m_questions(new QStackedWidget) {
    setObjectName(QStringLiteral("readingTestPage"));
    m_passages->setObjectName(QStringLiteral("passages"));
    m_questions->setObjectName(QStringLiteral("questions"));

    // One pane: the toggle over the pane, top-centred, at most 1080 wide.
    auto *onePane = new QWidget;
    auto *column = new QVBoxLayout(onePane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_paneToggle = new SegmentedButton({QStringLiteral("Passage"), QStringLiteral("Questions")}, 0,
                                       [this](int pane) { showPane(pane); }, onePane);
    m_paneToggle->setObjectName(QStringLiteral("paneToggle"));
    m_paneToggle->setIcons({Icons::Article, Icons::Checklist});
    auto *toggleRow = new QWidget(onePane);
    auto *toggleLayout = new QVBoxLayout(toggleRow);
    toggleLayout->setContentsMargins(16, 10, 16, 4);
    toggleLayout->addWidget(m_paneToggle);
    column->addWidget(toggleRow);
    m_paneStack = new QStackedWidget(onePane);
    column->addWidget(m_paneStack, 1);
    m_onePane = practiceColumn(onePane, QMargins(), 1080);
    m_modes->addWidget(m_onePane);

    m_splitView = new ReadingSplitView(
        [this](double ratio) {
            m_sitting->setSplitRatio(ratio);
            m_splitView->setState(m_sitting->splitRatio(), m_sitting->questionsHidden());
        },
        [this] {
            m_sitting->setQuestionsHidden(!m_sitting->questionsHidden());
            m_splitView->setState(m_sitting->splitRatio(), m_sitting->questionsHidden());
        });
    m_splitView->setState(m_sitting->splitRatio(), m_sitting->questionsHidden());
    m_modes->addWidget(m_splitView);

    if (m_sitting->passageCount() > 1) {
        for (const ReadingPassage &passage : test.passages)
            tabBar()->addTab(ReadingSitting::passageTitle(passage), QString::number(passage.number));
        connect(tabBar(), &BottomTabBar::currentChanged, this, &ReadingTestPage::showPassage);
    }
    setBody(m_modes);
    setSplit(false);
    showPassage(0);
    answersChanged();
    start();
}

ReadingTestPage::~ReadingTestPage() = default;

ReadingPassageView *ReadingTestPage::passageView(int index) {
    if (!m_passageViews[size_t(index)]) {
        auto *view = new ReadingPassageView(m_sitting->passage(index), &m_sitting->marks());
        m_passages->addWidget(view);
        m_passageViews[size_t(index)] = view;
    }
    return m_passageViews[size_t(index)];
}

QuestionGroupList *ReadingTestPage::questionsView(int index) {
    if (!m_questionViews[size_t(index)]) {
        auto *list = new QuestionGroupList(m_sitting->passage(index).groups, true, [this](const ContentBlock &block) {
            return new QuestionBlockView(block, m_sitting->answers(), m_sitting->gapTexts(), [this] { answersChanged(); });
        });
        m_questions->addWidget(list);
        m_questionViews[size_t(index)] = list;
    }
    return m_questionViews[size_t(index)];
}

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
    m_sitting->setPane(pane == 0 ? ReadingSitting::Pane::passage : ReadingSitting::Pane::questions);
    m_paneToggle->setSelected(pane == 0 ? 0 : 1);
    if (!m_split)
        m_paneStack->setCurrentWidget(pane == 0 ? static_cast<QWidget *>(m_passages) : m_questions);
}

void ReadingTestPage::answersChanged() {
    setTitle(ReadingSitting::passageTitle(m_sitting->current()), m_sitting->answeredLine(m_sitting->index()));
    for (int i = 0; i < tabBar()->count(); ++i) {
        const int answered = m_sitting->answeredIn(i);
        const bool all = answered == m_sitting->passage(i).questionNumbers().size();
        tabBar()->setBadge(i, answered > 0 ? QString::number(answered) : QString(),
                           all ? MockTestColors::right() : MockTestColors::incomplete());
    }
}

void ReadingTestPage::setSplit(bool split) {
    if (split == m_split && m_passages->parentWidget())
        return;
    m_split = split;
    if (split) {
        m_paneStack->removeWidget(m_passages);
        m_paneStack->removeWidget(m_questions);
        m_splitView->setPanes(m_passages, m_questions);
        m_modes->setCurrentWidget(m_splitView);
    } else {
        m_paneStack->addWidget(m_passages);
        m_paneStack->addWidget(m_questions);
        m_modes->setCurrentWidget(m_onePane);
        showPane(m_sitting->pane() == ReadingSitting::Pane::passage ? 0 : 1);
    }
}

void ReadingTestPage::resizeEvent(QResizeEvent *e) {
    TimedTestPage::resizeEvent(e);
    setSplit(e->size().width() >= ReadingSitting::splitWidth);
}

QString ReadingTestPage::submitMessage() const { return m_sitting->submitMessage(); }

QWidget *ReadingTestPage::resultPage() {
    return new ReadingResultPage(m_sitting->test(), m_sitting->answers(), m_sitting->grade());
}
