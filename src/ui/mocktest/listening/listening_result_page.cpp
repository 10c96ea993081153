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
      m_answers(std::move(answers)), m_gapTexts(GapTexts::fromResults(m_result->score().results)),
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

    m_tabs->setSelectedColor(MockTestColors::accent());
    for (const ListeningPart &part : test.parts) {
        QList<QuestionBlockView *> views;
        m_parts->addWidget(partView(part, false, [this](const ContentBlock &block) {
            return new QuestionBlockView(block, m_answers, m_gapTexts, {}, m_result->byNumber(), true);
        }, views));
        m_views << views;
        m_tabs->addTab(QStringLiteral("Part %1").arg(part.number), QString::number(part.number));
        const int index = m_tabs->count() - 1;
        m_tabs->setBadge(index, QString::number(m_result->correctIn(part)),
                         m_result->allCorrectIn(part) ? MockTestColors::right() : MockTestColors::warm());
    }
    layout->addWidget(m_parts, 1);
    layout->addWidget(m_tabs);
    connect(m_tabs, &BottomTabBar::currentChanged, this, &ListeningResultPage::showPart);
}

ListeningResultPage::~ListeningResultPage() = default;

int ListeningResultPage::partIndex() const { return m_parts->currentIndex(); }

void ListeningResultPage::showPart(int index) {
    m_parts->setCurrentIndex(index);
    m_tabs->setCurrentIndex(index);
}

void ListeningResultPage::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors(this).pageBg());
}
