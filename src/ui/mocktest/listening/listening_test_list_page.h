#pragma once

#include "ui/mocktest/test_list_page.h"

class BriefingSheet;
class QAbstractButton;
struct ListeningTest;

// The Listening list of the Mock Test tab: a card per built-in listening
// paper. A card opens the briefing, whose "Start test" opens the paper on
// ListeningTestPage; the results return here.
class ListeningTestListPage : public TestListPage {
    Q_OBJECT
public:
    explicit ListeningTestListPage(QWidget *parent = nullptr);

    QList<QAbstractButton *> cards() const { return m_cards; }
    // "40 questions · 40 minutes" under the paper's subtitle.
    static QString cardLines(const ListeningTest &test);
    BriefingSheet *showBriefing(const ListeningTest &test);

private:
    QList<QAbstractButton *> m_cards;
};
