/*
 * Drives the reading test page end to end in a window of its own: the clock and time-up, the
 * submit and abort dialogs, the tab badges, the one-pane and split layouts, and keyboard-only use.
 * Each test starts from init, which builds a fresh app fixture, a hand-driven clock and an overlay
 * host. openTest pushes a plain "list" label under the paper, so leaving the paper shows that
 * label again. The helpers read state back from the host's top page and top layer, from gap fields
 * looked up by question number, and from the format ranges of a paragraph.
 */
#include "core/mocktest/reading/passage_marks.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "core/mocktest/reading/reading_review.h"
#include "core/mocktest/reading/reading_sitting.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/test_main.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/question_group_list.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_split_view.h"
#include "ui/mocktest/reading/reading_test_page.h"
#include "ui/mocktest/verdict_chip.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/segmented_button.h"
#include "ui/shared/selectable_text.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

class TstMocktestReadingTestPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Advances the paper's clock only when a test calls tick, one second per unit: tick(2) from
    // 60:00 shows 59:58.
    std::unique_ptr<ManualTicks> ticks;
    // Holds the page stack and the overlay layers (dialogs, snackbar) that every helper reads
    // back.
    std::unique_ptr<RootOverlayHost> host;
    // The shared paper for most tests, with 17 questions over three passages.
    const ReadingTest fixture = MockFixtures::readingTest();

    // The list the paper was started from, and the paper over it.
    ReadingTestPage *openTest(const ReadingTest &test) {
        // The label's object name lets a test tell that the paper has gone and the list is back on
        // top.
        auto *list = new QLabel(QStringLiteral("list"));
        list->setObjectName(QStringLiteral("list"));
        Navigator::push(host.get(), list);
        auto *page = new ReadingTestPage(std::make_shared<const ReadingTest>(test));
        Navigator::push(host.get(), page);
        // Returns only once the push animations have settled, so sizes and visibility can be
        // checked right away.
        waitForAnimations(host.get());
        return page;
    }
    // Null when the top layer is not a ConfirmDialog, so QVERIFY(!dialog()) means no dialog is
    // open.
    ConfirmDialog *dialog() const { return qobject_cast<ConfirmDialog *>(host->topLayer()); }
    // Lists the dialog's labels in findChildren order, then the cancel text, then the confirm
    // text, which is the order the tests compare against.
    QStringList dialogTexts() const {
        QStringList texts;
        for (QLabel *label : dialog()->findChildren<QLabel *>())
            texts << label->text();
        return texts << dialog()->cancelButton()->text() << dialog()->confirmButton()->text();
    }
    static QString chip(ReadingTestPage *page) {
        // Drops the ten-character "Time left " prefix of the accessible name, so "Time left 59:58"
        // gives "59:58".
        return page->clockChip()->accessibleName().mid(QStringLiteral("Time left ").size());
    }
    // Null unless the top page is the result page, so it doubles as a check that the results have
    // opened.
    ReadingResultPage *results() const { return qobject_cast<ReadingResultPage *>(host->topPage()); }
    // The field gets focus first so the key clicks go into its line edit, as real typing would.
    static void type(GapField *gap, const QString &text) {
        gap->edit()->setFocus();
        QTest::keyClicks(gap->edit(), text);
    }
    // Searches only the question view of the given passage index and returns null if no block
    // there holds that question number.
    static GapField *gap(ReadingTestPage *page, int passage, int number) {
        for (QuestionBlockView *view : page->questionsView(passage)->blockViews())
            if (GapField *field = view->gapField(number))
                return field;
        return nullptr;
    }
    // Selects [start, end) of a paragraph as a drag would and picks a colour on the bar.
    static void highlight(ReadingPassageView *view, int paragraph, int start, int end, Highlighter h) {
        // Mouse focus stands in for a real drag; the bar must be up before its swatch can be
        // clicked.
        SelectableText *text = view->paragraphText(paragraph);
        text->setFocus(Qt::MouseFocusReason);
        text->setSelection(start, end);
        QVERIFY(view->highlighterBar()->isVisible());
        QTest::mouseClick(view->highlighterBar()->findChild<QAbstractButton *>("swatch" + highlighterLabel(h)),
                          Qt::LeftButton);
    }
    // Returns the background of the first format range that covers position at, and an invalid
    // QColor when nothing covers it.
    static QColor background(SelectableText *text, int at) {
        for (const QTextLayout::FormatRange &r : text->block().formats)
            if (r.start <= at && at < r.start + r.length)
                return r.format.background().color();
        return {};
    }

