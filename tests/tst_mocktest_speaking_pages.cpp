/*
 * Qt Test cases that drive the speaking mock-test screens inside a RootOverlayHost: the interview
 * page, the debrief (result) page, the model-answer page and sheet, and the test list with its
 * briefing sheet. For each case, init builds a fresh app fixture, a manual tick source, a scripted
 * audio player, the default theme and a shown host, and cleanup tears them down in reverse. The
 * cases move the interview's clock with ticks->tick(n) and then read widgets back by object name,
 * mostly through labelTexts. The interview page owns a ScriptedAudioRecorder, and the case keeps a
 * raw pointer to it so it can script microphone refusal, held starts and lost takes. The
 * recordingsIn and openResult helpers build a debrief directly, without running an interview.
 */
#include "core/audio/audio_failure.h"
#include "core/audio/audio_player.h"
#include "core/mocktest/speaking/speaking_interview.h"
#include "core/mocktest/speaking/speaking_samples.h"
#include "core/mocktest/speaking/speaking_tests.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/scripted_audio_backend.h"
#include "support/scripted_audio_recorder.h"
#include "support/test_main.h"
#include "ui/mocktest/briefing_sheet.h"
#include "ui/mocktest/rule.h"
#include "ui/mocktest/score_header.h"
#include "ui/mocktest/speaking/speaking_result_page.h"
#include "ui/mocktest/stat.h"
#include "ui/mocktest/speaking/speaking_samples_page.h"
#include "ui/mocktest/speaking/speaking_samples_sheet.h"
#include "ui/mocktest/speaking/speaking_test_list_page.h"
#include "ui/mocktest/speaking/speaking_test_page.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/growing_list_footer.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/segmented_button.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
// Collects, in findChildren order, the text of every descendant QLabel with this object name that
// is visible relative to the window. Labels hidden in the current moment are skipped, so stale
// cards never match. The result is an empty list when none match.
QStringList labelTexts(const QWidget *w, const QString &name) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>(name))
        if (l->isVisibleTo(w->window()))
            out << l->text();
    return out;
}
// value(0) gives an empty QString when no visible label matches, so a missing label fails the
// comparison instead of indexing out of range.
QString labelText(const QWidget *w, const QString &name) { return labelTexts(w, name).value(0); }

// Writes a stand-in recording for each moment index.
std::map<int, QString> recordingsIn(const QString &folder, std::initializer_list<int> indices) {
    // mkpath creates every missing level of the folder. For each index it writes a one-byte file,
    // so folder F with index 5 gives F/moment_5.aac. A duplicate index rewrites the same file and
    // map entry.
    QDir().mkpath(folder);
    std::map<int, QString> out;
    for (int i : indices) {
        const QString path = folder + QStringLiteral("/moment_%1.aac").arg(i);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        out[i] = path;
    }
    return out;
}
} // namespace

