#pragma once

#include <QCoroTask>
#include <QPointer>
#include "ui/mocktest/test_list_page.h"
#include <memory>
#include <vector>

class BriefingSheet;
class QAbstractButton;
struct ReadingTest;

// The reading papers in two sections, full mock tests and single-passage
// practice papers (a section without papers is left out). A card opens the
// briefing sheet, whose "Start test" and "Skip to answers" open the pages of
// readingPaperPage(); the card's PDF button asks whether to add the answer
// key, saves the printable paper in the downloads folder and offers to open
// the file or its folder (through the UrlLauncher service). The list owns its
// papers and shares each with the pages opened on it, so a page never
// depends on the briefing or the list that opened it.
class ReadingTestListPage : public TestListPage {
    Q_OBJECT
public:
    // The built-in papers.
    explicit ReadingTestListPage(QWidget *parent = nullptr);
    ReadingTestListPage(std::vector<ReadingTest> mockTests, std::vector<ReadingTest> practicePapers,
                        QWidget *parent = nullptr);
    ~ReadingTestListPage() override;

    // The paper cards in list order, full tests first.
    QList<QAbstractButton *> cards() const { return m_cards; }
    QAbstractButton *printButton(int card) const;
    // What a tap on a card and on its PDF button do.
    BriefingSheet *showBriefing(int card);
    void printPaper(int card);

    static constexpr int snackbarMs = 4000;

private:
    static QCoro::Task<> print(QPointer<ReadingTestListPage> page, ReadingTest paper);
    static QCoro::Task<> showSavedDialog(QPointer<ReadingTestListPage> page, QString path);

    // Full tests first, as the cards.
    std::vector<std::shared_ptr<const ReadingTest>> m_papers;
    QList<QAbstractButton *> m_cards;
};
