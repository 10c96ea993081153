#pragma once

#include "ui/mocktest/test_list_page.h"

class BriefingSheet;
struct SpeakingTest;

// The Speaking list of the Mock Test tab: a card per built-in speaking test.
// A card opens the interview's briefing, which starts the interview or goes
// straight to the test's model answers.
class SpeakingTestListPage : public TestListPage {
    Q_OBJECT
public:
    explicit SpeakingTestListPage(QWidget *parent = nullptr);

    QList<QWidget *> cards() const { return m_cards; }
    // "3 parts · 10 questions · about 11 minutes"
    static QString summaryLine(const SpeakingTest &test);
    BriefingSheet *showBriefing(const SpeakingTest &test);

private:
    QList<QWidget *> m_cards;
};
