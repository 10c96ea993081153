/*
 * Builds the Listening list: one TestListCard per entry of listeningTests(), each opening a
 * briefing sheet of rules. The sheet's start button pushes a ListeningTestPage for that test.
 * Cards are kept in m_cards and added to the column inherited from TestListPage, and finish()
 * closes the list with a note. The card and start lambdas capture the test by reference, so the
 * entries of listeningTests() must outlive the cards and any open sheet.
 */
#include "ui/mocktest/listening/listening_test_list_page.h"

#include "core/mocktest/listening/listening_tests.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/mocktest/test_list_card.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

ListeningTestListPage::ListeningTestListPage(QWidget *parent) : TestListPage(QStringLiteral("listeningTestListPage"), QStringLiteral("Listening"), 12, parent) {
    QWidget *content = this->content();
    QVBoxLayout *column = this->column();
    for (const ListeningTest &test : listeningTests()) {
        auto *card = new TestListCard(test.title, cardLines(test), MockTestColors::accent(),
                                      {Icons::Headphones, Icons::PlayCircle, 12, 14, false}, content);
        connect(card, &QAbstractButton::clicked, this, [this, &test] { showBriefing(test); });
        m_cards << card;
        column->addWidget(card);
    }
    finish(QStringLiteral("New listening tests are added regularly — this section is growing fast."));
}

QString ListeningTestListPage::cardLines(const ListeningTest &test) {
    // The question count is the answer key's size. Minutes are the duration's count divided by 60
    // and truncated, so 2400 and 2430 both give 40.
    return test.subtitle + QLatin1Char('\n') +
           QStringLiteral("%1 questions · %2 minutes").arg(test.answerKey.size()).arg(test.duration.count() / 60);
}

BriefingSheet *ListeningTestListPage::showBriefing(const ListeningTest &test) {
    auto *briefing = new BriefingSheet;
    // This is the same truncated division as in cardLines, so the card and the briefing state the
    // same minutes.
    const int minutes = int(test.duration.count() / 60);
    briefing->addRule(Icons::PlayArrow, QStringLiteral("The recording starts immediately and plays straight through."));
    briefing->addRule(Icons::Wifi, QStringLiteral("It streams online — stay connected for the whole test."));
    briefing->addRule(Icons::Timer, QStringLiteral("You get %1 minutes. The audio ends earlier, leaving time to check "
                                                   "your answers.")
                                        .arg(minutes));
    briefing->addRule(Icons::PauseCircle, QStringLiteral("You cannot pause, rewind or resume it."));
    briefing->addRule(Icons::Cancel, QStringLiteral("Aborting is the only way out — your answers are discarded."));
    // The range ends at the number of parts, so a four-part test reads "Parts 1-4".
    briefing->addRule(Icons::ViewList, QStringLiteral("Switch between Parts 1-%1 with the tabs at the bottom.")
                                           .arg(test.parts.size()));
    // The sheet can outlive this page, so the start callback holds a QPointer and does nothing
    // once the list page is gone.
    QPointer<ListeningTestListPage> list(this);
    briefing->setStart(QStringLiteral("Start test"), Icons::Headphones, MockTestColors::accent(), [list, &test] {
        if (list)
            Navigator::push(list, new ListeningTestPage(test));
    });
    openBriefingSheet(this, briefing);
    // The sheet is returned after it opens, so callers can reach its controls.
    return briefing;
}
