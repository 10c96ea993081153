/*
 * Tests the writing result page, the samples sheet, and the writing test list with its briefing.
 * Each test pushes real pages onto a RootOverlayHost and then checks labels, header stats, chips,
 * the clipboard, the snackbar and grabbed pixels. init builds a fresh fixture, a manual tick
 * source and a shown 900 x 700 host, and cleanup tears them down. The helpers make comparisons
 * plain string lists: openResults builds and pushes a result page from a 1-based test number,
 * answers keyed by task number and elapsed seconds; stats and texts flatten the widgets' text;
 * sheet finds the samples sheet, if one is open.
 */
#include "core/mocktest/writing/writing_result.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/drawn_contrast.h"
#include "support/manual_ticks.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/rule.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/stat.h"
#include "ui/mocktest/writing/word_count_chip.h"
#include "ui/mocktest/writing/writing_result_page.h"
#include "ui/mocktest/writing/writing_samples_sheet.h"
#include "ui/mocktest/writing/writing_test_list_page.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shell/main_app.h"
#include "ui/shared/choice_chip.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The writing result page, the samples sheet and the writing test list.
class TstMocktestWritingResultPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;

    // Tests are numbered from 1 here, so test(1) is writingTests()[0].
    const WritingTest &test(int n) const { return writingTests()[size_t(n - 1)]; }
    // The page is pushed at once so that it is laid out inside the host before the test reads its
    // cards. Elapsed is in seconds: 65 shows as "1:05" and 3600 as "60:00".
    WritingResultPage *openResults(int n, std::map<int, QString> answers, int elapsed) {
        auto *page = new WritingResultPage(test(n), std::move(answers), elapsed);
        Navigator::push(host.get(), page);
        return page;
    }
    // Each header stat becomes "value caption", for example "3 Words written", so a whole header
    // compares as one list.
    static QStringList stats(WritingResultPage *page) {
        QStringList out;
        for (Stat *s : page->header()->stats())
            out << s->value() + QLatin1Char(' ') + s->caption();
        return out;
    }
    // Only labels visible relative to w count, so text in hidden parts of the sheet cannot satisfy
    // a contains() check.
    static QStringList texts(QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }
    // Returns null when no layer is open, when the top layer is not a BottomSheet, or when its
    // content is something else such as a briefing. Tests use that null to assert that no samples
    // sheet opened.
    WritingSamplesSheet *sheet() const {
        auto *layer = qobject_cast<BottomSheet *>(host->topLayer());
        return layer ? qobject_cast<WritingSamplesSheet *>(layer->content()) : nullptr;
    }

