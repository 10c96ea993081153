#pragma once

#include "ui/mocktest/test_list_page.h"

class BriefingSheet;
struct WritingTest;

// The Writing list of the Mock Test tab: a card per built-in writing test.
// A card opens the test's briefing, which starts the test or, for a task with
// sample answers, skips straight to them.
class WritingTestListPage : public TestListPage {
    Q_OBJECT
public:
    explicit WritingTestListPage(QWidget *parent = nullptr);

    QList<QWidget *> cards() const { return m_cards; }
    // "2 tasks · 400+ words · 60 minutes"
    static QString summaryLine(const WritingTest &test);
    BriefingSheet *showBriefing(const WritingTest &test);

private:
    QList<QWidget *> m_cards;
};
