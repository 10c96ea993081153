/*
 * Drives the writing test page through a root overlay host whose clock moves only when a slot
 * calls ticks->tick, so every second of the hour is stepped by hand. init builds a fresh fixture,
 * tick source, default theme and a 1000 by 700 host for each slot, and cleanup drops them again.
 * openTest pushes the list page and then the test page. With results on top the tests expect a
 * depth of 3, and Escape there returns to the page named "list". The slots check clock colours,
 * word counters and tab badges, the submit and abort dialogs, how answers reach the results page
 * and clipboard, the stacked and split layouts and the figure viewer; the screenshot slot only
 * saves images.
 */
#include "core/mocktest/writing/writing_result.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "support/timed_page_driver.h"
#include "ui/mocktest/stat.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/mocktest/writing/word_count_chip.h"
#include "ui/mocktest/writing/writing_figure_viewer.h"
#include "ui/mocktest/writing/writing_result_page.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>
#include <QtTest>

class TstMocktestWritingTestPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // The clock source for the page; each tick(n) advances the timed session by n seconds, as the
    // clock chip assertions show.
    std::unique_ptr<ManualTicks> ticks;
    // Owns the page stack and overlay layers; the dialog, snackbar, depth and topPage checks all
    // read from it.
    std::unique_ptr<RootOverlayHost> host;

    // The list the test was started from, and the test over it.
    WritingTestPage *openTest(int n = 1) {
        // The list goes first so that aborting, or Escape on the results, lands on the page named
        // "list". n is 1-based, so openTest(2) opens writingTests()[1].
        TimedPageDriver::pushList(host.get());
        auto *page = new WritingTestPage(writingTests()[size_t(n - 1)]);
        Navigator::push(host.get(), page);
        return page;
    }
    // The tests use a null result from this as "no confirmation dialog is open".
    ConfirmDialog *dialog() const { return TimedPageDriver::dialog(host.get()); }
    QStringList dialogTexts() const { return TimedPageDriver::dialogTexts(host.get()); }
    static QString chip(WritingTestPage *page) { return TimedPageDriver::clockText(page); }
    // qobject_cast yields nullptr while anything other than a result page is on top, so
    // QVERIFY(results()) also checks that the results have opened.
    WritingResultPage *results() const { return qobject_cast<WritingResultPage *>(host->topPage()); }
    // Joins each header stat as value, space, caption; for example "400 Minimum required".
    static QStringList stats(WritingResultPage *page) {
        QStringList out;
        for (Stat *s : page->header()->stats())
            out << s->value() + QLatin1Char(' ') + s->caption();
        return out;
    }