private slots:
    // The default theme is applied on every init, so a test that switched to dark mode and failed
    // before switching back cannot leak into the next one.
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(900, 700));
        QVERIFY(host->showActive());
        // The clipboard is cleared so a copy check sees only the text copied by the current test.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        // Teardown runs in reverse order: the host and the pages it holds go first, before the
        // ticks and the fixture they may use.
        host.reset();
        ticks.reset();
        fx.reset();
    }

    // A blank task: 0 / 150 in the warning colour, the under-limit warning,
    // "You left this task blank." and nothing to copy; white space alone is
    // blank too. An answer with blanks around it is shown and copied as typed.
    void blankAndCopiedTasks() {
        // Leading spaces and a trailing newline check that the answer is shown and copied exactly
        // as typed, with no trimming.
        const QString typed = QStringLiteral("  Towers save land.\n");
        // Task 1 holds only spaces and newlines, so it must count as blank, like an empty answer.
        WritingResultPage *page = openResults(1, {{1, QStringLiteral(" \n \n")}, {2, typed}}, 65);
        // Only Task 2's "Towers save land." counts, giving 3 words, and 65 seconds reads as 1:05.
        QCOMPARE(stats(page), (QStringList{"3 Words written", "400 Minimum required", "1:05 Time used"}));
        QWidget *one = page->taskCard(0);
        auto *chip = one->findChild<WordCountChip *>();
        QCOMPARE(chip->text(), QStringLiteral("0 / 150 words"));
        QCOMPARE(chip->color(), MockTestColors::warm());
        QCOMPARE(one->findChild<QLabel *>("underLimit")->text(),
                 QStringLiteral("Under the word limit — an examiner deducts marks for this before reading anything else."));
        QCOMPARE(one->findChild<QLabel *>("answer")->text(), QStringLiteral("You left this task blank."));
        // A blank task offers neither a Copy nor a Compare button.
        QVERIFY(!one->findChild<QAbstractButton *>("copyButton"));
        QVERIFY(!one->findChild<QAbstractButton *>("compareButton"));
        // Task 1's prompt is its instructions, while Task 2's (checked below) is its statement.
        QCOMPARE(one->findChild<QLabel *>("prompt")->text(), test(1).tasks[0].instructions);

        QWidget *two = page->taskCard(1);
        QCOMPARE(two->findChild<QLabel *>("answer")->text(), typed);
        QCOMPARE(two->findChild<QLabel *>("prompt")->text(), *test(1).tasks[1].statement);
        auto *copy = two->findChild<QAbstractButton *>("copyButton");
        QVERIFY(copy);
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), typed);
        // The snackbar names the task by its 1-based number.
        QCOMPARE(host->snackbar()->message(), QStringLiteral("Task 2 copied."));
    }

    // "Task 1 copied." at the app's default size floats over the page:
    // nothing under it moves. The next sitting, started while it shows,
    // keeps its task tabs in sight under it, and a click at "Task 2" reaches it.
    void copiedSnackbarFloatsOverThePage() {
        host->resize(MainApp::defaultSize);
        // Six repeats make both cards long enough that the page must scroll.
        const QString essay = QStringLiteral("Tall blocks house many people on little land.\n\n").repeated(6);
        WritingResultPage *page = openResults(2, {{1, essay}, {2, essay}}, 2975);
        QVERIFY(waitForAnimations(host.get()));
        // Task 2's Copy at the bottom edge, where the message goes.
        auto *copy = page->taskCard(1)->findChild<QAbstractButton *>("copyButton");
        auto *scroll = page->findChild<QScrollArea *>();
        // This sets the scroll value to the Copy button's bottom edge minus the viewport height
        // plus 4. The viewport then ends 4 px below the button, which leaves the button at the
        // very bottom edge where the snackbar appears.
        scroll->verticalScrollBar()->setValue(copy->mapTo(scroll->widget(), QPoint(0, copy->height())).y() -
                                              scroll->viewport()->height() + 4);
        // The button's place in host coordinates is recorded before the snackbar exists, so any
        // shift caused by the bar would show up below.
        const QRect copyWas(copy->mapTo(host.get(), QPoint()), copy->size());
        page->taskCard(0)->findChild<QAbstractButton *>("copyButton")->click();
        Snackbar *bar = host->snackbar();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->message(), QStringLiteral("Task 1 copied."));
        QVERIFY(waitForAnimations(host.get()));
        // The page still fills the host, and the button has not moved even though the bar now
        // covers it: the bar floats over the page and does not take layout space.
        QCOMPARE(QRect(page->mapTo(host.get(), QPoint()), page->size()), host->rect());
        QCOMPARE(QRect(copy->mapTo(host.get(), QPoint()), copy->size()), copyWas);
        QVERIFY(bar->geometry().intersects(copyWas));
        // The bar's bottom row is 12 px above the host's last row.
        QCOMPARE(bar->geometry().bottom(), host->height() - 1 - 12);

        auto *next = new WritingTestPage(test(1));
        Navigator::push(host.get(), next);
        QVERIFY(waitForAnimations(host.get()));
        // Pushing the next sitting reuses the same snackbar rather than dismissing it.
        QCOMPARE(host->snackbar(), bar);
        QCOMPARE(QRect(next->mapTo(host.get(), QPoint()), next->size()), host->rect());
        const QRect tabs(next->tabBar()->mapTo(host.get(), QPoint()), next->tabBar()->size());
        QVERIFY(next->tabBar()->isVisible());
        QCOMPARE(tabs.bottom(), host->rect().bottom());
        // The tab bar sits flush with the host's bottom and the bar stays above it, so the tabs
        // stay visible.
        QVERIFY(bar->geometry().bottom() < tabs.top());
        QWidget *task2 = next->tabBar()->item(1);
        QCOMPARE(next->tabBar()->label(1), QStringLiteral("Task 2"));
        // The hit test at the centre of the "Task 2" tab must land on the tab, inside it, or on
        // the tab bar, and not on the snackbar. On failure it prints the class that was hit.
        QWidget *hit = host->childAt(task2->mapTo(host.get(), task2->rect().center()));
        QVERIFY2(hit == task2 || task2->isAncestorOf(hit) || hit == next->tabBar(), hit ? hit->metaObject()->className() : "none");
    }

    // Exactly the minimum: a green chip and no warning; a forced submission
    // at the limit used 60:00.
    void reachedTask() {
        // "w " repeated 150 times gives exactly 150 words for Task 1. Task 2 gets 249 words, which
        // still shows its under-limit warning.
        WritingResultPage *page =
            openResults(2, {{1, QStringLiteral("w ").repeated(150)}, {2, QStringLiteral("w ").repeated(249)}}, 3600);
        // A full 3600 seconds reads as 60:00, not as hours.
        QCOMPARE(stats(page), (QStringList{"399 Words written", "400 Minimum required", "60:00 Time used"}));
        QWidget *one = page->taskCard(0);
        QCOMPARE(one->findChild<WordCountChip *>()->color(), MockTestColors::right());
        QVERIFY(!one->findChild<QLabel *>("underLimit"));
        QVERIFY(page->taskCard(1)->findChild<QLabel *>("underLimit"));
        // The long page ends at its last card, with no blank stretch under it.
        QWidget *column = page->findChild<QScrollArea *>()->widget();
        // QTRY is used because the column settles only after layout events. Once settled, its
        // height must equal its heightForWidth, leaving no blank stretch under the last card.
        QTRY_COMPARE(column->height(), column->heightForWidth(column->width()));
        // Task 2 of the second test has three samples.
        auto *compare = page->taskCard(1)->findChild<QAbstractButton *>("compareButton");
        QCOMPARE(compare->text(), QStringLiteral("Compare with 3 sample answers"));
        compare->click();
        QVERIFY(sheet());
        // Compare opens the sheet on the first sample.
        QCOMPARE(sheet()->index(), 0);
    }

    // A tick stays while the page lives; a new page starts with none.
    void checklist() {
        WritingResultPage *page = openResults(1, {}, 10);
        const QList<QWidget *> rows = page->checklistRows();
        // There are 14 rows. Each row's object name is its checklist text, and result().ticked()
        // looks ticks up by that name.
        QCOMPARE(rows.size(), 14);
        QCOMPARE(rows[0]->objectName(),
                 QStringLiteral("Task 1: I described the main trends and made comparisons, without explaining causes."));
        auto *row = qobject_cast<QAbstractButton *>(rows[5]);
        // The row gets focus as if reached by Tab, so that Space acts on it the way a keyboard
        // user's key press would.
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Space);
        QVERIFY(page->result().ticked(row->objectName()));
        QVERIFY(row->accessibleName().startsWith(QStringLiteral("Ticked: ")));
        // Scrolling the page, which may rebuild or move rows, must not lose the tick.
        page->findChild<QScrollArea *>()->verticalScrollBar()->setValue(0);
        QVERIFY(page->result().ticked(row->objectName()));
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(!page->result().ticked(row->objectName()));
        // The row is ticked again before the page is popped, so the fresh page below proves that
        // ticks do not carry over to a new page.
        row->click();
        Navigator::pop(host.get());
        WritingResultPage *again = openResults(1, {}, 10);
        QVERIFY(!again->result().ticked(row->objectName()));
    }

    // The sheet shows one sample at a time with its own word count, which
    // counts a lone dash; chips switch the sample.
    void samplesSheet() {
        const WritingTask &task = test(2).tasks[1];
        // Test 1's Task 2 opens no sheet; its briefing below likewise has no skip button.
        WritingSamplesSheet::show(host.get(), test(1).tasks[1]);
        QVERIFY(!sheet());
        WritingSamplesSheet::show(host.get(), task);
        WritingSamplesSheet *s = sheet();
        QVERIFY(s);
        QCOMPARE(static_cast<BottomSheet *>(host->topLayer())->fraction(), 0.85);
        QCOMPARE(s->findChild<QLabel *>("samplesPrompt")->text(), *task.statement);
        QCOMPARE(s->chips().size(), 3);
        QCOMPARE(s->chips()[2]->text(), QStringLiteral("Sample 3"));
        QVERIFY(s->chips()[0]->selected());
        QCOMPARE(s->titleText(), QStringLiteral("Partly agree — balanced view"));
        // The sheet's count comes from sampleWordCount, which differs from countWords as shown at
        // the end of this test.
        QCOMPARE(s->wordsText(), QStringLiteral("%1 words").arg(sampleWordCount(task.samples[0].text)));
        QCOMPARE(s->sampleText(), task.samples[0].text);
        QCOMPARE(s->noteText(), task.samples[0].note);
        QVERIFY(texts(s).contains(QStringLiteral("What to notice")));
        s->chips()[1]->click();
        QCOMPARE(s->index(), 1);
        QVERIFY(s->chips()[1]->selected() && !s->chips()[0]->selected());
        QCOMPARE(s->titleText(), QStringLiteral("Partly agree — cause and effect"));
        // Clicking the chip that is already selected keeps index 1.
        s->chips()[1]->click();
        QCOMPARE(s->index(), 1);

        // A lone dash counts in the sheet, not on the test page.
        WritingTask dashed = task;
        dashed.samples = {{QStringLiteral("t"), QStringLiteral("One — two"), QStringLiteral("n")}};
        WritingSamplesSheet own(dashed);
        // "One — two" gives 3 words in the sheet, because sampleWordCount counts the lone dash,
        // but 2 for countWords.
        QCOMPARE(own.wordsText(), QStringLiteral("3 words"));
        QCOMPARE(countWords(dashed.samples[0].text), 2);
    }

    // Both cards read 2 tasks, 400+ words, 60 minutes; the second test's
    // briefing has one skip button, which opens the samples without starting.
    void listAndBriefing() {
        auto *list = new WritingTestListPage;
        Navigator::push(host.get(), list);
        QCOMPARE(list->cards().size(), 2);
        QStringList titles, lines;
        for (QWidget *card : list->cards()) {
            titles << card->accessibleName();
            lines << card->accessibleDescription();
        }
        QCOMPARE(titles, (QStringList{"Writing Test 1", "Writing Test 2"}));
        // Each description joins the figure or topic lines, the task count, the word minimum and
        // the minutes with " · ".
        QCOMPARE(lines, (QStringList{"Pie charts: world spending, population & resources · Housing styles, 2 tasks · "
                                     "400+ words · 60 minutes",
                                     "Line graph: US jobs by sector · Tall apartment blocks, 2 tasks · 400+ words · "
                                     "60 minutes"}));
        QCOMPARE(list->findChild<GrowingListFooter *>()->text(),
                 QStringLiteral("New writing tests are added regularly — this section is growing fast."));

        // Clicking a card opens its briefing in a bottom sheet and does not push a test.
        qobject_cast<QAbstractButton *>(list->cards()[0])->click();
        auto *briefing = qobject_cast<BriefingSheet *>(static_cast<BottomSheet *>(host->topLayer())->content());
        QVERIFY(briefing);
        QStringList rules;
        for (Rule *rule : briefing->findChildren<Rule *>())
            rules << rule->text();
        QCOMPARE(rules, (QStringList{
                            "One 60-minute clock covers both tasks. It starts immediately.",
                            "Task 2 is worth twice the marks of Task 1 — spend about 20 minutes on Task 1 and 40 on Task 2.",
                            "Switch between the two tasks freely with the bottom tabs.",
                            "Aborting is the only way out — everything you have written is discarded.",
                            "Writing is marked by a human, so you get your script back with a self-marking checklist, not a band.",
                        }));
        QStringList buttons;
        for (QAbstractButton *b : briefing->findChildren<QAbstractButton *>())
            buttons << b->text();
        // Test 1 offers only "Start test": it has no samples to skip to.
        QCOMPARE(buttons, QStringList{"Start test"});
        // Dismissing starts nothing.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        // Closing is animated, so the test waits until the layer is gone; the list is still the
        // top page afterwards.
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(host->topPage(), list);

        qobject_cast<QAbstractButton *>(list->cards()[1])->click();
        briefing = qobject_cast<BriefingSheet *>(static_cast<BottomSheet *>(host->topLayer())->content());
        buttons.clear();
        QAbstractButton *skip = nullptr;
        for (QAbstractButton *b : briefing->findChildren<QAbstractButton *>()) {
            buttons << b->text();
            // The skip button is found by its "Skip" prefix because its text includes the sample
            // count.
            if (b->text().startsWith(QStringLiteral("Skip")))
                skip = b;
        }
        QCOMPARE(buttons, (QStringList{"Start test", "Skip to Task 2 sample answers (3)"}));
        skip->click();
        QTRY_VERIFY(sheet());
        QCOMPARE(sheet()->index(), 0);
        // The samples open over the list, and no test page has been pushed.
        QCOMPARE(host->topPage(), list);
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());

        // "Start test" closes the briefing and pushes the test.
        qobject_cast<QAbstractButton *>(list->cards()[1])->click();
        briefing = qobject_cast<BriefingSheet *>(static_cast<BottomSheet *>(host->topLayer())->content());
        // The start button is found by its object name, "briefingStart".
        briefing->findChild<QAbstractButton *>("briefingStart")->click();
        auto *page = qobject_cast<WritingTestPage *>(host->topPage());
        QVERIFY(page);
        QCOMPARE(page->sitting().test().id, QStringLiteral("writing-2"));
        // The session is already running once the page is pushed, matching the rule that the clock
        // starts immediately.
        QVERIFY(page->session().running());
    }

    // The writing colour stands out in both themes, read from the list and
    // the briefing as drawn: the card's badge and play mark at 3:1 on the
    // card, the white pen on the badge too, and "Start test" at 4.5:1 on a
    // button that stands out from the sheet at 3:1.
    void writingColourStandsOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void writingColourStandsOut() {
        QFETCH(bool, dark);
        // Each row sets its theme here and resets it at the end; init's theme reset covers the
        // case where a check fails before that line.
        AppTheme::instance().setDarkMode(dark);
        auto *list = new WritingTestListPage;
        Navigator::push(host.get(), list);
        QVERIFY(waitForAnimations(host.get()));
        QWidget *card = list->cards()[0];
        const QImage shot = host->grab(QRect(card->mapTo(host.get(), QPoint()), card->size())).toImage();
        const QColor surface = AppThemeColors(card).cardSurface();
        // The pixel 6 px down at the card's middle must be the plain card surface, which confirms
        // the grab lines up with the card.
        QCOMPARE(shot.pixelColor(card->width() / 2, 6), surface);
        // The layout of the card: 16 px in, a 44 px badge at the left, a 28 px play mark at the right.
        const int midY = card->height() / 2;
        // The badge colour is sampled 4 px inside the badge's left edge, on its vertical middle.
        const QColor badge = shot.pixelColor(16 + 4, midY);
        QVERIFY2(contrastRatio(badge, surface) >= 3.0, qPrintable(badge.name()));
        // The 22 px box runs from 27 to 49, centred on the 44 px badge whose middle is at 16 + 22,
        // where the pen mark is drawn.
        const double pen = drawnContrast(shot, QRect(16 + 11, midY - 11, 22, 22), badge);
        QVERIFY2(pen >= 3.0, qPrintable(QString::number(pen)));
        // The play mark's 28 px square ends 16 px from the card's right edge and is centred
        // vertically.
        const double play = drawnContrast(shot, QRect(card->width() - 16 - 28, midY - 14, 28, 28), surface);
        QVERIFY2(play >= 3.0, qPrintable(QString::number(play)));

        list->showBriefing(test(1));
        QTRY_VERIFY(host->topLayer());
        QVERIFY(waitForAnimations(host.get()));
        auto *start = host->topLayer()->findChild<QWidget *>("briefingStart");
        const QRect at(start->mapTo(host.get(), QPoint()), start->size());
        // The grab is widened 6 px to the left, so column 2 falls on the sheet, outside the
        // button.
        const QImage around = host->grab(at.adjusted(-6, 0, 0, 0)).toImage();
        const QColor sheet = around.pixelColor(2, around.height() / 2);
        QCOMPARE(sheet, AppThemeColors(start).cardSurface());
        // The fill is sampled 8 px inside the button's left edge, after the 6 px offset.
        const QColor fill = around.pixelColor(6 + 8, around.height() / 2);
        QVERIFY2(contrastRatio(fill, sheet) >= 3.0, qPrintable(fill.name()));
        // The label's contrast is measured over the button's own rect, which starts at x 6 in the
        // widened grab.
        const double label = drawnContrast(around, QRect(6, 0, start->width(), start->height()), fill);
        QVERIFY2(label >= 4.5, qPrintable(QString::number(label)));
        AppTheme::instance().setDarkMode(false);
    }

    // Pictures for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_writing_result_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1000, 720)); }
    // Runs only when the screenshot directory is set. Each row applies its own scale and dark
    // setting and sizes the host to the row's window.
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        // Each picture waits for running animations so that no half-moved sheet or snackbar is
        // captured.
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("writing-" + name));
        };
        auto *list = new WritingTestListPage;
        Navigator::push(host.get(), list);
        save("list");
        list->showBriefing(test(2));
        save("briefing");
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        WritingResultPage *page = openResults(
            2, {{1, QStringLiteral("The graph shows how many people worked in four sectors of the US economy.")},
                {2, test(2).tasks[1].samples[0].text}},
            2975);
        qobject_cast<QAbstractButton *>(page->checklistRows()[0])->click();
        save("result");
        // A value past the maximum leaves the page scrolled to its end.
        page->findChild<QScrollArea *>()->verticalScrollBar()->setValue(100000);
        save("result-end");
        page->taskCard(0)->findChild<QAbstractButton *>("copyButton")->click();
        save("result-copied");
        // The snackbar is removed at once so that it does not appear in the samples picture.
        host->snackbar()->dismissNow();
        WritingSamplesSheet::show(page, test(2).tasks[1]);
        save("samples");
        // The default theme is restored so later tests start from it.
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestWritingResultPage)
#include "tst_mocktest_writing_result_page.moc"
