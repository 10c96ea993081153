/*
 * Shows a reading paper's results as a column: an app bar, a score header after a sitting, a
 * three-way view toggle, a stack holding the current view, and passage tabs at the bottom. The
 * ReadingReview owns the state of passage index, view and quote. Each action (tab change, toggle,
 * Locate) changes the review and then calls refresh, which brings the toggle, the tabs and the
 * stack into line with it. Question lists and answer sheets are built on first use and cached per
 * passage. There is a single passage view, rebuilt when its passage or quote changes.
 */
#include "ui/mocktest/reading/reading_result_page.h"

#include "core/mocktest/reading/reading_review.h"
#include "core/mocktest/reading/reading_sitting.h"
#include "ui/mocktest/answer_sheet_view.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_group_list.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/score_header.h"
#include "ui/page/app_bar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using View = ReadingReview::View;

// Wraps the sitting's paper, answers and score in a ReadingReview and hands it to the private
// constructor.
ReadingResultPage::ReadingResultPage(std::shared_ptr<const ReadingTest> paper, const TestAnswers &answers,
                                     const TestScore &score, QWidget *parent)
    : ReadingResultPage(std::make_unique<ReadingReview>(std::move(paper), answers, score, false), parent) {}

// The page is made without a parent, so whoever shows it takes it over.
ReadingResultPage *ReadingResultPage::answersOnly(std::shared_ptr<const ReadingTest> paper) {
    return new ReadingResultPage(std::make_unique<ReadingReview>(ReadingReview::answersOnly(std::move(paper))), nullptr);
}

