/*
 * Drives the listening pages in a shown window. Each test gets a fresh app fixture, a manually
 * ticked clock, a scripted audio backend and a root overlay host, built in init. Tests push the
 * list page and a listening test page onto the host. The recording is then steered through the
 * scripted backend: playing, buffering, completion, failure and failed loads. The checks read the
 * page's clock chip, banners, dialogs, tab badges, focus order and navigation, plus the result
 * page's figures and marks. The clock advances only through ticks, so every time shown follows
 * from the count of tick calls.
 */
#include "core/audio/audio_failure.h"
#include "core/mocktest/listening/listening_result.h"
#include "core/mocktest/listening/listening_sitting.h"
#include "core/mocktest/listening/listening_test_service.h"
#include "core/mocktest/listening/listening_tests.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/test_main.h"
#include "support/timed_page_driver.h"
#include "support/screenshots.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/listening/listening_test_list_page.h"
#include "ui/mocktest/listening/listening_result_page.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/mocktest/option_tile.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/rule.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/stat.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/bottom_tab_bar.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/mock_test_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class TstMocktestListeningTestPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // The page clock moves one second per tick call, so times are exact and independent of wall
    // time.
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;
    // Installed anew in each init and not owned here. Its failing list, commands and reports
    // script the recording.
    ScriptedAudioBackend *audio = nullptr;
    // Kept as a member so a test can open a second page on the same paper.
    ListeningTest paper;

    // The default audio address. Tests add it to the backend's failing list to make its loads
    // fail.
    static constexpr auto kUrl = "http://127.0.0.1:1/Listening/fixture.mp3";

    // The list the paper was started from, and the paper over it.
    ListeningTestPage *openTest(const QString &audioAt = QString::fromLatin1(kUrl)) {
        paper = MockFixtures::listeningTest(audioAt);
        // The list goes underneath first, so back and abort from the paper land on the page named
        // "list".
        TimedPageDriver::pushList(host.get());
        auto *page = new ListeningTestPage(paper);
        Navigator::push(host.get(), page);
        return page;
    }
    // Opened, loaded and playing.
    ListeningTestPage *openPlaying() {
        ListeningTestPage *page = openTest();
        // QTRY_VERIFY returns on failure, which does not compile in a function returning a
        // pointer, so it runs inside a void lambda.
        [&] { QTRY_VERIFY(audio->enginePlaying); }();
        return page;
    }
    ConfirmDialog *dialog() const { return TimedPageDriver::dialog(host.get()); }
    QStringList dialogTexts() const { return TimedPageDriver::dialogTexts(host.get()); }
    static QString chip(ListeningTestPage *page) { return TimedPageDriver::clockText(page); }
    // Looks only inside the loading screen, where the retry, back, cancel and without-audio
    // buttons live.
    static QAbstractButton *button(ListeningTestPage *page, const char *name) {
        return page->loadingScreen()->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    static QString loadingText(ListeningTestPage *page, const char *name) {
        // Dereferences the found label directly, so the named label must exist.
        return page->loadingScreen()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    // Null while any other page is on top, which lets QTRY_VERIFY(results()) wait for the switch.
    ListeningResultPage *results() const { return qobject_cast<ListeningResultPage *>(host->topPage()); }
    static QStringList stats(ListeningResultPage *page) {
        QStringList out;
        // Each stat reads as value then caption, e.g. "31/40 Correct".
        for (Stat *s : page->header()->stats())
            out << s->value() + QLatin1Char(' ') + s->caption();
        return out;
    }
    static void type(GapField *gap, const QString &text) {
        // Focus first, so the typed keys take the same path as a user's typing.
        gap->edit()->setFocus();
        QTest::keyClicks(gap->edit(), text);
    }
    // Returns the gap from the first view that holds that number, or null when no view does.
    static GapField *gapIn(const QList<QuestionBlockView *> &views, int number) {
        for (QuestionBlockView *v : views)
            if (GapField *gap = v->gapField(number))
                return gap;
        return nullptr;
    }
    static QList<OptionTile *> tiles(QuestionBlockView *view) { return view->findChildren<OptionTile *>(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        // The backend is installed before any page exists, so pages built by the test talk to it.
        audio = installScriptedAudioPlayer();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(1000, 700));
        // The window must be active, or focus and key clicks would not reach the widgets.
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // Torn down in the reverse of the order init built things: host and its pages first, then
        // the clock, then the fixture.
        host.reset();
        ticks.reset();
        fx.reset();
    }

    // The loading screen streams the recording under the paper's title;
    // then the paper shows, the recording plays and the clock runs from
    // 40:00, holding while the stream buffers.
    void loadsThenRunsAndHoldsWhileBuffering() {
        ListeningTestPage *page = openTest();
        QVERIFY(page->loadingScreen()->isVisible());
        QVERIFY(!page->clockChip()->isVisible());
        QCOMPARE(loadingText(page, "loadingNote"),
                 QStringLiteral("Streaming the audio. The test begins the moment it starts playing."));
        QTRY_VERIFY(audio->enginePlaying);
        // The first command the backend received loads the default address.
        QCOMPARE(audio->commands.first(), QStringLiteral("load ") + kUrl);
        QCOMPARE(appAudioPlayer().source()->tag.title, QStringLiteral("Practice Listening"));
        QVERIFY(!page->loadingScreen()->isVisible());
        QCOMPARE(page->title(), QStringLiteral("Part 1"));
        // The mock paper's first part has 5 questions.
        QCOMPARE(page->subtitle(), QStringLiteral("0 / 5 answered"));
        QCOMPARE(chip(page), QStringLiteral("40:00"));
        QCOMPARE(page->clockIcon(), Icons::Headphones);
        QCOMPARE(page->bannerTexts(), QStringList());
        // One tick takes the chip from 40:00 to 39:59.
        ticks->tick();
        QCOMPARE(chip(page), QStringLiteral("39:59"));

        audio->report(ProcessingState::Buffering);
        QCOMPARE(page->bannerTexts(), QStringList{"Buffering — the recording will resume by itself."});
        // Thirty ticks while buffering leave the chip at 39:59, because the clock is held.
        ticks->tick(30);
        QCOMPARE(chip(page), QStringLiteral("39:59"));
        audio->report(ProcessingState::Ready);
        QCOMPARE(page->bannerTexts(), QStringList());
        ticks->tick();
        // After Ready the next tick counts again: 39:58.
        QCOMPARE(chip(page), QStringLiteral("39:58"));
        QCOMPARE(page->clockColor(), MockTestColors::accent());
    }

    // 2,400 counted seconds submit without asking, an open confirmation
    // closing first; a late tick and the late "Submit" do nothing, and back
    // from the results leads to the list.
    void timeUpSubmitsWithoutAsking() {
        ListeningTestPage *page = openPlaying();
        QPointer<ListeningTestPage> watch(page);
        // 2399 ticks leave one second: 00:01.
        ticks->tick(2399);
        QCOMPARE(chip(page), QStringLiteral("00:01"));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QPointer<ConfirmDialog> open = dialog();
        QVERIFY(open);
        QAbstractButton *confirm = open->confirmButton();
        // The 2400th tick submits even with the confirmation open. The dialog starts closing and a
        // snackbar says why.
        ticks->tick();
        QVERIFY(open->isClosing());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("Time's up — submitting your answers."));
        QTRY_VERIFY(results());
        QWidget *first = results();
        // Submitting stops the recording.
        QCOMPARE(audio->commands.last(), QStringLiteral("stop"));
        // The confirm button of the closed dialog is pressed late. It must not submit a second
        // time.
        confirm->click();
        ticks->tick(3);
        QTRY_VERIFY(!host->topLayer());
        // The paper page is deleted once results show.
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(host->topPage(), first);
        // Depth stays 3 and the top page is unchanged, so no second results page was pushed.
        QCOMPARE(host->depth(), 3);
        // Nothing was typed, so the score is 0 of the mock paper's 18 questions.
        QCOMPARE(stats(results()), (QStringList{"0/18 Correct", "2.5 Estimated band", "0% Accuracy"}));
        // Escape from the results goes straight to the list, since the paper page is gone.
        QTest::keyClick(host->topPage(), Qt::Key_Escape);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // The confirmation counts the blanks and says the recording still plays;
    // declining goes on with the clock; a confirmed submit grades what was
    // typed and picked, and a second press does nothing.
    void submitAsksFirst() {
        ListeningTestPage *page = openPlaying();
        // Typed with a trailing space. The 1/18 result below shows it is still graded right.
        type(page->blockViews(0)[1]->gapField(1), QStringLiteral("Kowalski "));
        QCOMPARE(page->subtitle(), QStringLiteral("1 / 5 answered"));
        QAbstractButton *submit = qobject_cast<QAbstractButton *>(page->submitButton());
        submit->click();
        // 18 questions with one answered leaves 17 blank. The recording sentence appears because
        // audio plays.
        QCOMPARE(dialogTexts(), (QStringList{"Submit your test?",
                                             "17 of 18 questions are still blank. The recording is still playing.",
                                             "You cannot return to the paper afterwards.", "Keep working", "Submit"}));
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        // Declining leaves the clock running: two ticks give 39:58.
        ticks->tick(2);
        QCOMPARE(chip(page), QStringLiteral("39:58"));
        submit->click();
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        // A press after confirming opens nothing and submits nothing more; only one stop is sent.
        submit->click();
        QTRY_VERIFY(results());
        QCOMPARE(host->depth(), 3);
        QCOMPARE(results()->result().correctText(), QStringLiteral("1/18"));
        QCOMPARE(audio->commands.count(QStringLiteral("stop")), 1);
    }

    // Completion shows "Recording finished" once, with the time left; the
    // clock turns warm. "Keep checking" goes on, and so does a Return typed
    // in a gap as the audio ends; "Submit now" submits.
    void recordingFinished_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("keep checking") << "keep";
        QTest::newRow("Return from a gap") << "return";
        QTest::newRow("submit now") << "submit";
    }
    void recordingFinished() {
        QFETCH(QString, answer);
        ListeningTestPage *page = openPlaying();
        GapField *gap = page->blockViews(0)[1]->gapField(1);
        type(gap, QStringLiteral("Kowalski"));
        // 1935 ticks leave 2400 - 1935 = 465 seconds, which is the 07:45 in the dialog.
        ticks->tick(1935);
        audio->finishClip();
        QVERIFY(dialog());
        QCOMPARE(dialogTexts(), (QStringList{"Recording finished",
                                             "The audio has ended. You have 07:45 left to check your answers — the "
                                             "paper submits itself when the clock runs out.",
                                             "Keep checking", "Submit now"}));
        QCOMPARE(page->bannerTexts(),
                 QStringList{"Recording finished. Check your answers before the clock runs out."});
        // Completion turns the clock warm and swaps its icon.
        QCOMPARE(page->clockColor(), MockTestColors::warm());
        QCOMPARE(page->clockIcon(), Icons::StopCircle);
        // Cancel is the default button, so a Return goes to "Keep checking" and does not submit.
        QCOMPARE(dialog()->defaultButton(), dialog()->cancelButton());
        QPointer<ConfirmDialog> first = dialog();
        // The player says it again: no second dialog.
        audio->report(ProcessingState::Completed);
        QTest::qWait(20);
        QCOMPARE(dialog(), first.data());
        if (answer == "submit") {
            QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
            QTRY_VERIFY(results());
            return;
        }
        if (answer == "return")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        QVERIFY(page->session().running());
        // The typed answer survives the dialog.
        QCOMPARE(gap->edit()->text(), QStringLiteral("Kowalski"));
        ticks->tick();
        // 07:45 less one tick is 07:44.
        QCOMPARE(chip(page), QStringLiteral("07:44"));
        // A further completion after dismissal opens no dialog.
        audio->finishClip();
        QTest::qWait(20);
        QVERIFY(!host->topLayer());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        // With the recording done, the confirmation no longer says it is playing.
        QCOMPARE(dialogTexts()[1], QStringLiteral("17 of 18 questions are still blank."));
    }

    // A failed load shows the failure screen, logged with the address; "Try
    // again" loads again; "Sit the paper without audio" runs on the clock
    // alone and never says the recording plays; "Back" closes at once.
    void failureRoad_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("try again") << "retry";
        QTest::newRow("without audio") << "without";
        QTest::newRow("back") << "back";
    }
    void failureRoad() {
        QFETCH(QString, way);
        LogCapture log;
        // Loads of the default address fail until this list is cleared.
        audio->failing << QString::fromLatin1(kUrl);
        ListeningTestPage *page = openTest();
        QPointer<ListeningTestPage> watch(page);
        QTRY_VERIFY(button(page, "retryButton")->isVisible());
        QCOMPARE(loadingText(page, "loadError"),
                 QStringLiteral("Could not reach the recording. Check your connection and try again."));
        // The failure is logged as a warning with the address and the backend's reason.
        QVERIFY(log.contains(LogCapture::yellow(QStringLiteral("Listening audio failed to load (") + kUrl +
                                                QStringLiteral("): Cannot load"))));
        QVERIFY(!page->clockChip()->isVisible());
        // Ticks on the failure screen do not count: the without-audio road still starts at 40:00.
        ticks->tick(3);
        if (way == "back") {
            // Back closes the page at once, with no dialog, and returns to the list.
            QTest::mouseClick(button(page, "backButton"), Qt::LeftButton);
            QVERIFY(!host->topLayer());
            QTRY_VERIFY(watch.isNull());
            QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
            return;
        }
        if (way == "retry") {
            // Cleared before retrying so the second load succeeds.
            audio->failing.clear();
            QTest::mouseClick(button(page, "retryButton"), Qt::LeftButton);
            // The busy indicator shows while the retry loads.
            QVERIFY(page->loadingScreen()->findChild<QWidget *>(QStringLiteral("busy"))->isVisible());
            QTRY_VERIFY(audio->enginePlaying);
            // Two load commands: the failed one and the retry.
            QCOMPARE(audio->commands.filter(QStringLiteral("load ")).size(), 2);
            QCOMPARE(page->bannerTexts(), QStringList());
            return;
        }
        QTest::mouseClick(button(page, "withoutAudioButton"), Qt::LeftButton);
        QVERIFY(page->clockChip()->isVisible());
        QCOMPARE(page->bannerTexts(), QStringList{"No recording — the paper is running on a timer only."});
        QCOMPARE(chip(page), QStringLiteral("40:00"));
        ticks->tick();
        QCOMPARE(chip(page), QStringLiteral("39:59"));
        // Without audio the backend never receives play.
        QVERIFY(!audio->commands.contains(QStringLiteral("play")));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        // All 18 blank, and no recording sentence.
        QCOMPARE(dialogTexts()[1], QStringLiteral("18 of 18 questions are still blank."));
    }

    // Playback that breaks off after the paper showed is said (with the
    // reason when the computer's sound system went away) and logged: the
    // paper goes on without the recording, on the clock.
    void playbackFailureShowsNoRecording_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<AudioFailure>("kind");
        QTest::addColumn<QString>("banner");
        QTest::newRow("stream broke off") << "Connection reset" << AudioFailure::Other
                                          << "No recording — the paper is running on a timer only.";
        QTest::newRow("sound system went away")
            << SoundSystemText::lost() << AudioFailure::SoundSystem
            << "The recording stopped because the computer's sound system went away — the paper is running on a "
               "timer only.";
    }
    void playbackFailureShowsNoRecording() {
        QFETCH(QString, failure);
        QFETCH(AudioFailure, kind);
        QFETCH(QString, banner);
        LogCapture log;
        ListeningTestPage *page = openPlaying();
        // 60 ticks take the clock to 39:00 before playback breaks.
        ticks->tick(60);
        // The failure arrives after the paper showed, so the page shows a banner rather than the
        // failure screen.
        audio->fail(failure, kind);
        QTRY_COMPARE(page->bannerTexts(), QStringList{banner});
        // Playback failures are logged with the same "failed to load" prefix as load failures.
        QVERIFY(log.contains(
            LogCapture::yellow(QStringLiteral("Listening audio failed to load (") + kUrl + QStringLiteral("): ") + failure)));
        ticks->tick();
        // The clock keeps running after the failure: 39:00 less one tick is 38:59.
        QCOMPARE(chip(page), QStringLiteral("38:59"));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(dialogTexts()[1], QStringLiteral("18 of 18 questions are still blank."));
    }

    // Escape asks before aborting; "Keep going" leaves the paper and its
    // clock running; "Abort test" stops the recording and returns to the list.
    void abortAndKeepGoing() {
        ListeningTestPage *page = openPlaying();
        QPointer<ListeningTestPage> watch(page);
        // Escape opens the abort confirmation, not an immediate close.
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(dialogTexts(), (QStringList{"Abort the test?",
                                             "The recording cannot be paused or restarted. If you abort now, this "
                                             "attempt is discarded and your answers are lost.",
                                             "Keep going", "Abort test"}));
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        ticks->tick();
        QCOMPARE(chip(page), QStringLiteral("39:59"));
        // Declining keeps both the clock and the recording going.
        QVERIFY(audio->enginePlaying);
        // The abort button opens the same confirmation that Escape did.
        QTest::mouseClick(page->abortButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        QVERIFY(!audio->enginePlaying);
        // Aborting stops the recording and leaves the shared player idle.
        QCOMPARE(appAudioPlayer().state(), (PlayerState{false, ProcessingState::Idle}));
    }

    // "Cancel" while the recording loads closes the page at once and ends
    // the load; the closed page, deleted later, leaves the recording of a
    // paper started again at once playing.
    void cancelWhileLoading() {
        LogCapture log;
        ListeningTestPage *page = openTest();
        QPointer<ListeningTestPage> watch(page);
        // Cancel on the loading screen needs no confirmation.
        QTest::mouseClick(button(page, "cancelButton"), Qt::LeftButton);
        QCOMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        // The page has left the stack but is not yet deleted.
        QVERIFY(!watch.isNull());
        // A new page for the same paper starts before the old one is deleted.
        auto *again = new ListeningTestPage(paper);
        Navigator::push(host.get(), again);
        // The old page's deletion must not stop or fail the new page's recording.
        QTRY_VERIFY(watch.isNull());
        QTRY_VERIFY(audio->enginePlaying);
        QVERIFY(again->clockChip()->isVisible());
        // The cancelled load logs no failure.
        QVERIFY(log.lines().filter(QStringLiteral("Listening audio failed")).isEmpty());
        QTest::mouseClick(again->abortButton(), Qt::LeftButton);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        QVERIFY(!audio->enginePlaying);
        QCOMPARE(appAudioPlayer().state(), (PlayerState{false, ProcessingState::Idle}));
    }

    // Part tabs keep what was typed; a badge counts the answered questions
    // and turns green exactly when the choose-two question has both picks.
    void tabsAndBadges() {
        ListeningTestPage *page = openPlaying();
        type(page->blockViews(0)[1]->gapField(1), QStringLiteral("Maria"));
        // One typed gap gives a badge of 1 in the incomplete color.
        QCOMPARE(page->tabBar()->badgeText(0), QStringLiteral("1"));
        QCOMPARE(page->tabBar()->badgeColor(0), MockTestColors::incomplete());
        // An untouched part shows no badge.
        QCOMPARE(page->tabBar()->badgeText(1), QString());
        QTest::mouseClick(page->tabBar()->item(1), Qt::LeftButton);
        QCOMPARE(page->title(), QStringLiteral("Part 2"));
        const QList<QuestionBlockView *> views = page->blockViews(1);
        QTest::mouseClick(tiles(views[0])[0], Qt::LeftButton);
        QTest::mouseClick(tiles(views[1])[2], Qt::LeftButton);
        // The third view of the second part is the choose-two block. Its first pick makes 3 of 4.
        QTest::mouseClick(tiles(views[2])[1], Qt::LeftButton);
        QCOMPARE(page->subtitle(), QStringLiteral("3 / 4 answered"));
        QCOMPARE(page->tabBar()->badgeText(1), QStringLiteral("3"));
        QCOMPARE(page->tabBar()->badgeColor(1), MockTestColors::incomplete());
        // The second pick completes the part, and the badge turns the right color.
        QTest::mouseClick(tiles(views[2])[3], Qt::LeftButton);
        QCOMPARE(page->tabBar()->badgeText(1), QStringLiteral("4"));
        QCOMPARE(page->tabBar()->badgeColor(1), MockTestColors::right());
        QTest::mouseClick(page->tabBar()->item(0), Qt::LeftButton);
        // Switching parts keeps the typed text.
        QCOMPARE(page->blockViews(0)[1]->gapField(1)->edit()->text(), QStringLiteral("Maria"));
        // Only the shown part's views are visible.
        QVERIFY(page->blockViews(0)[1]->isVisible() && !views[0]->isVisible());
    }

    // Tab goes through the part on screen, then to the part tabs: for the
    // first part and for one made when its tab is first opened.
    void tabReachesThePartTabsLast() {
        ListeningTestPage *page = openPlaying();
        // Checks the first part and the last, which is only built when its tab is first opened.
        for (int part : {0, page->tabBar()->count() - 1}) {
            QTest::mouseClick(page->tabBar()->item(part), Qt::LeftButton);
            const QList<QuestionBlockView *> views = page->blockViews(part);
            QWidget *last = nullptr;
            // Walks the whole focus chain to find the last visible, enabled, tab-focusable widget
            // inside this part's views.
            for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                    std::any_of(views.begin(), views.end(), [w](QWidget *v) { return v->isAncestorOf(w); }))
                    last = w;
            QVERIFY(last);
            last->setFocus(Qt::TabFocusReason);
            // Tab from that widget must land on the tab bar or one of its children.
            QTest::keyClick(last, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && (focus == page->tabBar() || page->tabBar()->isAncestorOf(focus)),
                     qPrintable(QString::number(part)));
        }
    }

    // Return in a gap moves to the next gap of the part and scrolls it into
    // view, as Tab does: through every gap of the built-in paper, each part
    // at the top first.
    void returnShowsTheNextGap() {
        // The built-in paper has four parts and tables, unlike the mock one.
        paper = listeningTest1();
        TimedPageDriver::pushList(host.get());
        auto *page = new ListeningTestPage(paper);
        Navigator::push(host.get(), page);
        QTRY_VERIFY(audio->enginePlaying);
        for (int part = 0; part < 4; ++part) {
            page->showPart(part);
            QList<GapField *> gaps;
            for (QuestionBlockView *view : page->blockViews(part))
                for (GapField *gap : view->findChildren<GapField *>())
                    if (gap->isVisible()) // a table's other layout is hidden
                        gaps << gap;
            // Sorted by question number, so Return is checked in question order whatever the
            // widget order is.
            std::sort(gaps.begin(), gaps.end(), [](GapField *a, GapField *b) { return a->number() < b->number(); });
            // A part with fewer than two gaps has no step to check.
            if (gaps.size() < 2)
                continue;
            // The part's own scroll area, round a table's sideways one.
            QScrollArea *area = nullptr;
            // Each scroll area found on the way up replaces the last, so the outermost one below
            // the page wins.
            for (QWidget *w = gaps.first(); w != page; w = w->parentWidget())
                if (auto *found = qobject_cast<QScrollArea *>(w))
                    area = found;
            // Starts each part at the top, so later gaps must be scrolled into view.
            area->verticalScrollBar()->setValue(0);
            gaps.first()->edit()->setFocus(Qt::MouseFocusReason);
            for (qsizetype i = 1; i < gaps.size(); ++i) {
                QTest::keyClick(gaps[i - 1]->edit(), Qt::Key_Return);
                QVERIFY2(gaps[i]->edit()->hasFocus(), qPrintable(QString::number(gaps[i]->number())));
                // The gap's rectangle in viewport coordinates must lie wholly inside the viewport.
                const QRect shown(gaps[i]->mapTo(area->viewport(), QPoint(0, 0)), gaps[i]->size());
                QVERIFY2(area->viewport()->rect().contains(shown),
                         qPrintable(QStringLiteral("gap %1 at %2 in a viewport of %3")
                                        .arg(gaps[i]->number()).arg(shown.top()).arg(area->viewport()->height())));
            }
        }
    }

    // The results: the figures on top, each part's groups marked, badges
    // that count the right answers (green when all are right), what was
    // typed in its gap and an unanswered gap empty.
    void resultPage() {
        const ListeningTest &test = listeningTest1();
        TestAnswers answers = MockFixtures::rightAnswers(test.answerKey, test.blocks());
        for (int number = 32; number <= 40; ++number)
            answers.setAnswer(number, QString());
        // Question 1 gets leading spaces and upper case. It is still graded right (31/40), and its
        // gap shows the text as given.
        answers.setAnswer(1, QStringLiteral("  ") + answers.answerFor(1).toUpper());
        auto *page = new ListeningResultPage(test, answers, ListeningTestService::grade(test, answers));
        Navigator::push(host.get(), page);
        QCOMPARE(stats(page), (QStringList{"31/40 Correct", "7.0 Estimated band", "78% Accuracy"}));
        QStringList badges;
        QList<QColor> colors;
        for (int i = 0; i < 4; ++i) {
            badges << page->tabBar()->badgeText(i);
            colors << page->tabBar()->badgeColor(i);
        }
        // Badges count the right answers per part. The last part has only question 31 right.
        QCOMPARE(badges, (QStringList{"10", "10", "10", "1"}));
        QCOMPARE(colors, (QList<QColor>{MockTestColors::right(), MockTestColors::right(), MockTestColors::right(),
                                        MockTestColors::warm()}));
        GapField *first = gapIn(page->blockViews(0), 1);
        QVERIFY(first);
        QCOMPARE(first->edit()->text(), answers.answerFor(1));
        // Result gaps cannot be edited, by being either disabled or read-only.
        QVERIFY(!first->edit()->isEnabled() || first->edit()->isReadOnly());
        QTest::mouseClick(page->tabBar()->item(3), Qt::LeftButton);
        QCOMPARE(page->partIndex(), 3);
        QVERIFY(!page->blockViews(0).first()->isVisible());
        GapField *blank = gapIn(page->blockViews(3), 32);
        QVERIFY(blank && blank->isVisible());
        QCOMPARE(blank->edit()->text(), QString());
        const QuestionMarks &marks = page->blockViews(3).first()->marks();
        QVERIFY(marks.resultFor(32) && !marks.resultFor(32)->isCorrect);
        // The accepted answers appear under the gap, joined with " / ".
        QCOMPARE(marks.acceptedUnderGap(32), std::optional<QString>(test.answerKey.at(32).join(QStringLiteral(" / "))));
    }

    // One card for the built-in paper, then the footer; the briefing's six
    // rules; dismissing it starts nothing, "Start test" closes it and opens
    // the paper. Sat without audio (no storage server), the paper runs to
    // results with all 40 questions, and back returns to the list.
    void listToResultsWithoutAudio() {
        // The built-in paper's audio always fails to load here, so it is sat without audio.
        audio->failing << listeningTest1().audio;
        auto *list = new ListeningTestListPage;
        Navigator::push(host.get(), list);
        QCOMPARE(list->cards().size(), 1);
        QCOMPARE(list->cards()[0]->accessibleName(), QStringLiteral("Listening Test 1"));
        QCOMPARE(list->cards()[0]->accessibleDescription(),
                 QStringLiteral("Sailing courses · Film makeup · Ocean biodiversity · Rubber\n40 questions · 40 minutes"));
        QCOMPARE(list->findChild<GrowingListFooter *>()->text(),
                 QStringLiteral("New listening tests are added regularly — this section is growing fast."));
        const auto briefing = [&] {
            // Assumes the top layer is a bottom sheet. The qobject_cast then yields null if its
            // content is not a briefing.
            return qobject_cast<BriefingSheet *>(static_cast<BottomSheet *>(host->topLayer())->content());
        };
        list->cards()[0]->click();
        QVERIFY(briefing());
        QStringList rules;
        for (Rule *rule : briefing()->findChildren<Rule *>())
            rules << rule->text();
        QCOMPARE(rules, (QStringList{
                            "The recording starts immediately and plays straight through.",
                            "It streams online — stay connected for the whole test.",
                            "You get 40 minutes. The audio ends earlier, leaving time to check your answers.",
                            "You cannot pause, rewind or resume it.",
                            "Aborting is the only way out — your answers are discarded.",
                            "Switch between Parts 1-4 with the tabs at the bottom.",
                        }));
        // Escape dismisses the briefing without opening the paper: the list is still on top at
        // depth 2.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(host->topPage(), list);
        QCOMPARE(host->depth(), 2);

        // Space on the card opens the briefing just as a click does.
        QTest::keyClick(list->cards()[0], Qt::Key_Space);
        QVERIFY(briefing());
        briefing()->findChild<QAbstractButton *>("briefingStart")->click();
        // Starting closes the sheet, which may still be animating out.
        QVERIFY(!host->topLayer() || host->topLayer()->isClosing());
        auto *page = qobject_cast<ListeningTestPage *>(host->topPage());
        QVERIFY(page);
        QTRY_VERIFY(button(page, "withoutAudioButton")->isVisible());
        QTest::mouseClick(button(page, "withoutAudioButton"), Qt::LeftButton);
        QCOMPARE(page->tabBar()->count(), 4);
        QCOMPARE(page->subtitle(), QStringLiteral("0 / 10 answered"));
        // 2400 ticks run the full 40 minutes and submit.
        ticks->tick(2400);
        QTRY_VERIFY(results());
        // All 40 questions are graded, answered or not.
        QCOMPARE(results()->result().score().results.size(), size_t(40));
        QCOMPARE(stats(results()), (QStringList{"0/40 Correct", "2.5 Estimated band", "0% Accuracy"}));
        QTest::keyClick(host->topPage(), Qt::Key_Escape);
        QCOMPARE(host->topPage(), list);
    }

    // Pictures for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_listening_test_page screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1000, 720)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Pictures are only taken when the directory variable is set.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        const auto save = [&](const QString &name) {
            // Each picture waits for running animations to settle.
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path("listening-" + name));
        };
        auto *list = new ListeningTestListPage;
        Navigator::push(host.get(), list);
        save("list");
        list->showBriefing(listeningTest1());
        save("briefing");
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());

        // The built-in paper: loading, failure, then playing with each banner.
        audio->failing << listeningTest1().audio;
        auto *page = new ListeningTestPage(listeningTest1());
        Navigator::push(host.get(), page);
        // The scripted load answers on the next turn: the picture comes first.
        host->grab().save(shot->path("listening-loading"));
        QTRY_VERIFY(button(page, "retryButton")->isVisible());
        save("failure");
        audio->failing.clear();
        // Retry with the failing list cleared, so the recording plays.
        button(page, "retryButton")->click();
        QTRY_VERIFY(audio->enginePlaying);
        type(gapIn(page->blockViews(0), 1), QStringLiteral("Jenkins"));
        ticks->tick(125);
        save("paper");
        audio->report(ProcessingState::Buffering);
        save("buffering");
        audio->report(ProcessingState::Ready);
        page->showPart(1);
        // 1800 ticks pass before the clip finishes, so the finished dialog shows a partly used
        // clock.
        ticks->tick(1800);
        audio->finishClip();
        save("finished-dialog");
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        save("finished");
        audio->fail(QStringLiteral("x"));
        // The page is popped before the next papers are opened.
        Navigator::pop(host.get());

        paper = MockFixtures::listeningTest();
        auto *silent = new ListeningTestPage(paper);
        Navigator::push(host.get(), silent);
        QTRY_VERIFY(audio->enginePlaying);
        audio->fail(QStringLiteral("Connection reset"));
        QTRY_VERIFY(!silent->bannerTexts().isEmpty());
        save("no-recording");
        Navigator::pop(host.get());
        auto *lost = new ListeningTestPage(paper);
        Navigator::push(host.get(), lost);
        QTRY_VERIFY(audio->enginePlaying);
        audio->fail(SoundSystemText::lost(), AudioFailure::SoundSystem);
        QTRY_VERIFY(!lost->bannerTexts().isEmpty());
        save("sound-lost");
        Navigator::pop(host.get());

        const ListeningTest &test = listeningTest1();
        TestAnswers answers = MockFixtures::rightAnswers(test.answerKey, test.blocks());
        // One answer is made wrong and eight are emptied, so the result picture shows both kinds
        // of marks.
        for (int number : {3, 7, 12, 15, 24, 32, 33, 38, 39})
            answers.setAnswer(number, number == 3 ? QStringLiteral("tuesday") : QString());
        auto *result = new ListeningResultPage(test, answers, ListeningTestService::grade(test, answers));
        Navigator::push(host.get(), result);
        save("result");
        result->showPart(3);
        for (QScrollArea *scroll : result->findChildren<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(400);
        save("result-part4");
        // The default theme is restored after the themed pictures.
        AppTheme::instance().apply(ThemeSettings{});
    }
};

QUILLET_TEST_MAIN(TstMocktestListeningTestPage)
#include "tst_mocktest_listening_test_page.moc"
