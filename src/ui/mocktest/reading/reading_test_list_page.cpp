/*
 * Lists the reading papers as cards in two sections. Each paper is moved into a shared pointer in
 * m_papers at the same index as its card in m_cards, so a card's index finds its paper. A card tap
 * builds a briefing sheet whose buttons push readingPaperPage for that shared paper. The print
 * button starts a coroutine that asks about the answer key, saves the PDF through PrintablePaper,
 * then offers to open the file or its folder. The coroutines are static and hold the page only
 * through a QPointer, checking it (or stillOpen) after awaits, since the page can close while a
 * dialog or the save is pending.
 */
#include "ui/mocktest/reading/reading_test_list_page.h"

#include "core/base/detach.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/base/url_launcher.h"
#include "core/mocktest/reading/printable_paper.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/test_list_card.h"
#include "ui/mocktest/reading/reading_paper_page.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/centred_column_layout.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/practice_label.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"
#include "ui/theme/widget_palette.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Practice passages in teal, full tests in the reading blue.
QColor paperColor(const ReadingTest &paper) {
    // Full-length papers take the reading blue, others the accent colour.
    return paper.isFullLength() ? MockTestColors::reading() : MockTestColors::accent();
}

// The count is divided by 60 with integer division, so any remainder is dropped.
int minutesOf(const ReadingTest &paper) { return int(paper.timeLimit.count() / 60); }

// "3 passages · 40 questions · 60 minutes" under the paper's subtitle.
QString cardLines(const ReadingTest &paper) {
    // A paper that is not full-length is always described as one passage, whatever its passage
    // list holds.
    const QString passages = paper.isFullLength() ? QStringLiteral("%1 passages").arg(paper.passages.size())
                                                  : QStringLiteral("1 passage");
    return paper.subtitle + QLatin1Char('\n') + passages +
           QStringLiteral(" · %1 questions · %2 minutes").arg(paper.questionCount()).arg(minutesOf(paper));
}

// A section's title in capitals over its note, when it has one.
QWidget *sectionHeading(const QString &title, const QString &note, bool first, QWidget *parent) {
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sectionHeading"));
    auto *column = new QVBoxLayout(box);
    // The first heading gets a small top margin; later ones get 20 to set them apart from the
    // cards above.
    column->setContentsMargins(4, first ? 4 : 20, 4, 10);
    column->setSpacing(4);
    QList<QLabel *> labels{namedLabel(QStringLiteral("sectionTitle"), box, title.toUpper(),
                                      FontRole(12, QFont::Bold).spaced(0.8))};
    if (!note.isEmpty())
        labels << namedLabel(QStringLiteral("sectionNote"), box, note, FontRole(12));
    for (QLabel *label : labels) {
        label->setWordWrap(true);
        column->addWidget(label);
        // The colour is applied now and again on each theme change; the connection's context is
        // the label, so it ends with the label.
        const auto restyle = [label] { setTextColor(label, AppThemeColors(label).mutedText()); };
        restyle();
        QObject::connect(&AppTheme::instance(), &AppTheme::changed, label, restyle);
    }
    return box;
}

// Whether the page is still on its host's page stack: a popped page is
// deleted only on a later turn.
bool stillOpen(const QWidget *page) {
    // A null page (a cleared QPointer) or a page whose parent is not a stack counts as closed; a
    // popped page not yet deleted still has a parent, so it is the stack's index that decides.
    const auto *stack = page ? qobject_cast<const QStackedWidget *>(page->parentWidget()) : nullptr;
    return stack && stack->indexOf(const_cast<QWidget *>(page)) >= 0;
}

// The saved file's path, free to wrap after each folder.
QString breakablePath(const QString &path) {
    QString shown = QDir::toNativeSeparators(path);
    // A zero-width space after each separator lets a long path wrap at folder boundaries without
    // showing any extra character.
    return shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
}
} // namespace

ReadingTestListPage::ReadingTestListPage(QWidget *parent)
    : ReadingTestListPage(readingMockTests(), readingPracticePapers(), parent) {}