// Uses one test object for every case, so members built at construction, such as test, are shared
// across cases, while fx, ticks, host and audio are rebuilt by init for each case.
class TstMocktestSpeakingPages : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;
    std::unique_ptr<RootOverlayHost> host;
    // Not owned here: installScriptedAudioPlayer hands it out in init, and releaseAppAudioPlayer
    // ends its use in cleanup.
    ScriptedAudioBackend *audio = nullptr;
    // Default fixture test with model answers. samples compares it with speakingTest(false), which
    // has none, and listAndBriefing edits a copy rather than this member.
    SpeakingTest test = MockFixtures::speakingTest();

    // Pushes a QLabel named "list" under the interview, so a case can tell the interview has left
    // the stack when the top page's objectName reads "list". The recorder's ownership moves into
    // the page, and *mic keeps a raw pointer that stays usable while the page lives. permission
    // false makes the recorder refuse the microphone.
    SpeakingTestPage *openInterview(ScriptedAudioRecorder **mic, bool permission = true) {
        auto *list = new QLabel(QStringLiteral("list"));
        list->setObjectName(QStringLiteral("list"));
        Navigator::push(host.get(), list);
        auto recorder = std::make_unique<ScriptedAudioRecorder>();
        recorder->permission = permission;
        *mic = recorder.get();
        auto *page = new SpeakingTestPage(test, std::move(recorder));
        Navigator::push(host.get(), page);
        return page;
    }
    // Null when no overlay is open or when the top layer is not a ConfirmDialog, such as a bottom
    // sheet.
    ConfirmDialog *dialog() const { return qobject_cast<ConfirmDialog *>(host->topLayer()); }
    SpeakingResultPage *openResult(std::map<int, QString> recordings, std::vector<int> spent = {},
                                   const QString &notes = {}) {
        // Twelve times, one per moment of the fixture test: four Part 1 questions, the
        // preparation, the long turn and six Part 3 questions.
        if (spent.empty())
            spent = {19, 20, 40, 45, 3, 50, 29, 30, 60, 60, 60, 60};
        // The 760 passed here is what debriefRows reads back as "12:40 You spoke for" (12 × 60 +
        // 40), while the default spent values add up to only 476 s.
        auto *page = new SpeakingResultPage(test, notes, spent, 760, std::move(recordings));
        Navigator::push(host.get(), page);
        return page;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
        audio = installScriptedAudioPlayer();
        AppTheme::instance().apply(ThemeSettings{});
        host = std::make_unique<RootOverlayHost>(QSize(900, 640));
        // The focus and keyboard cases need an active window, so the case stops here if the host
        // cannot become active.
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // The host goes first, so pages that hold the recorder and player are destroyed before the
        // ticks and the audio player are released.
        host.reset();
        ticks.reset();
        releaseAppAudioPlayer();
        fx.reset();
    }

    // In the smallest window at text scale 1.5, each cue-card moment starts
    // with the whole card in view, and the notes come into view whenever
    // they take the focus (Tab from the main button passes the scroll area by).
    void cueCardAndNotesComeIntoView() {
        // Text scale 1.5 in an 800×600 window, so the cue card no longer fits and has to be
        // scrolled to.
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), 1.5, false});
        host->resize(800, 600);
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        // A widget counts as fully shown only when its visible region covers its whole rect, so
        // any part clipped by the scroll area fails.
        const auto fullyShown = [](const QWidget *w) { return w->isVisible() && w->visibleRegion().boundingRect() == w->rect(); };
        auto *bullets = page->findChild<QLabel *>("cueBullets");
        auto *closing = page->findChild<QLabel *>("cueClosing");
        for (const SpeakingMomentKind kind : {SpeakingMomentKind::prepare, SpeakingMomentKind::longTurn}) {
            // Presses until the wanted moment kind comes up, for at most 20 presses. The QCOMPARE
            // below then fails if it never came.
            for (int i = 0; i < 20 && page->interview().moment().kind != kind; ++i) {
                page->interview().press();
                ticks->tick(); // past the button's change of meaning
                // Lets the scroll and layout events of the new moment run before the next press.
                QTest::qWait(5);
            }
            QCOMPARE(page->interview().moment().kind, kind);
            QTRY_VERIFY(fullyShown(bullets) && fullyShown(closing));
            // Focus on the main button must not scroll the notes into view. Only giving the notes
            // the focus brings them in.
            page->mainButton()->setFocus(Qt::TabFocusReason);
            QVERIFY(!fullyShown(page->notesField()));
            page->notesField()->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(fullyShown(page->notesField()));
            // Puts the focus back on the main button, so the next kind starts from the same state.
            page->mainButton()->setFocus(Qt::TabFocusReason);
        }
    }

    // The page follows the interview: the app bar, the clock and its note,
    // the question card, the cue card with its notes into the long turn, the
    // main button's texts, and at the end the debrief in the page's place
    // with what was spent, typed and recorded.
    void interviewToDebrief() {
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        QCOMPARE(page->title(), QStringLiteral("Part 1 · Introduction and interview"));
        QCOMPARE(page->subtitle(), QStringLiteral("Total 00:00"));
        QVERIFY(!page->clockChip()->isVisible());
        QVERIFY(!page->submitButton()->isVisible());
        QCOMPARE(labelText(page, "timerLabel"), QStringLiteral("Reading time"));
        QCOMPARE(labelText(page, "timerText"), QStringLiteral("00:10"));
        QCOMPARE(labelText(page, "topicChip"), QStringLiteral("Hair"));
        QCOMPARE(labelText(page, "questionPosition"), QStringLiteral("Question 1 of 4"));
        QCOMPARE(page->mainButton()->text(), QStringLiteral("Start answering"));
        QVERIFY(!page->findChild<QWidget *>("recordingIndicator")->isVisible());
        // Ten seconds of reading time, then 41 s of answering that begins by itself. This shows
        // +00:01 over the suggested length, and the subtitle's total of 00:51 is 10 + 41.
        ticks->tick(10 + 41);
        QCOMPARE(labelText(page, "timerText"), QStringLiteral("+00:01"));
        QCOMPARE(labelText(page, "timerNote"), QStringLiteral("Over the suggested length - moving on in 9s"));
        QVERIFY(page->findChild<QWidget *>("recordingIndicator")->isVisible());
        QCOMPARE(page->subtitle(), QStringLiteral("Total 00:51"));
        // A second after each change of the button's meaning.
        const auto click = [&] {
            // The tick comes before the click, so each click lands a second after the button last
            // changed meaning.
            ticks->tick();
            QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        };
        // Three rounds of two clicks take the interview through the rest of Part 1. Mid-answer,
        // the button reads "Next question".
        for (int i = 0; i < 3; ++i) {
            click();
            ticks->tick(10);
            QCOMPARE(page->mainButton()->text(), QStringLiteral("Next question"));
            click();
        }
        QCOMPARE(page->title(), QStringLiteral("Part 2 · Long turn"));
        QVERIFY(page->findChild<QWidget *>("cueCard")->isVisible());
        QVERIFY(!page->findChild<QWidget *>("questionCard")->isVisible());
        QCOMPARE(labelText(page, "timerNote"), QStringLiteral("Moves on automatically"));
        QCOMPARE(labelText(page, "cueHint"),
                 QStringLiteral("Make notes — you can keep them in front of you while you speak."));
        QCOMPARE(page->mainButton()->text(), QStringLiteral("I'm ready to speak"));
        page->notesField()->setFocus();
        // Leading and trailing spaces and a line break are typed on purpose. The page's notes and
        // the debrief's notesText keep them exactly, untrimmed.
        QTest::keyClicks(page->notesField(), QStringLiteral("  tourist"));
        QTest::keyClick(page->notesField(), Qt::Key_Return);
        QTest::keyClicks(page->notesField(), QStringLiteral("map  "));
        // The preparation minute runs out and the long turn starts by itself. The notes field
        // keeps the focus across that change.
        ticks->tick(60);
        QCOMPARE(page->mainButton()->text(), QStringLiteral("I've finished speaking"));
        QCOMPARE(labelText(page, "cueHint"), QStringLiteral("Speak out loud, covering every bullet on the card."));
        QCOMPARE(page->notes(), QStringLiteral("  tourist\nmap  "));
        QCOMPARE(page->notesField()->hasFocus(), true);
        click();
        // Six rounds of two clicks take the six Part 3 questions. The button reads "Finish the
        // interview" only during the last one.
        for (int i = 0; i < 6; ++i) {
            click();
            if (i == 5)
                QCOMPARE(page->mainButton()->text(), QStringLiteral("Finish the interview"));
            click();
        }
        // QTRY because the debrief replaces the interview only after the page transition.
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("speakingResultPage"));
        auto *result = static_cast<SpeakingResultPage *>(host->topPage());
        QVERIFY(result->playButton(0));
        // Moment 0 was answered and recorded, so it has a play button. Moment 4 is the
        // preparation, which never gets one.
        QVERIFY(!result->playButton(4));
        QCOMPARE(labelText(result, "notesText"), QStringLiteral("  tourist\nmap  "));
        QCOMPARE(labelText(result, "timingHeading"), QStringLiteral("Your answers"));
        // Popping the debrief lands on the "list" label, so the debrief replaced the interview
        // instead of sitting on top of it.
        QVERIFY(host->maybePop());
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("list"));
    }

    // The main button has the focus when the interview starts and after
    // each moment, so Space and Return act at once; Tab goes from it to the
    // abort button with no stop between, and back.
    void keyboardStartsOnTheMainButton() {
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        // QTRY because the focus is given after the page is shown.
        QTRY_VERIFY(page->mainButton()->hasFocus());
        QCOMPARE(page->mainButton()->text(), QStringLiteral("Start answering"));
        QTest::keyClick(page->mainButton(), Qt::Key_Space);
        QCOMPARE(page->mainButton()->text(), QStringLiteral("Next question"));
        // The only two stops, both ways round.
        for (const auto key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            const QWidget *was = QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget(),
                     was == page->mainButton() ? page->abortButton() : static_cast<QWidget *>(page->mainButton()));
        }
        // One tick past the button's change of meaning, so the Return counts.
        ticks->tick();
        QTest::keyClick(page->mainButton(), Qt::Key_Return);
        QTRY_COMPARE(labelText(page, "questionPosition"), QStringLiteral("Question 2 of 4"));
        // A moment that moves on by itself hands the focus back to the button.
        page->abortButton()->setFocus();
        // Enough time for question 2's reading and answering time to run out, so it moves on
        // without a press while the focus sits on the abort button.
        ticks->tick(10 + 60);
        QTRY_COMPARE(labelText(page, "questionPosition"), QStringLiteral("Question 3 of 4"));
        QVERIFY(page->mainButton()->hasFocus());
    }

    // A take lost as the disk fills mid-answer: the disk-full banner takes
    // the recording mark's place at once.
    void aTakeLostToAFullDiskShowsAtOnce() {
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        // Pressing during reading starts the answer, so after five ticks the recording mark is
        // showing.
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        ticks->tick(5);
        auto *mark = page->findChild<QWidget *>("recordingIndicator");
        auto *banner = page->findChild<QWidget *>("noMicBanner");
        QVERIFY(mark->isVisible());
        QVERIFY(!banner->isVisible());
        // No QTRY after this, because the banner must replace the mark in the same event as the
        // lost take.
        mic->loseTake(TakeLoss::diskFull, QStringLiteral("the disk is full"));
        QVERIFY(!mark->isVisible());
        QVERIFY(banner->isVisible());
        QCOMPARE(labelText(page, "bannerText"), QStringLiteral("Recording is not possible — the disk is full."));
    }

    // Back asks to abort; "Keep going" returns to an interview that never
    // stopped counting; "Abort test" deletes the attempt and returns to the list.
    void abortDialog() {
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        ticks->tick(5);
        QVERIFY(host->handleBack());
        QVERIFY(dialog());
        QCOMPARE(dialog()->confirmButton()->text(), QStringLiteral("Abort test"));
        QCOMPARE(dialog()->cancelButton()->text(), QStringLiteral("Keep going"));
        // These three seconds pass while the dialog is open. The subtitle's 00:08 below is 5 + 3,
        // which shows the clock kept running under the dialog.
        ticks->tick(3);
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(page->subtitle(), QStringLiteral("Total 00:08"));
        // Read before aborting, so the case can check afterwards that the attempt folder is
        // deleted from disk.
        const QString folder = *page->interview().recorder().folder();
        QVERIFY(QFileInfo(folder).isDir());
        QTest::mouseClick(page->abortButton(), Qt::LeftButton);
        QVERIFY(dialog());
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("list"));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The last moment's limit while the abort dialog is open: the dialog
    // closes and the debrief takes the page's place.
    void lastLimitUnderTheAbortDialog() {
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        // Presses through every moment but the last, ticking each time to get past the button's
        // change of meaning.
        while (!page->interview().isLast()) {
            page->interview().press();
            ticks->tick();
        }
        // Starts the last answer. The five ticks taken later, with the dialog open, run out its
        // limit.
        page->interview().press();
        ticks->tick(75);
        QVERIFY(host->handleBack());
        QVERIFY(dialog());
        ticks->tick(5);
        QTRY_VERIFY(!host->topLayer());
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("speakingResultPage"));
    }

    // No microphone: the banner in every moment, never the recording mark,
    // and a debrief of times only.
    void noMicrophone_data() {
        // Two ways to have no recording: the microphone refused, or the microphone allowed but no
        // folder to record into, each with its own banner text.
        QTest::addColumn<bool>("permission");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << false << QStringLiteral("No microphone — your answers will not be recorded.");
        QTest::newRow("folder") << true
                                << QStringLiteral("Recording is not possible — your answers will not be recorded.");
    }
    void noMicrophone() {
        QFETCH(bool, permission);
        QFETCH(QString, banner);
        LogCapture log;
        if (permission) {
            // A file where the speaking folder should be: no attempt folder.
            QFile blocker(fx->documents() + "/speaking");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic, permission);
        QTRY_COMPARE(labelText(page, "bannerText"), banner);
        ticks->tick(10);
        QVERIFY(page->findChild<QWidget *>("noMicBanner")->isVisible());
        QVERIFY(!page->findChild<QWidget *>("recordingIndicator")->isVisible());
        // No press limit here; each press is followed by a tick so the next one counts.
        while (!page->interview().finished()) {
            page->interview().press();
            ticks->tick();
        }
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("speakingResultPage"));
        auto *result = static_cast<SpeakingResultPage *>(host->topPage());
        // Without recordings, the heading reads "How long you spent" instead of "Your answers",
        // and no row has a play button.
        QCOMPARE(labelText(result, "timingHeading"), QStringLiteral("How long you spent"));
        QVERIFY(result->findChildren<IconButton *>("playAnswer").isEmpty());
    }

    // The debrief: test length 11:40 and 3 parts; 19 s flagged, 20 s not; a
    // preparation never flagged and without buttons; blank notes not shown.
    void debriefRows() {
        // No recordings, the default spent times, and notes of only spaces and line breaks, which
        // count as blank.
        SpeakingResultPage *page = openResult({}, {}, QStringLiteral(" \n\n  "));
        QStringList times = labelTexts(page, "rowTime");
        QCOMPARE(times.size(), 12);
        QCOMPARE(times[0], QStringLiteral("00:19"));
        const auto rows = page->findChildren<QWidget *>("timingRow");
        QCOMPARE(rows.size(), 12);
        // The pairs 19/20 s (rows 0 and 1) and 29/30 s (rows 6 and 7) sit on either side of the
        // short-answer flag's boundary for their questions.
        QCOMPARE(labelTexts(rows[0], "underLength").size(), 1);
        QCOMPARE(labelTexts(rows[1], "underLength").size(), 0);
        QCOMPARE(labelTexts(rows[4], "underLength").size(), 0);        // 3 s of preparation
        QCOMPARE(labelTexts(rows[5], "underLength").size(), 1);        // 50 s of the long turn
        QCOMPARE(labelTexts(rows[6], "underLength").size(), 1);        // 29 s of a 60 s question
        QCOMPARE(labelTexts(rows[7], "underLength").size(), 0);
        QCOMPARE(labelText(rows[4], "rowLabel"), QStringLiteral("Part 2 · preparation"));
        QCOMPARE(labelText(rows[5], "rowLabel"), QStringLiteral("Part 2 · long turn"));
        QCOMPARE(labelText(rows[0], "rowLabel"), QStringLiteral("Part 1 · How often do you go to the hairdresser?"));
        QVERIFY(!rows[4]->findChild<IconButton *>("modelAnswers"));
        QVERIFY(rows[5]->findChild<IconButton *>("modelAnswers"));
        QVERIFY(page->findChildren<IconButton *>("playAnswer").isEmpty());
        QVERIFY(labelTexts(page, "notesText").isEmpty());
        QStringList stats;
        for (Stat *stat : page->findChild<ScoreHeader *>()->stats())
            stats << stat->value() + " " + stat->caption();
        // 12:40 is the 760 s passed by openResult; 11:40 is the fixture test's length.
        QCOMPARE(stats, (QStringList{"12:40 You spoke for", "11:40 Test length", "3 Parts covered"}));
        QCOMPARE(labelText(page, "timingHeading"), QStringLiteral("How long you spent"));
        // Ticks stay while the page lives.
        auto *check = page->findChildren<QAbstractButton *>("checkRow").at(2);
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(page->ticked(), QSet<QString>{QStringLiteral("In Part 2 I kept going for the full two minutes.")});
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(page->ticked().isEmpty());
    }

    // One row plays at a time; the playing row's stop stops it; a deleted
    // file gives the snackbar and clears the mark.
    void playback() {
        LogCapture log;
        // Recordings for moments 0, 1 and 5 only, so just those rows have play buttons.
        const auto recordings = recordingsIn(fx->documents() + "/speaking/speaking-9/1", {0, 1, 5});
        SpeakingResultPage *page = openResult(recordings);
        QTest::mouseClick(page->playButton(0), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), 0);
        QCOMPARE(page->playButton(0)->toolTip(), QStringLiteral("Stop"));
        QTest::mouseClick(page->playButton(1), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), 1);
        QCOMPARE(page->playButton(0)->toolTip(), QStringLiteral("Play this answer"));
        // Two loads: tapping row 1 while row 0 played stopped row 0 and loaded row 1, leaving one
        // row playing.
        QCOMPARE(audio->commands.filter("load").size(), 2);
        QTest::mouseClick(page->playButton(1), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), std::nullopt);
        QTest::mouseClick(page->playButton(5), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), 5);
        // The clip ending on its own clears the playing row as well.
        audio->finishClip();
        QTRY_COMPARE(page->playing(), std::nullopt);

        // Loading this path now fails, which must give the snackbar, no playing row, and exactly
        // one log line for moment 0.
        audio->failing.insert(recordings.at(0));
        QTest::mouseClick(page->playButton(0), Qt::LeftButton);
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("That recording could not be played."));
        QCOMPARE(page->playing(), std::nullopt);
        QVERIFY(log.lines().filter("Could not play back moment 0: ").size() == 1);

        // Stopped midway by the computer's sound system going away: the same,
        // and the next tap plays.
        host->snackbar()->dismissNow();
        QTest::mouseClick(page->playButton(5), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), 5);
        audio->fail(SoundSystemText::lost(), AudioFailure::SoundSystem);
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->message(), QStringLiteral("That recording could not be played."));
        QCOMPARE(page->playing(), std::nullopt);
        // The red log line carries the sound-system failure text after the moment number.
        QVERIFY(log.contains(LogCapture::red("Could not play back moment 5: " + SoundSystemText::lost())));
        QTest::mouseClick(page->playButton(5), Qt::LeftButton);
        QTRY_COMPARE(page->playing(), 5);
    }

    // Bands are whole numbers; the page lists parts with their headings and
    // subtitles, never the preparation; the sheet opens on the first sample.
    void samples() {
        // Bands round to the nearest whole number, with 6.5 going up to 7 and 7.4 down to 7.
        QCOMPARE(SpeakingSamples::bandText(6.0), QStringLiteral("6"));
        QCOMPARE(SpeakingSamples::bandText(6.5), QStringLiteral("7"));
        QCOMPARE(SpeakingSamples::bandText(7.4), QStringLiteral("7"));
        auto *page = new SpeakingSamplesPage(test);
        Navigator::push(host.get(), page);
        QCOMPARE(labelTexts(page, "partHeading"),
                 (QStringList{"Part 1 · Introduction and interview · Hair", "Part 2 · Long turn", "Part 3 · Discussion"}));
        // Eleven cards: one per moment of the twelve, minus the preparation.
        QCOMPARE(page->promptCards().size(), 11);
        QStringList bands = labelTexts(page, "promptBands");
        // Ten cards carry the plain band line. The long turn, card 4, has its own "Long turn ·"
        // form.
        QCOMPARE(bands.count(QStringLiteral("Bands 6, 7, 8")), 10);
        QCOMPARE(bands[4], QStringLiteral("Long turn · bands 6, 7, 8"));
        QCOMPARE(labelTexts(page, "promptText")[4], QStringLiteral("Describe a time you helped a tourist find their way."));
        // Tapping the long-turn card opens a bottom sheet at three quarters of the height, on
        // sample 0 (band 6).
        QTest::mouseClick(page->promptCards()[4], Qt::LeftButton);
        auto *sheet = qobject_cast<BottomSheet *>(host->topLayer());
        QVERIFY(sheet);
        auto *samples = sheet->findChild<SpeakingSamplesSheet *>();
        QCOMPARE(samples->index(), 0);
        QCOMPARE(samples->noteHeading(), QStringLiteral("Why this is band 6"));
        QCOMPARE(sheet->fraction(), 0.75);
        // Segment 2 switches to band 8 and shows the long turn's third sample, from parts[1].
        QTest::mouseClick(samples->bands()->segments()[2], Qt::LeftButton);
        QCOMPARE(samples->noteHeading(), QStringLiteral("Why this is band 8"));
        QCOMPARE(samples->sampleText(), test.parts[1].cueCard->samples[2].text);

        const SpeakingTest bare = MockFixtures::speakingTest(false);
        // A moment with no samples opens nothing, and show reports false.
        QVERIFY(!SpeakingSamplesSheet::show(page, bare.moments()[0]));
        auto *empty = new SpeakingSamplesPage(bare);
        Navigator::push(host.get(), empty);
        QCOMPARE(labelText(empty, "noSamples"), QStringLiteral("No model answers have been written for this paper yet."));
    }

    // Five cards with their summary lines, the footer, the briefing's rules;
    // dismissing starts nothing, "Skip to samples" opens the model answers
    // and "Start interview" the interview, each after closing the sheet.
    void listAndBriefing() {
        // Built with no test, so its cards come from the built-in tests.
        auto *list = new SpeakingTestListPage;
        Navigator::push(host.get(), list);
        QStringList titles;
        for (QWidget *card : list->cards()) {
            titles << card->accessibleName();
            QVERIFY(card->accessibleDescription().endsWith(QStringLiteral("\n3 parts · 10 questions · about 11 minutes")));
        }
        QCOMPARE(titles, (QStringList{"Speaking Test 1", "Speaking Test 2", "Speaking Test 3", "Speaking Test 4",
                                      "Speaking Test 5"}));
        QCOMPARE(list->cards()[1]->accessibleDescription(),
                 QStringLiteral("History · Childhood neighbourhood · Neighbours and city facilities\n3 parts · 10 "
                                "questions · about 11 minutes"));
        QCOMPARE(list->findChild<GrowingListFooter *>()->text(),
                 QStringLiteral("New speaking tests are added regularly — this section is growing fast."));
        // Minutes are whole minutes, rounded down.
        SpeakingTest shortTest = test;
        // Drops Part 2 and spreads 59 s over the remaining moments. Removing two of twelve moments
        // leaves ten, at 5 s each.
        shortTest.parts.erase(shortTest.parts.begin() + 1);
        for (SpeakingPart &part : shortTest.parts)
            part.answerTime = Seconds(59 / int(shortTest.moments().size()));
        // A total of 30–59 s is where rounding to the nearest minute would say 1, so "about 0
        // minutes" shows that the line rounds down.
        QVERIFY(shortTest.totalTime().count() >= 30 && shortTest.totalTime().count() < 60);
        QVERIFY(SpeakingTestListPage::summaryLine(shortTest).endsWith(QStringLiteral("about 0 minutes")));

        // Taps a list card and returns the briefing inside the bottom sheet, or nullptr when the
        // top layer is not a BottomSheet.
        const auto briefing = [&](int card) {
            qobject_cast<QAbstractButton *>(list->cards()[card])->click();
            auto *sheet = qobject_cast<BottomSheet *>(host->topLayer());
            return sheet ? qobject_cast<BriefingSheet *>(sheet->content()) : nullptr;
        };
        BriefingSheet *sheet = briefing(0);
        QVERIFY(sheet);
        QStringList rules, buttons;
        for (Rule *rule : sheet->findChildren<Rule *>())
            rules << rule->text();
        QCOMPARE(rules, (QStringList{
                            "Speak your answers out loud. Somewhere private, at full voice — not in your head.",
                            "The interview only moves forwards. You cannot go back to an earlier question.",
                            "Part 2 gives you one minute to make notes, then the long turn starts by itself.",
                            "Each answer is recorded so you can listen back to it afterwards. The recordings stay on this device.",
                            "Aborting is the only way out — the attempt, your notes and the recordings are deleted.",
                        }));
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"Start interview", "Skip to samples"}));
        // Escape closes the sheet and opens nothing, so the list stays the top page.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(host->topPage(), list);

        sheet = briefing(2);
        QAbstractButton *skip = nullptr;
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Skip to samples"))
                skip = b;
        // Card 2's test has Reading as its Part 1 topic, which the samples page's first heading
        // shows once the sheet has closed.
        skip->click();
        QTRY_VERIFY(!host->topLayer());
        auto *samples = qobject_cast<SpeakingSamplesPage *>(host->topPage());
        QVERIFY(samples);
        QCOMPARE(labelTexts(samples, "partHeading").value(0),
                 QStringLiteral("Part 1 · Introduction and interview · Reading"));
        Navigator::pop(samples);
        QTRY_COMPARE(host->topPage(), list);

        // Card 4 is the fifth test, so the interview must open on speaking-5.
        briefing(4)->findChild<QAbstractButton *>("briefingStart")->click();
        QTRY_VERIFY(!host->topLayer());
        auto *page = qobject_cast<SpeakingTestPage *>(host->topPage());
        QVERIFY(page);
        QCOMPARE(page->interview().test().id, QStringLiteral("speaking-5"));
    }

    // Every built-in test runs from its list card to the debrief, and its
    // model answers open from the list.
    void builtInTestRunsToTheDebrief_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 5; ++i)
            QTest::addRow("speaking-%d", i + 1) << i;
    }
    void builtInTestRunsToTheDebrief() {
        QFETCH(int, index);
        const SpeakingTest &builtIn = speakingTests()[size_t(index)];
        auto *list = new SpeakingTestListPage;
        list->setObjectName(QStringLiteral("list"));
        Navigator::push(host.get(), list);
        auto recorder = std::make_unique<ScriptedAudioRecorder>();
        // Built directly, without openInterview, so the real list page sits under it, named "list"
        // for the checks after the debrief.
        auto *page = new SpeakingTestPage(builtIn, std::move(recorder));
        Navigator::push(host.get(), page);
        QCOMPARE(labelText(page, "topicChip"), *builtIn.parts[0].topic);
        // The page is deleted when the debrief replaces it, so the QPointer turns null and ends
        // the loop. The 40-press limit stops a test that never finishes.
        QPointer<SpeakingTestPage> alive(page);
        for (int presses = 0; alive && presses < 40; ++presses) {
            page->interview().press();
            ticks->tick();
            // Lets the deferred page change and deletion run, so alive is up to date before the
            // next press.
            QApplication::processEvents();
        }
        QTRY_COMPARE(host->topPage()->objectName(), QStringLiteral("speakingResultPage"));
        auto *result = static_cast<SpeakingResultPage *>(host->topPage());
        for (int moment : {0, 3, 5, 11})
            QVERIFY2(result->playButton(moment), qPrintable(QString::number(moment)));
        QVERIFY(!result->playButton(4));
        QVERIFY(host->maybePop());
        QTRY_COMPARE(host->topPage(), list);
        Navigator::push(host.get(), new SpeakingSamplesPage(builtIn));
        QCOMPARE(labelTexts(host->topPage(), "partHeading").value(0),
                 QStringLiteral("Part 1 · Introduction and interview · ") + *builtIn.parts[0].topic);
        QCOMPARE(qobject_cast<SpeakingSamplesPage *>(host->topPage())->promptCards().size(), 11);
    }

    // QUILLET_SCREENSHOT_DIR=/some/dir tst_mocktest_speaking_pages screenshots
    void screenshots_data() { Screenshots::addRows(QSize(900, 700)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Screenshots are taken only when the directory variable is set; otherwise every row is
        // skipped.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        AppTheme::instance().apply(ThemeSettings{QStringLiteral("Open Sans"), shot->scale, shot->dark});
        host->resize(shot->window);
        ScriptedAudioRecorder *mic;
        SpeakingTestPage *page = openInterview(&mic);
        const auto grab = [&](const QString &name) {
            // Past the page and sheet transitions.
            QVERIFY(waitForAnimations(host.get()));
            host->grab().save(shot->path(name));
        };
        grab("speaking-reading");
        // Answering while the microphone still starts: no recording mark yet.
        mic->holdStarts = true;
        page->interview().press();
        grab("speaking-starting");
        mic->holdStarts = false;
        mic->releaseStarts();
        // Forty-five seconds into the first answer, past its suggested length.
        ticks->tick(45);
        grab("speaking-over");
        // Four rounds of two presses, each pair ticked past the button's change of meaning, reach
        // the Part 2 preparation.
        for (int i = 0; i < 4; ++i) {
            page->interview().press();
            ticks->tick();
            page->interview().press();
            ticks->tick();
        }
        page->notesField()->setPlainText(QStringLiteral("rainy day, station\nold map\nfelt useful"));
        grab("speaking-prepare");
        // The preparation minute, then 30 s into the long turn.
        ticks->tick(60 + 30);
        grab("speaking-longturn");
        // The rest of the cue card and the notes, scrolled to.
        page->notesField()->setFocus(Qt::TabFocusReason);
        grab("speaking-longturn-notes");
        page->interview().press();
        ticks->tick();
        page->interview().press();
        grab("speaking-part3");
        // The disk filled up mid-answer.
        ticks->tick(5);
        mic->loseTake(TakeLoss::diskFull, QStringLiteral("the disk is full"));
        grab("speaking-disk-full");
        QVERIFY(host->handleBack());
        QApplication::processEvents();
        grab("speaking-abort");
        // Closes the abort dialog without pressing either button, so the next interview can be
        // pushed on top.
        dialog()->finish();
        QTRY_VERIFY(!host->topLayer());

        ScriptedAudioRecorder *mic2;
        // A second interview pushed over the first, this time with the microphone refused.
        SpeakingTestPage *noMic = openInterview(&mic2, false);
        Q_UNUSED(noMic);
        grab("speaking-nomic");

        // Files for moments 0–3, 5 and 6, so those rows have play buttons and row 1 can be shown
        // playing.
        const auto recordings = recordingsIn(fx->documents() + "/shots", {0, 1, 2, 3, 5, 6});
        SpeakingResultPage *result =
            openResult(recordings, {}, QStringLiteral("rainy day, station\nold map\nfelt useful"));
        QTest::mouseClick(result->playButton(1), Qt::LeftButton);
        QTRY_COMPARE(result->playing(), 1);
        grab("speaking-result");
        // Moment 5 is the long turn, whose model answers open in a sheet over the debrief.
        SpeakingSamplesSheet::show(result, test.moments()[5]);
        QTRY_VERIFY(host->topLayer());
        grab("speaking-samples-sheet");
        host->topLayer()->finish();
        QTRY_VERIFY(!host->topLayer());
        Navigator::push(host.get(), new SpeakingSamplesPage(test));
        grab("speaking-samples-page");
        auto *list = new SpeakingTestListPage;
        Navigator::push(host.get(), list);
        grab("speaking-list");
        // Opens the briefing sheet straight from the list for the fixture test, without tapping a
        // card.
        list->showBriefing(test);
        grab("speaking-briefing");
    }
};

QUILLET_TEST_MAIN(TstMocktestSpeakingPages)
#include "tst_mocktest_speaking_pages.moc"