// m_review is declared before the other members, so it is already set when the two caches are
// sized from the passage count; their null entries are filled by questionsFor and sheetFor.
ReadingResultPage::ReadingResultPage(std::unique_ptr<ReadingReview> review, QWidget *parent)
    : QWidget(parent), m_review(std::move(review)), m_stack(new QStackedWidget), m_tabs(new BottomTabBar(this)),
      m_questions(m_review->test().passages.size(), nullptr), m_sheets(m_review->test().passages.size(), nullptr) {
    setObjectName(QStringLiteral("readingResultPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(m_review->title(), true, this));
    // Answers-only pages skip the header, so header() returns null for them.
    if (!m_review->isAnswersOnly()) {
        m_header = new ScoreHeader(this);
        for (const auto &[value, caption] : m_review->stats())
            m_header->addStat(value, caption);
        layout->addWidget(m_header);
    }
    // The labels are in View order (0 questions, 1 answers, 2 passage), so the index a click
    // reports goes straight to showView, and the first selection is the review's own view.
    m_toggle = new SegmentedButton({QStringLiteral("Questions"), QStringLiteral("Answers"), QStringLiteral("Passage")},
                                   int(m_review->view()), [this](int view) { showView(view); }, this);
    m_toggle->setObjectName(QStringLiteral("viewToggle"));
    auto *toggleRow = new QWidget(this);
    auto *toggleLayout = new QVBoxLayout(toggleRow);
    toggleLayout->setContentsMargins(12, 10, 12, 2);
    toggleLayout->addWidget(m_toggle);
    layout->addWidget(toggleRow);
    layout->addWidget(m_stack, 1);

    const ReadingTest &test = m_review->test();
    // With a single passage the tab bar stays empty and hidden; refresh relies on its count being
    // 0 then.
    if (test.passages.size() > 1) {
        m_tabs->setSelectedColor(MockTestColors::accent());
        for (int i = 0; i < int(test.passages.size()); ++i) {
            m_tabs->addTab(ReadingSitting::passageTitle(test.passages[size_t(i)]),
                           QString::number(test.passages[size_t(i)].number));
            // The badge tone picks the colour: the reading blue for a plain count, green when all
            // are right, and the warm colour otherwise.
            const ReadingReview::Badge badge = m_review->badge(i);
            m_tabs->setBadge(i, badge.text,
                             badge.tone == ReadingReview::BadgeTone::count      ? MockTestColors::reading()
                             : badge.tone == ReadingReview::BadgeTone::allRight ? MockTestColors::right()
                                                                                 : MockTestColors::warm());
        }
        connect(m_tabs, &BottomTabBar::currentChanged, this, &ReadingResultPage::showPassage);
    } else {
        m_tabs->hide();
    }
    layout->addWidget(m_tabs);
    // Shows the review's starting passage and view.
    refresh();
}

ReadingResultPage::~ReadingResultPage() = default;

// Built once per passage on first request, then reused from m_questions; each list is added to the
// stack and stays there.
QuestionGroupList *ReadingResultPage::questionsFor(int index) {
    if (!m_questions[size_t(index)]) {
        // Marks are shown only after a sitting, not on an answers-only page.
        const bool marks = !m_review->isAnswersOnly();
        auto *list = new QuestionGroupList(
            m_review->test().passages[size_t(index)].groups, false,
            [this, marks](const ContentBlock &block, QWidget *card) {
                return new QuestionBlockView(block, m_review->answers(), m_review->gapTexts(), {}, m_review->byNumber(),
                                             marks, card);
            },
            m_stack);
        m_stack->addWidget(list);
        m_questions[size_t(index)] = list;
    }
    return m_questions[size_t(index)];
}

// Built once per passage like the question lists; the sheet's Locate goes through this page's
// locate, so the review and the view stay in step.
AnswerSheetView *ReadingResultPage::sheetFor(int index) {
    if (!m_sheets[size_t(index)]) {
        auto *sheet = new AnswerSheetView(m_review->test().passages[size_t(index)], m_review->byNumber(),
                                          m_review->test().explanations, [this](int number) { locate(number); },
                                          !m_review->isAnswersOnly(), m_stack);
        m_stack->addWidget(sheet);
        m_sheets[size_t(index)] = sheet;
    }
    return m_sheets[size_t(index)];
}

// Skipping an unchanged index also stops a loop if the setCurrentIndex call in refresh sends
// currentChanged back here.
void ReadingResultPage::showPassage(int index) {
    if (index == m_review->index())
        return;
    m_review->setIndex(index);
    refresh();
}

// refresh then reselects the toggle from the review, so the view the review keeps is the one
// shown.
void ReadingResultPage::showView(int view) {
    m_review->setView(View(view));
    refresh();
}

// Only a true result from the review redraws the page; the passage, view and quote to show are
// read back from the review in refresh.
void ReadingResultPage::locate(int number) {
    if (m_review->locate(number))
        refresh();
}

QWidget *ReadingResultPage::currentView() const { return m_stack->currentWidget(); }

// Order: toggle, then tab, then the stack's widget, all read from the review.
void ReadingResultPage::refresh() {
    const int index = m_review->index();
    m_toggle->setSelected(int(m_review->view()));
    // Tabs exist only for several passages; the check also avoids a redundant set when the tab
    // already matches.
    if (m_tabs->count() > 0 && m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index);
    // Taken by reference: its address is compared with the passage the current view was built on.
    const ReadingPassage &passage = m_review->test().passages[size_t(index)];
    switch (m_review->view()) {
    case View::questions:
        m_stack->setCurrentWidget(questionsFor(index));
        break;
    case View::answerSheet:
        m_stack->setCurrentWidget(sheetFor(index));
        break;
    case View::passage:
        // A fresh view for each passage and quote: it opens scrolled to the quote.
        if (!m_passageView || &m_passageView->passage() != &passage || m_passageView->highlight() != m_review->quote()) {
            // The old view is deleted later, not at once, because it stays in the stack and can
            // still be current until the new one is set below.
            if (m_passageView)
                m_passageView->deleteLater();
            // The aliasing shared_ptr shares ownership of the whole paper while pointing at one
            // passage, so the passage lives as long as the view holds it.
            m_passageView = new ReadingPassageView(std::shared_ptr<const ReadingPassage>(m_review->paper(), &passage),
                                                   nullptr, m_review->quote(), m_stack);
            m_stack->addWidget(m_passageView);
        }
        m_stack->setCurrentWidget(m_passageView);
        break;
    }
}

// The background colour is read from the theme on each paint, so a theme change shows on the next
// repaint.
void ReadingResultPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