private slots:
    void init() {
        // Each test gets new objects, so no clock, answers or layout carry over from one test to
        // the next.
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(1000, 700));
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // Torn down in reverse order of creation, so the pages inside the host go before the clock
        // and the fixture they were built over.
        host.reset();
        ticks.reset();
        fx.reset();
    }

    // A practice paper: 20:00 and no tabs. The full paper: 60:00, three tabs;
    // the accent at 05:00, warm from 04:59; at 00:00 the snackbar says so and
    // the results take the page's place without asking, blanks and all.
    void clockAndTimeUp() {
        // The practice paper sits on the list like any other, and the two pops below clear both
        // before the full paper is opened.
        ReadingTestPage *practice = openTest(readingPracticePapers().front());
        QCOMPARE(chip(practice), QStringLiteral("20:00"));
        QVERIFY(!practice->tabBar()->isVisible());
        QCOMPARE(practice->title(), QStringLiteral("Passage 1"));
        // 14 here is the practice paper's question count.
        QCOMPARE(practice->subtitle(), QStringLiteral("0 / 14 answered"));
        Navigator::pop(host.get());
        Navigator::pop(host.get());

        ReadingTestPage *page = openTest(readingMockTests().front());
        QCOMPARE(chip(page), QStringLiteral("60:00"));
        QCOMPARE(page->tabBar()->count(), 3);
        QVERIFY(page->tabBar()->isVisible());
        // 3600 − 3300 = 300 seconds left, which shows as 05:00 and is still the accent colour.
        ticks->tick(3300);
        QCOMPARE(chip(page), QStringLiteral("05:00"));
        QCOMPARE(page->clockColor(), MockTestColors::accent());
        // One more second gives 299 = 04:59, the first warm value.
        ticks->tick();
        QCOMPARE(chip(page), QStringLiteral("04:59"));
        QCOMPARE(page->clockColor(), MockTestColors::warm());
        // 299 more seconds reach zero: no dialog asks, and the results open at once with nothing
        // answered.
        ticks->tick(299);
        QVERIFY(!dialog());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("Time's up — submitting your answers."));
        QVERIFY(results());
        QCOMPARE(results()->review().score().correct(), 0);
        // Depth 3 with the list still there, so the results replaced the paper rather than
        // stacking on top of it.
        QCOMPARE(host->depth(), 3);
    }

    // The three confirmation texts; "Keep reading" leaves the clock running;
    // the confirmed submit opens the results in the page's place.
    void submitTexts() {
        ReadingTestPage *page = openTest(fixture);
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(dialogTexts(),
                 (QStringList{"Submit your test?",
                              "17 of 17 questions are still blank, and there is no penalty for a wrong guess.",
                              "You cannot return to the paper afterwards.", "Keep working", "Submit"}));
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        // The cancelled dialog did not stop the clock: two ticks move 60:00 to 59:58.
        ticks->tick(2);
        QCOMPARE(chip(page), QStringLiteral("59:58"));

        // The answers are written into the sitting directly, and the next dialog reports the new
        // count.
        page->sitting().answers() = MockFixtures::rightAnswers(fixture.answerKey, fixture.blocks());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(dialogTexts()[1], QStringLiteral("All 17 questions are answered."));
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        // Clearing question 4 leaves 1 of 17 blank, and the confirmed submit then scores 16 of 17.
        page->sitting().answers().setAnswer(4, QString());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(dialogTexts()[1],
                 QStringLiteral("1 of 17 questions are still blank, and there is no penalty for a wrong guess."));
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(results());
        QCOMPARE(results()->review().score().correct(), 16);
        QCOMPARE(host->depth(), 3);
    }

    // Time runs out with the abort dialog open: the dialog closes first and
    // the results open once; a page already left does nothing at time-up.
    void timeUpWithADialogOpen() {
        ReadingTestPage *page = openTest(fixture);
        // 3599 seconds leave one second, so the next tick hits zero while the abort dialog is
        // open.
        ticks->tick(3599);
        QTest::keyClick(page, Qt::Key_Escape);
        QPointer<ConfirmDialog> open = dialog();
        QVERIFY(open);
        QCOMPARE(dialogTexts(), (QStringList{"Abort the test?", "This attempt is discarded and your answers are lost.",
                                             "Keep reading", "Abort test"}));
        ticks->tick();
        // The dialog is only closing when the results are already on top, so time-up does not wait
        // for it to go.
        QVERIFY(open->isClosing());
        QVERIFY(results());
        QCOMPARE(host->depth(), 3);

        // Pops the results, which brings the list back before the second paper is opened.
        Navigator::pop(host.get());
        ReadingTestPage *second = openTest(fixture);
        QPointer<ReadingTestPage> watch(second);
        QTest::keyClick(second, Qt::Key_Escape);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        // Confirming the abort destroys the page, and the guarded pointer going null shows it.
        QTRY_VERIFY(watch.isNull());
        const int depth = host->depth();
        // A full hour of ticks after the page has gone changes neither the depth nor the top page.
        ticks->tick(3600);
        QCOMPARE(host->depth(), depth);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // Badges: hidden with no answers, orange while some are blank, green when
    // all are; a multi-select number counts once the group has its picks.
    void tabBadges() {
        ReadingTestPage *page = openTest(fixture);
        // Badge index 1 is empty before anything has been answered.
        QCOMPARE(page->tabBar()->badgeText(1), QString());
        page->showPassage(1);
        QCOMPARE(page->title(), QStringLiteral("Passage 2"));
        page->showPane(1);
        const QString group = std::get<MultiSelectBlock>(fixture.passages[1].groups[1].blocks[0]).groupKey();
        // Gives the group one pick of its two, so by this test's own summary it does not count
        // yet.
        page->sitting().answers().toggleMulti(group, QStringLiteral("A"), 2);
        // The sitting was changed behind the view's back, so the block view is refreshed by hand.
        page->questionsView(1)->blockViews()[1]->refresh();
        type(gap(page, 2, 13), QStringLiteral("sheep"));
        QCOMPARE(page->tabBar()->badgeText(1), QStringLiteral("1"));
        QCOMPARE(page->tabBar()->badgeColor(1), MockTestColors::incomplete());
        QCOMPARE(page->subtitle(), QStringLiteral("1 / 7 answered"));
        // These answers go straight into the sitting, and the keystroke below is what the badge is
        // read after.
        for (int n : {14, 15, 16, 17})
            page->sitting().answers().setAnswer(n, QStringLiteral("x"));
        type(gap(page, 2, 13), QStringLiteral("s"));
        // Questions 13 to 17 are now all answered, so the badge reads 5 and turns green.
        QCOMPARE(page->tabBar()->badgeText(2), QStringLiteral("5"));
        QCOMPARE(page->tabBar()->badgeColor(2), MockTestColors::right());
    }

    // 839 px is one pane, 840 the split. Dragging stops at 20 % and 80 %;
    // hiding the questions gives the passage the whole width and showing them
    // restores the ratio. Typed answers, highlights and scroll positions stay
    // through passage, pane and layout switches.
    void layoutsKeepEverything() {
        // 839 px is one below the split threshold, so the page starts with one pane and the pane
        // toggle.
        host->resize(839, 700);
        ReadingTestPage *page = openTest(fixture);
        QVERIFY(!page->isSplit());
        QVERIFY(page->paneToggle()->isVisible());
        ReadingPassageView *one = page->passageView(0);
        QVERIFY(one->isVisible());
        highlight(one, 1, 6, 14, Highlighter::yellow);
        // Position 6 is the first character of the [6, 14) mark, so it must carry the yellow
        // background.
        QCOMPARE(background(one->paragraphText(1), 6).rgb(), QColor::fromRgba(0xFFFFD54F).rgb());
        QCOMPARE(background(one->paragraphText(1), 6).alpha(), 82);
        // Picking a colour clears the selection, and with it the bar.
        QVERIFY(!one->highlighterBar()->isVisible());
        QVERIFY(!one->paragraphText(1)->hasSelection());

        page->showPane(1);
        QVERIFY(!one->isVisible());
        QVERIFY(page->questionsView(0)->isVisible());
        page->showPassage(2);
        type(gap(page, 2, 14), QStringLiteral("string"));
        // The stored value, not 60, is the reference, since the scroll bar may clamp what it is
        // given.
        page->questionsView(2)->verticalScrollBar()->setValue(60);
        const int questionsScroll = page->questionsView(2)->verticalScrollBar()->value();

        host->resize(840, 700);
        QTRY_VERIFY(page->isSplit());
        ReadingSplitView *split = page->splitView();
        QVERIFY(split->isVisible());
        QVERIFY(page->passageView(2)->isVisible() && page->questionsView(2)->isVisible());
        QCOMPARE(gap(page, 2, 14)->text(), QStringLiteral("string"));
        QCOMPARE(page->questionsView(2)->verticalScrollBar()->value(), questionsScroll);
        // The handle's width is not shared between the panes, and at the default ratio the passage
        // gets half of the rest.
        const int available = 840 - ReadingSplitView::handleWidth;
        QCOMPARE(page->passageView(2)->width(), available / 2);

        // Drag far left, then far right.
        QWidget *handle = split->handle();
        const QPoint mid(15, handle->height() / 4);
        QTest::mousePress(handle, Qt::LeftButton, {}, mid);
        // 700 px to the left is far past 20 %, so the ratio clamps to exactly 0.2.
        QTest::mouseMove(handle, mid - QPoint(700, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid - QPoint(700, 0));
        QCOMPARE(page->sitting().splitRatio(), 0.2);
        QCOMPARE(page->passageView(2)->width(), int(std::lround(0.2 * available)));
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(handle->mapToGlobal(mid)));
        // 2000 px to the right clamps at 0.8 in the same way.
        QTest::mouseMove(handle, mid + QPoint(2000, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid + QPoint(2000, 0));
        QCOMPARE(page->sitting().splitRatio(), 0.8);
        QTest::mousePress(handle, Qt::LeftButton, {}, mid);
        // 81 px is close to a tenth of the available width, so 0.8 drops to about 0.7; the check
        // allows a small band around 0.7.
        QTest::mouseMove(handle, mid - QPoint(81, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid - QPoint(81, 0));
        const double ratio = page->sitting().splitRatio();
        QVERIFY(ratio > 0.69 && ratio < 0.71);

        // Hide and show.
        QCOMPARE(split->toggleButton()->toolTip(), QStringLiteral("Hide questions"));
        QTest::mouseClick(split->toggleButton(), Qt::LeftButton);
        QCOMPARE(split->toggleButton()->toolTip(), QStringLiteral("Show questions"));
        QVERIFY(!page->questionsView(2)->isVisible());
        // With the questions hidden, the passage takes all of the available width.
        QCOMPARE(page->passageView(2)->width(), available);
        // A drag while the questions are hidden leaves the stored ratio as it was.
        QTest::mousePress(handle, Qt::LeftButton, {}, mid);
        QTest::mouseMove(handle, mid - QPoint(200, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid - QPoint(200, 0));
        QCOMPARE(page->sitting().splitRatio(), ratio);
        QTest::mouseClick(split->toggleButton(), Qt::LeftButton);
        // Showing the questions again restores the ratio kept from before.
        QCOMPARE(page->passageView(2)->width(), int(std::lround(ratio * available)));
        QVERIFY(page->questionsView(2)->isVisible());

        // Back to passage 1 and across 840 again: the highlight and the pane are there.
        page->showPassage(0);
        // Position 10 lies inside the [6, 14) mark made on passage 1 at the start.
        QCOMPARE(background(page->passageView(0)->paragraphText(1), 10).rgb(), QColor::fromRgba(0xFFFFD54F).rgb());
        host->resize(839, 700);
        QTRY_VERIFY(!page->isSplit());
        // The narrow layout comes back on the questions pane, the last pane chosen before the
        // split.
        QCOMPARE(page->paneToggle()->selected(), 1);
        QVERIFY(page->questionsView(0)->isVisible());
        page->showPane(0);
        // Marks are keyed by passage number starting at 1 and by paragraph index starting at 0, so
        // passage index 0, paragraph 1 is of(1, 1).
        QCOMPARE(page->sitting().marks().of(1, 1), (MarkList{{6, 14, Highlighter::yellow}}));
        QCOMPARE(background(page->passageView(0)->paragraphText(1), 10).rgb(), QColor::fromRgba(0xFFFFD54F).rgb());
        page->showPassage(2);
        page->showPane(1);
        QCOMPARE(gap(page, 2, 14)->text(), QStringLiteral("string"));
        QCOMPARE(page->sitting().answers().answerFor(14), QStringLiteral("string"));
    }

    // The keyboard alone: Tab reaches a paragraph, Shift+Ctrl+Right selects a
    // word, the context menu colours it; Tab reaches the pane toggle, the
    // answers and the tabs; Escape leaves through the abort dialog.
    void keyboardOnly() {
        host->resize(839, 700);
        ReadingTestPage *page = openTest(fixture);
        QSet<QWidget *> reached;
        // Tab is pressed 80 times from wherever the focus is, and each widget reached along the
        // way is recorded.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(page->submitButton()));
        QVERIFY(reached.contains(page->abortButton()));
        QVERIFY(reached.contains(page->paneToggle()->segments()[1]));
        QVERIFY(std::any_of(reached.begin(), reached.end(), [page](QWidget *w) {
            return w && (w == page->tabBar() || page->tabBar()->isAncestorOf(w));
        }));
        SelectableText *text = page->passageView(0)->paragraphText(0);
        QVERIFY(reached.contains(text));

        text->setFocus(Qt::TabFocusReason);
        // Two word steps with Shift select the first two words and the space after them, seven
        // characters.
        QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(text->selectedText(), QStringLiteral("In the "));
        QVERIFY(page->passageView(0)->highlighterBar()->isVisible());
        // Shift+F10 opens the menu; its Highlight > Green colours the selection,
        // picked once the menu is up and has the focus (closed before, the
        // focus it gets late goes nowhere).
        QTimer menuUp;
        // Polls every 10 ms for the popup, because the menu opens only inside the Shift+F10 key
        // press below.
        menuUp.setInterval(10);
        connect(&menuUp, &QTimer::timeout, this, [&menuUp] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Waits until the menu's own window has the focus, since an action picked before then
            // leaves the focus with nowhere to go.
            if (!menu || !menu->windowHandle() || QGuiApplication::focusWindow() != menu->windowHandle())
                return;
            menuUp.stop();
            QMenu *sub = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == QStringLiteral("Highlight"))
                    sub = a->menu();
            QVERIFY(sub && sub->isEnabled());
            QStringList labels;
            for (QAction *a : sub->actions())
                labels << a->text();
            QCOMPARE(labels, (QStringList{"Clear highlight", "Yellow", "Green", "Blue", "Red"}));
            // Index 2 is "Green" in the list just checked.
            sub->actions()[2]->trigger();
            menu->close();
        });
        menuUp.start();
        QTest::keyClick(text, Qt::Key_F10, Qt::ShiftModifier);
        // A stopped timer shows the callback ran and made its checks.
        QVERIFY(!menuUp.isActive());
        // The [0, 7) mark matches the seven selected characters "In the ".
        QCOMPARE(page->sitting().marks().of(1, 0), (MarkList{{0, 7, Highlighter::green}}));
        QVERIFY(!page->passageView(0)->highlighterBar()->isVisible());
        // The focus comes back once the popup has closed, which may take an event turn.
        QTRY_VERIFY(text->hasFocus());

        QPointer<ReadingTestPage> watch(page);
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(dialog());
        // Escape in the dialog keeps the paper, and the session is still running afterwards.
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QVERIFY(page->session().running());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Escape);
        QVERIFY(dialog());
        // Return keeps the paper; Tab reaches "Abort test".
        QCOMPARE(QApplication::focusWidget(), dialog()->cancelButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // Pictures of the test page for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_reading_test_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1100, 720)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Without the directory the test is skipped rather than failing.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        // Each picture is taken only after the animations have settled.
        const auto save = [&](const QString &name) {
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("reading-" + name));
        };
        const ReadingTest &paper = readingMockTests().front();
        ReadingTestPage *page = openTest(paper);
        ReadingPassageView *view = page->passageView(0);
        highlight(view, 0, 0, 40, Highlighter::yellow);
        highlight(view, 1, 10, 60, Highlighter::green);
        view->paragraphText(1)->setFocus(Qt::MouseFocusReason);
        view->paragraphText(1)->setSelection(80, 130);
        // 3600 − 3320 = 280 seconds, so the clock shows 04:40 in the warm colour.
        ticks->tick(3320);
        save("test");
        page->showPane(1);
        page->showPassage(1);
        save("test-passage2");
        // The toggle button exists only in the split layout, so a narrow window skips that
        // picture.
        if (page->isSplit()) {
            QTest::mouseClick(page->splitView()->toggleButton(), Qt::LeftButton);
            save("test-questions-hidden");
            QTest::mouseClick(page->splitView()->toggleButton(), Qt::LeftButton);
        }
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        save("submit-dialog");
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        // Resizes to the other side of the 840 px threshold: 800×600 for a wide window, 1100×720
        // for a narrow one.
        host->resize(shot->window.width() >= 840 ? QSize(800, 600) : QSize(1100, 720));
        page->showPane(0);
        save("test-other-layout");
        // Puts the default theme back after the scaled or dark theme used for the pictures.
        AppTheme::instance().apply(ThemeSettings{});
    }
};

// Builds the test's main function for this class; the moc include below provides its meta-object
// code.
QUILLET_TEST_MAIN(TstMocktestReadingTestPage)
#include "tst_mocktest_reading_test_page.moc"