private slots:
    // Runs before every slot, so no slot sees another's pages, ticks or theme; QVERIFY fails the
    // slot if the host cannot be shown active.
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(1000, 700));
        QVERIFY(host->showActive());
    }
    // Releases everything in the reverse order of init, host first, so its pages go before the
    // tick source and fixture.
    void cleanup() {
        host.reset();
        ticks.reset();
        fx.reset();
    }

    // 60:00 at the start, the accent until 05:00, warm from 04:59; at 00:00
    // the snackbar says so and the results open without asking, blank tasks
    // and all, with the whole hour used.
    void clockAndTimeUp() {
        WritingTestPage *page = openTest();
        QCOMPARE(page->title(), QStringLiteral("Task 1"));
        QCOMPARE(page->subtitle(), QStringLiteral("Suggested: 20 minutes"));
        QCOMPARE(chip(page), QStringLiteral("60:00"));
        // 3600 - 3300 leaves 300 s, which shows as 05:00 and is still the accent colour.
        ticks->tick(3300);
        QCOMPARE(chip(page), QStringLiteral("05:00"));
        QCOMPARE(page->clockColor(), MockTestColors::accent());
        // One more second leaves 299 s, 04:59, the first value drawn warm.
        ticks->tick();
        QCOMPARE(chip(page), QStringLiteral("04:59"));
        QCOMPARE(page->clockColor(), MockTestColors::warm());
        // 299 - 298 leaves one second, 00:01.
        ticks->tick(298);
        QCOMPARE(chip(page), QStringLiteral("00:01"));
        // Guards the page so its destruction after time up can be observed.
        QPointer<WritingTestPage> watch(page);
        // At 00:00 no confirmation is shown; the snackbar names the time-up and the results open
        // directly.
        ticks->tick();
        QVERIFY(!dialog());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("Time's up — submitting your writing."));
        QVERIFY(results());
        // Nothing was typed, so 0 words; the minimum is 150 + 250 = 400; the whole 3600 s shows as
        // 60:00.
        QCOMPARE(stats(results()), (QStringList{"0 Words written", "400 Minimum required", "60:00 Time used"}));
        QCOMPARE(host->depth(), 3);
        // The test page goes away only once events are processed, so QTRY polls until the guard
        // clears.
        QTRY_VERIFY(watch.isNull());
        // Ticks after time up must not open the results a second time; the depth stays at 3.
        ticks->tick(5);
        QCOMPARE(host->depth(), 3);
        QTest::keyClick(host->topPage(), Qt::Key_Escape);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // The confirmation lists the tasks under their minimum; "Keep working"
    // goes on with the clock; 150 words turn Task 1 green, 149 leave it warm.
    void wordCountsAndSubmit() {
        WritingTestPage *page = openTest();
        // Submitting with both tasks empty lists both under their minimum in the message text.
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QVERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Submit your test?",
                                             "Under the word limit:\n  Task 1: 0 words (needs 150)\n"
                                             "  Task 2: 0 words (needs 250)",
                                             "You cannot return to the paper afterwards.", "Keep working", "Submit"}));
        // "Keep working" closes the dialog over time, hence the QTRY on topLayer.
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        // The clock kept running under the dialog: two ticks take 60:00 to 59:58.
        ticks->tick(2);
        QCOMPARE(chip(page), QStringLiteral("59:58"));

        WritingTaskEditor *one = page->taskEditor(0);
        // 149 "word " pieces with a trailing space count 149, one short of Task 1's 150.
        const QString words149 = QStringLiteral("word ").repeated(149);
        one->editor()->setPlainText(words149);
        QCOMPARE(one->counter()->text(), QStringLiteral("149 / 150 words"));
        QCOMPARE(one->counter()->color(), MockTestColors::warm());
        // The tab badge mirrors the count and uses the incomplete colour below the minimum.
        QCOMPARE(page->tabBar()->badgeText(0), QStringLiteral("149"));
        QCOMPARE(page->tabBar()->badgeColor(0), MockTestColors::incomplete());
        one->editor()->setFocus();
        one->editor()->moveCursor(QTextCursor::End);
        // Typing "last" after the trailing space adds the 150th word, so counter and badge turn to
        // the right colour.
        QTest::keyClicks(one->editor(), QStringLiteral("last"));
        QCOMPARE(one->counter()->text(), QStringLiteral("150 / 150 words"));
        QCOMPARE(one->counter()->color(), MockTestColors::right());
        QCOMPARE(page->tabBar()->badgeColor(0), MockTestColors::right());

        // Tokens without a letter or digit are no words: the badge stays hidden.
        page->tabBar()->setCurrentIndex(1);
        // Switching the tab retitles the page and shows only that task's editor.
        QCOMPARE(page->title(), QStringLiteral("Task 2"));
        QCOMPARE(page->subtitle(), QStringLiteral("Suggested: 40 minutes"));
        WritingTaskEditor *two = page->taskEditor(1);
        QVERIFY(two->isVisible() && !one->isVisible());
        two->editor()->setFocus();
        // A dash and an ellipsis have no letter or digit, so the counter stays at 0 and the badge
        // text is empty.
        two->editor()->insertPlainText(QStringLiteral("— … "));
        QCOMPARE(two->counter()->text(), QStringLiteral("0 / 250 words"));
        QCOMPARE(page->tabBar()->badgeText(1), QString());

        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        // Task 1 reached its minimum, so only Task 2 is listed now.
        QCOMPARE(dialogTexts()[1], QStringLiteral("Under the word limit:\n  Task 2: 0 words (needs 250)"));
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(results());
        // The answer is the exact editor text, the 149 pieces followed by "last" with no trailing
        // space.
        QCOMPARE(results()->result().tasks()[0].answer, words149 + QStringLiteral("last"));
        QCOMPARE(results()->result().tasks()[1].answer, QStringLiteral("— … "));
        // Two ticks give 0:02 time used; unlike the clock chip, minutes are not padded.
        QCOMPARE(stats(results()), (QStringList{"150 Words written", "400 Minimum required", "0:02 Time used"}));
        QCOMPARE(host->depth(), 3);
    }

    // Keys typed in the last second and still queued when the clock runs
    // out reach the answer handed to the results.
    void keysQueuedAtTimeUpAreKept() {
        WritingTestPage *page = openTest();
        QTextEdit *editor = page->taskEditor(0)->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("Cities grow"));
        // One second remains after 3599 ticks.
        ticks->tick(3599);
        // Posts the key events without processing them, so they are still queued when the last
        // tick fires. Letters map onto Qt::Key_A plus their offset from 'a', the space onto
        // Qt::Key_Space, and each event carries its character as text.
        for (const QChar c : QStringLiteral(" fast")) {
            const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.unicode() - 'a');
            QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
        }
        // The assertion below shows the queued keys reached the editor before the answer was taken
        // for the results.
        ticks->tick();
        QVERIFY(results());
        QCOMPARE(results()->result().tasks()[0].answer, QStringLiteral("Cities grow fast"));
    }

    // The answer reaches the results and the clipboard exactly as typed:
    // no-break spaces stay, a paragraph and a line break both end a line.
    void answerIsHandedOverAsTyped() {
        WritingTestPage *page = openTest();
        QTextEdit *editor = page->taskEditor(0)->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("It rose by 10"));
        // Puts a no-break space before "%" and a narrow no-break space before "a" into the text.
        editor->insertPlainText(QStringLiteral("\u00A0% in\u202Fa year."));
        // Return starts a new paragraph and Shift+Return a line break; both come out as "\n" in
        // the typed string.
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("Then"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("it fell."));
        const QString typed = QStringLiteral("It rose by 10\u00A0% in\u202Fa year.\nThen\nit fell.");
        QCOMPARE(page->sitting().text(0), typed);
        // The counter splits at the no-break spaces too and skips "%", which has no letter or
        // digit: It, rose, by, 10, in, a, year., Then, it, fell. gives 10.
        QCOMPARE(page->taskEditor(0)->counter()->text(), QStringLiteral("10 / 150 words"));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(results());
        QCOMPARE(results()->result().tasks()[0].answer, typed);
        // Clearing first means the comparison proves the copy button wrote the text.
        QGuiApplication::clipboard()->clear();
        results()->findChild<QWidget *>(QStringLiteral("taskCard1"))->findChild<QAbstractButton *>("copyButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), typed);
    }

    // The time runs out while the submit confirmation is open: the dialog
    // closes first and the results open once; the late "Submit" does nothing.
    void timeUpDuringTheConfirmation() {
        WritingTestPage *page = openTest();
        // One second left, then the submit confirmation is opened.
        ticks->tick(3599);
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QPointer<ConfirmDialog> open = dialog();
        QVERIFY(open);
        // Kept before the tick so it can be clicked once the dialog has started closing.
        QAbstractButton *confirm = open->confirmButton();
        ticks->tick();
        // Time up begins closing the dialog and opens the results at the same time.
        QVERIFY(open->isClosing());
        QVERIFY(results());
        QWidget *first = results();
        // The late click must not open a second results page: the same page stays on top at depth
        // 3.
        confirm->click();
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(host->topPage(), first);
        QCOMPARE(host->depth(), 3);
    }

    // Escape (or the close button) asks before aborting; "Keep writing"
    // keeps the text; "Abort test" returns to the list.
    void abortDialog() {
        WritingTestPage *page = openTest();
        QPointer<WritingTestPage> watch(page);
        QTextEdit *editor = page->taskEditor(0)->editor();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("The charts show"));
        // Escape inside the editor opens the abort dialog, not a submit.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Abort the test?",
                                             "This attempt is discarded and everything you have written is lost.",
                                             "Keep writing", "Abort test"}));
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        // "Keep writing" leaves the typed text untouched.
        QCOMPARE(editor->toPlainText(), QStringLiteral("The charts show"));
        // The abort button opens the same dialog; confirming destroys the test page and shows the
        // list.
        QTest::mouseClick(page->abortButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // 899 px stacks, 900 splits (5 : 5 with a figure, 4 : 6 without); the
    // switch keeps each task's text and the fold of its question card.
    void layoutSwitch() {
        // Resizing before the page is opened makes it start stacked at 899 px.
        host->resize(899, 700);
        WritingTestPage *page = openTest();
        WritingTaskEditor *one = page->taskEditor(0), *two = page->taskEditor(1);
        // The editor's width follows the host only after layout, hence QTRY.
        QTRY_COMPARE(one->width(), 899);
        QVERIFY(!one->isSplit());
        one->editor()->setPlainText(QStringLiteral("First task text"));
        // showTask animates, so the check waits for animations before reading the second editor.
        page->showTask(1);
        QVERIFY(waitForAnimations(host.get()));
        QVERIFY(!two->isSplit());
        two->editor()->setPlainText(QStringLiteral("Second task text"));
        QVERIFY(two->isExpanded());
        // Stacked, a click on the heading folds the question: the accessible name changes, the
        // statement hides and a preview shows.
        QTest::mouseClick(two->heading(), Qt::LeftButton);
        QVERIFY(!two->isExpanded());
        QCOMPARE(two->heading()->accessibleName(), QStringLiteral("Task 2, Show question"));
        QVERIFY(!two->findChild<QWidget *>("statement")->isVisible());
        QVERIFY(two->findChild<QWidget *>("questionPreview")->isVisible());
        // The stacked editor is at least 28 lines high.
        QVERIFY(two->editor()->height() >= two->editor()->fontMetrics().lineSpacing() * 28);

        // At 900 px the editors switch to split, and the question cannot fold there.
        host->resize(900, 700);
        QTRY_VERIFY(two->isSplit());
        QCOMPARE(two->width(), 900);
        // Split, the question is always open and cannot fold.
        QVERIFY(two->findChild<QWidget *>("statement")->isVisible());
        // A heading that cannot fold takes no focus.
        QCOMPARE(two->heading()->focusPolicy(), Qt::NoFocus);
        // The question card beside the answer, once laid out.
        const auto ratio = [](WritingTaskEditor *e) { return double(e->questionCard()->width()) / e->answerColumn()->width(); };
        QTRY_VERIFY2(ratio(two) > 0.6 && ratio(two) < 0.72, qPrintable(QString::number(ratio(two))));
        // Task 1 is laid out split only once it is shown, hence QTRY; both texts survive the
        // switch.
        page->showTask(0);
        QTRY_VERIFY(one->isSplit());
        QTRY_VERIFY2(ratio(one) > 0.9 && ratio(one) < 1.1, qPrintable(QString::number(ratio(one))));
        QCOMPARE(one->editor()->toPlainText(), QStringLiteral("First task text"));
        QCOMPARE(two->editor()->toPlainText(), QStringLiteral("Second task text"));

        // Back to stacked, each task keeps its own fold: Task 2 is still folded and Task 1
        // expanded.
        host->resize(899, 700);
        page->showTask(1);
        QTRY_VERIFY(!two->isSplit());
        QVERIFY(waitForAnimations(host.get()));
        QVERIFY(!two->isExpanded());
        QVERIFY(one->isExpanded());
        QCOMPARE(two->editor()->toPlainText(), QStringLiteral("Second task text"));
    }

    // The figure opens on its own page; the clock runs on meanwhile, and back
    // returns to the test.
    void figureViewer() {
        WritingTestPage *page = openTest();
        // The figure button is found by its object name within Task 1's editor.
        auto *figure = page->taskEditor(0)->findChild<QAbstractButton *>("taskFigure");
        QVERIFY(figure && figure->isVisible());
        // Tab-reason focus lets the Return key reach the button.
        figure->setFocus(Qt::TabFocusReason);
        QTest::keyClick(figure, Qt::Key_Return);
        // Enter presses the button as a click does, with its short press.
        QTRY_VERIFY(qobject_cast<WritingFigureViewer *>(host->topPage()));
        auto *viewer = qobject_cast<WritingFigureViewer *>(host->topPage());
        QCOMPARE(viewer->findChild<QLabel *>("figureTitle")->text(), QStringLiteral("Task 1 figure"));
        QCOMPARE(viewer->figure()->sizes().lineMaxWidth, 820.0);
        // The clock runs while the viewer is open: ten ticks take 60:00 to 59:50.
        ticks->tick(10);
        QCOMPARE(chip(page), QStringLiteral("59:50"));
        QTest::mouseClick(viewer->backButton(), Qt::LeftButton);
        QCOMPARE(host->topPage(), page);
        // Back on the test page, the session is still running.
        QVERIFY(page->session().running());
        // The second test's Task 1 has a line chart; its Task 2 no figure.
        QCOMPARE(WritingTestPage::buildFigureImage(writingTests()[1].tasks[1])->findChildren<QWidget *>().size(), 0);
    }

    // Pictures of the test page for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_writing_test_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1100, 720)); }
    // Runs once per row that Screenshots::addRows gives, each with its own window, scale and dark
    // setting, and skips when no directory is set.
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        // Waits for animations so each picture shows a settled frame, then grabs the whole host.
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("writing-" + name));
        };
        WritingTestPage *page = openTest(1);
        page->taskEditor(0)->editor()->setPlainText(
            QStringLiteral("The three pie charts compare how the world's money is spent with where its people "
                           "live and who uses its resources.\n\nOverall, food and housing take the largest shares "
                           "of spending."));
        // 3600 - 3320 leaves 280 s, 04:40, so the chip is drawn in the warm colour.
        ticks->tick(3320);
        save("task1");
        page->showTask(1);
        page->taskEditor(1)->editor()->setPlainText(QStringLiteral("word ").repeated(260));
        save("task2");
        // A folded picture is taken only when stacked, as a split card cannot fold.
        if (!page->taskEditor(1)->isSplit()) {
            page->taskEditor(1)->setExpanded(false);
            save("task2-folded");
        }
        page->showTask(0);
        // Opens the figure viewer for Task 1 and pops back to the test page after the picture.
        page->openFigure();
        save("figure-viewer");
        Navigator::pop(host.get());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        save("submit-dialog");
        // Escape dismisses the submit dialog, which must be gone before the second test is pushed.
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        WritingTestPage *second = openTest(2);
        save("test2-task1");
        Q_UNUSED(second);
        // Puts back the default theme after the screenshot font, scale and dark settings.
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestWritingTestPage)
#include "tst_mocktest_writing_test_page.moc"
