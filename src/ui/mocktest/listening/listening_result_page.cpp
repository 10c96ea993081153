/*
 * Shows a graded listening test: a score header with three stats, a stack holding one scroll view
 * per part, and bottom tabs that switch between parts. The page owns the ListeningResult and keeps
 * its own copies of the parts, answers and gap texts, so part views built later do not depend on
 * the objects passed in. Part views are built on demand by partArea, which also fills that part's
 * entry in m_views. Both showPart and blockViews go through partArea.
 */
#include "ui/mocktest/listening/listening_result_page.h"

#include "core/mocktest/listening/listening_result.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/listening/part_view.h"
#include "ui/mocktest/score_header.h"
#include "ui/page/app_bar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ListeningResultPage::ListeningResultPage(const ListeningTest &test, TestAnswers answers, TestScore score,
                                         QWidget *parent)
    : QWidget(parent), m_result(std::make_unique<ListeningResult>(test, std::move(score))),
      m_testParts(test.parts), m_answers(std::move(answers)), m_gapTexts(GapTexts::fromResults(m_result->score().results)),
      m_parts(new QStackedWidget), m_tabs(new BottomTabBar(this)) {
    setObjectName(QStringLiteral("listeningResultPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Test results"), true, this));
    m_header = new ScoreHeader(this);
    m_header->addStat(m_result->correctText(), QStringLiteral("Correct"));
    m_header->addStat(m_result->bandText(), QStringLiteral("Estimated band"));
    m_header->addStat(m_result->accuracyText(), QStringLiteral("Accuracy"));
    layout->addWidget(m_header);

    // A part's list is made the first time it is shown; the badges come from
    // the score.
    layout->addWidget(m_parts, 1);
    m_tabs->setSelectedColor(MockTestColors::accent());
    // Each part adds one null slot to m_partViews and one empty list to m_views, so both can be
    // indexed by tab before any view exists. The badge is green only when every answer in the part
    // is right, and warm otherwise.
    for (const ListeningPart &part : m_testParts) {
        m_partViews.push_back(nullptr);
        m_views << QList<QuestionBlockView *>();
        m_tabs->addTab(QStringLiteral("Part %1").arg(part.number), QString::number(part.number));
        // The tab just added is the last one, so count() - 1 is this part's index and matches the
        // vector slots.
        const int index = m_tabs->count() - 1;
        m_tabs->setBadge(index, QString::number(m_result->correctIn(part)),
                         m_result->allCorrectIn(part) ? MockTestColors::right() : MockTestColors::warm());
    }
    layout->addWidget(m_tabs);
    connect(m_tabs, &BottomTabBar::currentChanged, this, &ListeningResultPage::showPart);
    // Building the first part here means the stack is never empty when the page appears.
    showPart(0);
}

ListeningResultPage::~ListeningResultPage() = default;

QList<QuestionBlockView *> ListeningResultPage::blockViews(int part) {
    // Out-of-range parts give an empty list instead of indexing past the vectors.
    if (part < 0 || part >= int(m_partViews.size()))
        return {};
    partArea(part);
    return m_views[part];
}

QScrollArea *ListeningResultPage::partArea(int index) {
    // The slot is taken by reference so the view made here is stored for later calls. partView
    // also receives m_views[index], which blockViews returns afterwards.
    QScrollArea *&area = m_partViews[size_t(index)];
    if (!area)
        area = partView(m_testParts[size_t(index)], false, [this](const ContentBlock &block, QWidget *card) {
            // Each block view gets the page's copied answers and gap texts, an empty change
            // callback, and the result's byNumber() lookup.
            return new QuestionBlockView(block, m_answers, m_gapTexts, {}, m_result->byNumber(), true, card);
        }, m_views[index], m_parts);
    return area;
}

void ListeningResultPage::showPart(int index) {
    // Out-of-range indices leave the stack, the tabs and m_index unchanged.
    if (index < 0 || index >= int(m_partViews.size()))
        return;
    m_index = index;
    m_parts->setCurrentWidget(partArea(index));
    // Setting the tab here keeps the tab bar in step when showPart is called directly rather than
    // from a tab click.
    m_tabs->setCurrentIndex(index);
}

void ListeningResultPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A plain QWidget paints no background of its own, so the whole rect is filled with the
    // theme's page colour.
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