ReadingTestListPage::ReadingTestListPage(std::vector<ReadingTest> mockTests, std::vector<ReadingTest> practicePapers,
                                         QWidget *parent)
    : TestListPage(QStringLiteral("readingTestListPage"), QStringLiteral("Reading"), 0, parent) {
    QWidget *content = this->content();
    QVBoxLayout *column = this->column();
    // Takes the papers by value and moves each into m_papers once its card is built; a section
    // with no papers adds neither a heading nor cards.
    const auto addSection = [&](std::vector<ReadingTest> papers, const QString &title, const QString &note) {
        if (papers.empty())
            return;
        // The small top margin goes to whichever section is added first with papers, so if there
        // are no mock tests the practice heading gets it.
        column->addWidget(sectionHeading(title, note, m_papers.empty(), content));
        for (ReadingTest &paper : papers) {
            auto *card = new TestListCard(paper.title, cardLines(paper), paperColor(paper),
                                          {Icons::ChromeReaderMode, Icons::PlayCircle, 12, 14, true}, content);
            card->setObjectName(QStringLiteral("paperCard"));
            // Read before the push_back, so it is the index the paper is about to get: after 3
            // mock tests, the first practice card is 3.
            const int index = int(m_papers.size());
            connect(card, &QAbstractButton::clicked, this, [this, index] { showBriefing(index); });
            connect(card->printButton(), &QAbstractButton::clicked, this, [this, index] { printPaper(index); });
            column->addWidget(card);
            column->addSpacing(10);
            m_cards << card;
            // The card reads the title and lines above, before the paper is moved away here.
            m_papers.push_back(std::make_shared<const ReadingTest>(std::move(paper)));
        }
    };
    addSection(std::move(mockTests), QStringLiteral("Full mock tests"), {});
    addSection(std::move(practicePapers), QStringLiteral("Practice passages"),
               QStringLiteral("A single passage, marked in full. Too short for a band estimate."));
    finish(QStringLiteral("New reading tests are added regularly — this section is growing fast."));
}

ReadingTestListPage::~ReadingTestListPage() = default;

// The cast holds because every entry of m_cards is made as a TestListCard in the constructor.
QAbstractButton *ReadingTestListPage::printButton(int card) const {
    return static_cast<TestListCard *>(m_cards.at(card))->printButton();
}

BriefingSheet *ReadingTestListPage::showBriefing(int card) {
    // A copy of the shared pointer, so the lambdas below keep the paper alive even if the list
    // goes away.
    const std::shared_ptr<const ReadingTest> shared = m_papers.at(size_t(card));
    const ReadingTest &paper = *shared;
    const int minutes = minutesOf(paper);
    auto *briefing = new BriefingSheet;
    if (paper.isFullLength()) {
        briefing->addRule(Icons::Timer, QStringLiteral("One %1-minute clock covers all %2 passages. It starts immediately.")
                                            .arg(minutes)
                                            .arg(paper.passages.size()));
        briefing->addRule(Icons::Balance, QStringLiteral("Spend about 20 minutes on each passage. There is no extra "
                                                         "time to transfer answers."));
    } else {
        briefing->addRule(Icons::Timer,
                          QStringLiteral("You have %1 minutes for this passage. The clock starts immediately.").arg(minutes));
        briefing->addRule(Icons::Insights, QStringLiteral("Too short for a band estimate — you get your score and a "
                                                          "marked answer sheet."));
    }
    briefing->addRule(Icons::VerticalSplit,
                      QStringLiteral("Switch between the passage and its questions with the toggle at the top."));
    briefing->addRule(Icons::Edit, QStringLiteral("Never leave a question blank — a wrong guess costs nothing."));
    briefing->addRule(Icons::Cancel, QStringLiteral("Aborting is the only way out — your answers are discarded."));
    // The sheet's buttons may fire after this page is gone; each lambda checks self before
    // pushing.
    const QPointer<ReadingTestListPage> self(this);
    briefing->setStart(QStringLiteral("Start test"), Icons::ChromeReaderMode, MockTestColors::reading(), [self, shared] {
        if (self)
            Navigator::push(self, readingPaperPage(shared, ReadingPaperView::test));
    });
    briefing->addSecondary(QStringLiteral("Skip to answers"), Icons::FactCheck, [self, shared] {
        if (self)
            Navigator::push(self, readingPaperPage(shared, ReadingPaperView::answers));
    });
    // The sheet is also returned, so a caller can reach it.
    openBriefingSheet(this, briefing);
    return briefing;
}

