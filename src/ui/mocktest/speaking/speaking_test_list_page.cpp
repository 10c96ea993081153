/*
 * Fills the Speaking list with one TestListCard per entry of speakingTests(). Each card shows the
 * test's title, its topics and a summary line, and it is named by the test's id. Clicking a card
 * opens a BriefingSheet listing the interview's rules; its main action pushes SpeakingTestPage and
 * its secondary action pushes SpeakingSamplesPage for the same test. The base TestListPage
 * supplies the content widget and column the cards go into, and finish() is called once all the
 * cards are in.
 */
#include "ui/mocktest/speaking/speaking_test_list_page.h"

#include "core/audio/audio_recorder.h"
#include "core/mocktest/speaking/speaking_tests.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/speaking/speaking_samples_page.h"
#include "ui/mocktest/speaking/speaking_test_page.h"
#include "ui/mocktest/test_list_card.h"
#include "ui/overlay/overlay_host.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/practice_theme.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

SpeakingTestListPage::SpeakingTestListPage(QWidget *parent) : TestListPage(QStringLiteral("speakingTestListPage"), QStringLiteral("Speaking"), 12, parent) {
    QWidget *content = this->content();
    QVBoxLayout *column = this->column();
    // Tests are taken by reference, and the click handler keeps that reference, so each entry of
    // speakingTests() must stay alive as long as its card.
    for (const SpeakingTest &test : speakingTests()) {
        auto *card = new TestListCard(test.title, test.topics + QLatin1Char('\n') + summaryLine(test),
                                      MockTestColors::warm(), {Icons::MicNone, Icons::PlayArrow, 16, 10, false},
                                      content);
        // The test's id becomes the card's object name, so a card can be found by the test it
        // opens.
        card->setObjectName(test.id);
        connect(card, &QAbstractButton::clicked, this, [this, &test] { showBriefing(test); });
        m_cards << card;
        column->addWidget(card);
    }
    finish(QStringLiteral("New speaking tests are added regularly — this section is growing fast."));
}

QString SpeakingTestListPage::summaryLine(const SpeakingTest &test) {
    const std::vector<SpeakingMoment> moments = test.moments();
    // Only moments of kind question are counted; cue-card preparation and long-turn moments do not
    // count as questions.
    const auto questions = std::count_if(moments.begin(), moments.end(), [](const SpeakingMoment &m) {
        return m.kind == SpeakingMomentKind::question;
    });
    return QStringLiteral("%1 parts · %2 questions · about %3 minutes")
        .arg(test.parts.size())
        .arg(questions)
        .arg(test.totalTime().count() / 60);
}

BriefingSheet *SpeakingTestListPage::showBriefing(const SpeakingTest &test) {
    auto *briefing = new BriefingSheet;
    briefing->addRule(Icons::RecordVoiceOver,
                      QStringLiteral("Speak your answers out loud. Somewhere private, at full voice — not in your head."));
    briefing->addRule(Icons::ArrowForward, QStringLiteral("The interview only moves forwards. You cannot go back to an "
                                                          "earlier question."));
    briefing->addRule(Icons::Timer, QStringLiteral("Part 2 gives you one minute to make notes, then the long turn "
                                                   "starts by itself."));
    briefing->addRule(Icons::FiberManualRecord,
                      QStringLiteral("Each answer is recorded so you can listen back to it afterwards. The recordings "
                                     "stay on this device."));
    briefing->addRule(Icons::Cancel, QStringLiteral("Aborting is the only way out — the attempt, your notes and the "
                                                    "recordings are deleted."));
    // The actions hold a guarded pointer, so if the list page has been destroyed before a button
    // is pressed, nothing is pushed.
    QPointer<SpeakingTestListPage> list(this);
    briefing->setStart(QStringLiteral("Start interview"), Icons::MicNone, MockTestColors::warm(), [list, &test] {
        if (list)
            Navigator::push(list, new SpeakingTestPage(test));
    });
    briefing->addSecondary(QStringLiteral("Skip to samples"), Icons::Book, [list, &test] {
        if (list)
            Navigator::push(list, new SpeakingSamplesPage(test));
    });
    openBriefingSheet(this, briefing);
    // The sheet is returned so callers can reach its actions directly.
    return briefing;
}