void ReadingTestListPage::printPaper(int card) {
    // print takes its own copy of the paper and only a QPointer to the page, so the coroutine
    // never reads m_papers after the page goes; the task goes to detach with the message for a
    // failure.
    detach(print(QPointer<ReadingTestListPage>(this), *m_papers.at(size_t(card))), QStringLiteral("Printing failed"));
}

QCoro::Task<> ReadingTestListPage::print(QPointer<ReadingTestListPage> page, ReadingTest paper) {
    // Taken first: the failure shows even when the page has gone meanwhile.
    const QPointer<OverlayHost> host = OverlayHost::of(page);
    // Three answers: Cancel, the alternative (no key) and confirm (include the key).
    ConfirmOptions question;
    question.title = QStringLiteral("Printable paper");
    question.message = QStringLiteral("Should the answer key be printed as a final page?");
    question.cancelLabel = QStringLiteral("Cancel");
    question.alternativeLabel = QStringLiteral("No key");
    question.confirmLabel = QStringLiteral("Include key");
    question.confirmColor = MockTestColors::reading();
    const DialogAnswer answer = co_await askDialog(page, std::move(question));
    // Cancel or any other answer ends here with nothing saved.
    if (answer != DialogAnswer::alternative && answer != DialogAnswer::confirm)
        co_return;
    QString path;
    try {
        // Confirm includes the key; the paper is moved, as it is not used again.
        path = co_await PrintablePaper::save(std::move(paper), answer == DialogAnswer::confirm);
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not produce the printable paper: ") + errorText(e));
        if (host)
            showSnackbar(host, {}, withReason(QStringLiteral("The printable paper could not be produced."), errorText(e)),
                         snackbarMs);
        co_return;
    }
    // Saved either way; the question where it went is for a page still open.
    if (stillOpen(page))
        co_await showSavedDialog(page, path);
}

QCoro::Task<> ReadingTestListPage::showSavedDialog(QPointer<ReadingTestListPage> page, QString path) {
    const QPointer<OverlayHost> host = OverlayHost::of(page);
    ConfirmOptions saved;
    saved.title = QStringLiteral("PDF saved");
    saved.note = breakablePath(path);
    saved.notePx = 12;
    saved.cancelLabel = QStringLiteral("Done");
    saved.alternativeLabel = QStringLiteral("Open file location");
    saved.confirmLabel = QStringLiteral("Open the PDF");
    saved.confirmColor = MockTestColors::reading();
    const DialogAnswer answer = co_await askDialog(page, std::move(saved));
    if (answer != DialogAnswer::alternative && answer != DialogAnswer::confirm)
        co_return;
    // The alternative opens the folder holding the file; confirm opens the PDF itself.
    const bool reveal = answer == DialogAnswer::alternative;
    // absolutePath gives the folder of the saved file.
    const QString target = reveal ? QFileInfo(path).absolutePath() : path;
    bool opened = false;
    // A thrown error leaves opened false, so it ends in the same snackbar as a launch that reports
    // failure.
    try {
        opened = co_await Services::get<UrlLauncher>().launch(QUrl::fromLocalFile(target));
    } catch (const std::exception &e) {
        logError(QStringLiteral("Could not open ") + target + QStringLiteral(": ") + errorText(e));
    }
    // The snackbar needs the host taken at the start; if it has gone, the failure is only logged
    // (or silent when the launch just returned false).
    if (!opened && host)
        showSnackbar(host, {},
                     reveal ? QStringLiteral("The folder could not be opened.") : QStringLiteral("The PDF could not be opened."),
                     snackbarMs);
}
