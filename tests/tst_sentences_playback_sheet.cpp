/*
 * Drives the sentence playback-control bottom sheet end to end in a Qt test. Each test opens the
 * sheet over a scripted audio backend, clicks its controls, and checks three things: the commands
 * the backend received, the player state and label texts, and the play count stored in the
 * database. init builds a fresh fixture, key-value store, settings, database row, audio player and
 * overlay host before every test. cleanup takes down the host before the player is replaced.
 * Table-driven checks of the static formatters come first, then sheet behaviour, and a last test
 * swaps in a real PulseAudio engine and plays a tone file through a range twice.
 */
#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/playback_control_modal_state.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/sentence_rows.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/playback_control_modal.h"
#include "ui/sentences/tappable_sentence_text.h"
#include "ui/shared/practice_badge.h"
#include "ui/shared/range_slider.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// Id of the single sentence row inserted in init; every test opens the sheet for this row, and the
// notebook callback is expected to receive it.
constexpr std::int64_t kId = 7;
// Play count stored with the row, so each completed play is checked as this plus the plays so far,
// for example 5 after the first and 6 after the second.
constexpr std::int64_t kStoredPlays = 4;
// Expected both as the player source title after loading and as the text of the tappable sentence
// widget.
const QString kEnglish = QStringLiteral("Practice makes progress.");

// What the Sentences tab's tune button does: load the stored clip, then open the sheet.
QCoro::Task<> openAsTuneButton(QPointer<QWidget> context, SentenceModel sentence, PlaybackSheetActions actions) {
    // The sheet opens only when loading succeeded and the context widget still exists; context is
    // a QPointer, so it reads null if the page was destroyed while the load was awaited.
    const bool loaded = co_await loadSentenceForPlaybackSheet(sentence);
    if (loaded && context)
        co_await showPlaybackControlModal(context, std::move(sentence), std::move(actions));
}
} // namespace

// Qt Test runs init before and cleanup after every private slot, so each test gets its own
// database row, audio player and overlay host.
class TestPlaybackSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Top-level window 1280 by 900 whose base page parents the sheet; its 900 px height is what
    // the panel height and bottom edge are checked against.
    std::unique_ptr<RootOverlayHost> host;
    // Non-owning: ownership passes to the app audio player in init, so this pointer is only valid
    // until that player is replaced.
    ScriptedAudioBackend *backend = nullptr;
    QList<std::int64_t> played; // numOfPlaybacks of each row reported to the opener
    QStringList opener;         // "notebook <headword> <id>", "dictionary <word>"

    // Fetched each time rather than cached, since init and the real-engine test install a new
    // player.
    AudioPlayer &player() { return appAudioPlayer(); }
    // Reads the count back from the database, which is how tests see that the sheet stored a
    // completed play.
    std::int64_t stored() { return storedSentence(kId).numOfPlaybacks; }

    // The lambdas capture pointers to the two log fields rather than this, and only append to
    // them.
    PlaybackSheetActions actions() {
        PlaybackSheetActions a;
        auto *counts = &played;
        auto *log = &opener;
        a.onPlayed = [counts](const SentenceModel &row) { counts->append(row.numOfPlaybacks); };
        a.onAddToNotebook = [log](QWidget *context, QString headword, std::int64_t id) {
            // Logs only when the given widget lies inside a bottom sheet, so a callback handed a
            // context outside the sheet leaves its expected entry missing.
            if (BottomSheet::of(context))
                log->append(QStringLiteral("notebook %1 %2").arg(headword).arg(id));
        };
        a.onDictionary = [log](QWidget *context, QString word) -> QCoro::Task<> {
            if (BottomSheet::of(context))
                log->append(QStringLiteral("dictionary ") + word);
            // The outer lambda is not a coroutine: it logs before returning, then hands back an
            // already finished task.
            return []() -> QCoro::Task<> { co_return; }();
        };
        return a;
    }

    // Opens the sheet as the tune button does (the stored clip loaded, paused
    // at 0), or over a player that holds nothing.
    PlaybackControlModal *open(bool loaded = true) {
        // The loaded path first writes a clip file so the load step can succeed, then opens
        // through openAsTuneButton.
        if (loaded) {
            writeFile(fx->documents() + QStringLiteral("/STC.T.7.mp3"), QByteArray("mp3"));
            detach(openAsTuneButton(host->basePage(), storedSentence(kId), actions()));
        } else {
            // Both paths are detached, so open polls for the sheet widget instead of awaiting the
            // task.
            detach(showPlaybackControlModal(host->basePage(), storedSentence(kId), actions()));
        }
        // Yields null if no sheet appears within 5 s; every caller checks the result with QVERIFY
        // before using it.
        if (!QTest::qWaitFor([&] { return host->findChild<PlaybackControlModal *>() != nullptr; }, 5000))
            return nullptr;
        return host->findChild<PlaybackControlModal *>();
    }

    static QAbstractButton *button(PlaybackControlModal *m, const char *name) {
        // Looks controls up by objectName, so renaming a widget in the sheet breaks these lookups.
        return m->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    static QString text(PlaybackControlModal *m, const char *name) {
        return m->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    // The engine plays and no seek is settling.
    bool waitPlaying(PlaybackControlModal *m) {
        // isSeeking is checked too, so a test does not act while a seek the sheet started is still
        // settling; the wait gives up after 5 s.
        return QTest::qWaitFor([&] { return backend->enginePlaying && !m->state()->isSeeking(); }, 5000);
    }
    // Every step after the end of a play has run.
    static bool waitSettled(PlaybackControlModal *m) {
        return QTest::qWaitFor([&] { return !m->state()->isHandlingCompletion() && !m->state()->isSeeking(); }, 5000);
    }
    void useRange(PlaybackControlModal *m, double start, double end) {
        // Moves the slider handles, then runs the state's _setRange task to completion, so the
        // range is active by the time useRange returns.
        m->state()->setSliderRange(PlaybackRange{start, end});
        waitTask(m->state()->_setRange());
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // The settings service is built on this store, so the store is put first.
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        Services::put(std::make_unique<SettingsService>(store));
        waitTask(DatabaseService::initialize());
        // One sentence with 4 plays and 2 reviews; the opened sheet shows these as totalPlays "4"
        // and reviews "2".
        waitTask(DatabaseService::addSentences({sentenceEntry(
            kId, {{"English", kEnglish}, {"Question", "Do you practise every day?"}, {"NumOfPlaybacks", qlonglong(kStoredPlays)},
                  {"NumOfReviews", 2}})}));
        backend = new ScriptedAudioBackend;
        // A 6000 ms clip gives the whole-clip range 0 to 6000, the "00:06" end label and 12 slider
        // divisions.
        backend->clipDuration = 6000;
        installAppAudioPlayer(std::unique_ptr<AudioBackend>(backend));
        host = std::make_unique<RootOverlayHost>(QSize(1280, 900));
        host->show();
        // The callback logs are cleared here because the test object, unlike the fixture, lives
        // across all tests.
        played.clear();
        opener.clear();
    }
    void cleanup() {
        // Restores the default theme, since the font test applies a custom or dark theme that
        // would otherwise carry into later tests.
        AppTheme::instance().apply(ThemeSettings{});
        host.reset();
        // A real engine must go while the application still runs.
        installScriptedAudioPlayer();
        fx.reset();
    }

    // ---------------------------------------------------------------- formats

    void rangeDivisions_data() {
        // The rows pin one division per started 500 ms, at least 1 and at most 9999. For example,
        // 3200 ms is 6.4 steps rounded up to 7, 500 ms is exactly 1 and 501 ms needs 2. 4,999,000
        // ms is exactly 9998, one millisecond more rounds up to 9999, and 5,000,000 ms would be
        // 10000 but is held at 9999.
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("divisions");
        QTest::newRow("3.2 s") << qint64(3200) << 7;
        QTest::newRow("300 ms") << qint64(300) << 1;
        QTest::newRow("501 ms") << qint64(501) << 2;
        QTest::newRow("exactly 500 ms") << qint64(500) << 1;
        QTest::newRow("4,999,000 ms") << qint64(4999000) << 9998;
        QTest::newRow("just over") << qint64(4999001) << 9999;
        QTest::newRow("5,000,000 ms") << qint64(5000000) << 9999;
    }
    void rangeDivisions() {
        QFETCH(qint64, duration);
        QFETCH(int, divisions);
        QCOMPARE(PlaybackControlModalState::rangeDivisions(duration), divisions);
    }

    void timeTexts_data() {
        // positionText keeps total minutes and milliseconds, while _fmt drops milliseconds without
        // rounding and wraps minutes at 60. So 3,725,500 ms, which is 62 min 5.5 s, reads
        // 62:05.500 and 02:05, and 59,999 ms stays 00:59.
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("zero") << qint64(0) << "00:00.000" << "00:00";
        QTest::newRow("75.5 s") << qint64(75500) << "01:15.500" << "01:15";
        QTest::newRow("over an hour") << qint64(3725500) << "62:05.500" << "02:05";
        QTest::newRow("just under a minute") << qint64(59999) << "00:59.999" << "00:59";
    }
    void timeTexts() {
        QFETCH(qint64, ms);
        QFETCH(QString, readout);
        QFETCH(QString, wrapped);
        QCOMPARE(PlaybackControlModalState::positionText(ms), readout);
        QCOMPARE(PlaybackControlModalState::_fmt(ms), wrapped);
    }

    // ---------------------------------------------------------------- the sheet

    void opensLoadedAndPausedAtStart() {
        // Marks the sentence as playing on the home page first, so the check below shows that
        // opening the sheet resets it to -1.
        CTRLHomePage().playingId.set(kId);
        // Set before opening, so the speed title shows the sheet reading the player's current
        // speed.
        waitTask(player().setSpeed(1.2));
        auto *m = open();
        QVERIFY(m);
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        QCOMPARE(player().source()->tag.title, kEnglish);
        QCOMPARE(player().source()->tag.album, "Sentences");
        // Loading never starts playback: no play command is sent, and the player stays ready and
        // paused at 0.
        QCOMPARE(backend->commands.count("play"), 0);
        QCOMPARE(player().state(), (PlayerState{false, ProcessingState::Ready}));
        QCOMPARE(player().position.get(), 0);
        QCOMPARE(m->state()->duration(), 6000);
        QCOMPARE(m->state()->sliderRange(), (PlaybackRange{0, 6000}));
        QCOMPARE(text(m, "playbackTitle"), "Playback Controls");
        QCOMPARE(text(m, "positionReadout"), "00:00.000");
        QCOMPARE(text(m, "speedCardTitle"), "Playback Speed: 1.2x");
        QCOMPARE(text(m, "rangeStartTime"), "00:00");
        QCOMPARE(text(m, "rangeEndTime"), "00:06");
        QCOMPARE(text(m, "rangeCaption"), "Adjust then tap \"Set Range\"");
        QCOMPARE(text(m, "totalPlays"), "4");
        QCOMPARE(text(m, "reviews"), "2");
        // 6000 ms at one division per started 500 ms gives 12.
        QCOMPARE(m->findChild<RangeSlider *>("rangeSlider")->divisions(), 12);
        QVERIFY(m->findChild<QWidget *>("questionBox")->isVisible());
        QVERIFY(!m->findChild<QWidget *>("rangeSpinner")->isVisible());
        QVERIFY(button(m, "rangeButton")->isEnabled());
        QVERIFY(button(m, "startRepeat")->isVisible());
        QVERIFY(!button(m, "stopRepeat")->isVisible());
        // 92 % of the window high once it has slid in.
        QTRY_COMPARE(BottomSheet::of(m)->panelRect().height(), int(900 * 0.92));
        // QRect bottom is inclusive, so a panel flush with the 900 px window reports 899; QTRY
        // waits out the slide-in.
        QTRY_COMPARE(BottomSheet::of(m)->panelRect().bottom(), 899);
    }

    void playBeforeAnyDuration() {
        // Without a loaded clip there is no duration, so the range area shows a spinner instead of
        // the slider, and the range button is disabled.
        auto *m = open(false);
        QVERIFY(m);
        QVERIFY(m->findChild<QWidget *>("rangeSpinner")->isVisible());
        QVERIFY(!m->findChild<QWidget *>("rangeSlider")->isVisible());
        QVERIFY(!button(m, "rangeButton")->isEnabled());
        // Play reports an error snackbar and sends nothing to the backend.
        button(m, "playPause")->click();
        Snackbar *bar = host->snackbar();
        QVERIFY(bar);
        QCOMPARE(bar->title(), "Error");
        QCOMPARE(bar->message(), "Audio not loaded.");
        QVERIFY(backend->commands.isEmpty());
        QVERIFY(!player().playing());
    }

    void seekButtonsStayInside_data() {
        // Each row starts at position, taps one step button and expects a single seek to target.
        // The step is clamped to the active range when ranged, or to 0 and the 6000 ms clip
        // otherwise. For example, 4000 plus 3000 is 7000, held at 5000 in the range and at 6000
        // without one, and with no duration a forward step lands on 0.
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("ranged"); // range 2.0 s to 5.0 s
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("target");
        QTest::newRow("+3s stops at the range end") << true << true << qint64(4000) << "seekForward3" << qint64(5000);
        QTest::newRow("-3s stops at the range start") << true << true << qint64(2500) << "seekBack3" << qint64(2000);
        QTest::newRow("+1s inside the range") << true << true << qint64(3000) << "seekForward1" << qint64(4000);
        QTest::newRow("-1s inside the clip") << true << false << qint64(2500) << "seekBack1" << qint64(1500);
        QTest::newRow("+3s stops at the clip end") << true << false << qint64(4000) << "seekForward3" << qint64(6000);
        QTest::newRow("-3s stops at 0") << true << false << qint64(1000) << "seekBack3" << qint64(0);
        QTest::newRow("no duration: +3s goes to 0") << false << false << qint64(0) << "seekForward3" << qint64(0);
    }
    void seekButtonsStayInside() {
        QFETCH(bool, loaded);
        QFETCH(bool, ranged);
        QFETCH(qint64, position);
        QFETCH(QString, button);
        QFETCH(qint64, target);
        auto *m = open(loaded);
        QVERIFY(m);
        if (ranged)
            useRange(m, 2000, 5000);
        // Seeks through the player directly, then clears the log so only the button's own command
        // is compared.
        waitTask(player().seek(position));
        backend->commands.clear();
        m->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(backend->commands, QStringList{QStringLiteral("seek %1").arg(target)});
        QCOMPARE(player().position.get(), target);
        QVERIFY(!player().playing());
        // The sheet reports seeking right after the click and clears it later, which the QTRY
        // waits for.
        QVERIFY(m->state()->isSeeking());
        QTRY_VERIFY(!m->state()->isSeeking());
    }

    void setRangeSeeksOnlyFromOutside_data() {
        // The range is 2000 to 5000: a position inside stays, while anything outside, including
        // exactly 5000, moves to the range start, so the end itself counts as outside.
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("after");
        QTest::newRow("inside") << qint64(3000) << qint64(3000);
        QTest::newRow("before") << qint64(1000) << qint64(2000);
        QTest::newRow("at the end") << qint64(5000) << qint64(2000);
        QTest::newRow("after") << qint64(5500) << qint64(2000);
    }
    void setRangeSeeksOnlyFromOutside() {
        QFETCH(qint64, position);
        QFETCH(qint64, after);
        auto *m = open();
        QVERIFY(m);
        waitTask(player().seek(position));
        backend->commands.clear();
        useRange(m, 2000, 5000);
        // A seek is sent only when the position had to move; the inside row expects none at all.
        QCOMPARE(backend->commands.filter("seek").size(), position == after ? 0 : 1);
        QCOMPARE(player().position.get(), after);
        QVERIFY(!player().playing());
        // The badge shows the range in wrapped mm:ss form, and the caption its length, 5000 minus
        // 2000 ms.
        QCOMPARE(m->findChild<PracticeBadge *>("rangeActiveTag")->label(), "Active: 00:02 → 00:05");
        QCOMPARE(text(m, "rangeCaption"), "Duration: 00:03");
        QCOMPARE(button(m, "rangeButton")->text(), "Reset");
        QCOMPARE(button(m, "rangeButton")->toolTip(), "Clear the range and use the whole clip");
        // The slider stays locked while a range is active.
        QVERIFY(!m->findChild<RangeSlider *>("rangeSlider")->isEnabled());
        // Reset gives back the whole clip and an unlocked slider, and plays nothing.
        button(m, "rangeButton")->click();
        QVERIFY(!player().playing());
        QVERIFY(!m->state()->activeRange());
        QCOMPARE(m->state()->sliderRange(), (PlaybackRange{0, 6000}));
        QCOMPARE(button(m, "rangeButton")->text(), "Set Range");
        QVERIFY(m->findChild<RangeSlider *>("rangeSlider")->isEnabled());
        QVERIFY(!m->findChild<QWidget *>("rangeActiveTag"));
    }

    void repeatRun_data() {
        // The repeat counter starts at 1 and the interval at 0, so count minus 1 and interval taps
        // reach the row's values.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("interval");
        QTest::newRow("3 plays, 2 s apart") << 3 << 2;
        QTest::newRow("1 play") << 1 << 0;
    }
    void repeatRun() {
        QFETCH(int, count);
        QFETCH(int, interval);
        auto *m = open();
        QVERIFY(m);
        for (int i = 1; i < count; ++i)
            button(m, "repeatPlus")->click();
        for (int i = 0; i < interval; ++i)
            button(m, "intervalPlus")->click();
        QCOMPARE(text(m, "repeatValue"), QString::number(count));
        QCOMPARE(text(m, "intervalValue"), QString::number(interval));
        waitTask(player().seek(2500)); // a run starts from 0 wherever the player stands

        // When each play started and each pause came.
        QElapsedTimer clock;
        clock.start();
        QList<qint64> starts, pauses;
        bool wasPlaying = false;
        // Records elapsed time at each switch between playing and paused, giving parallel lists of
        // start and pause times.
        player().playerState.onChanged(m, [&] {
            if (player().playing() != wasPlaying)
                (player().playing() ? starts : pauses) << clock.elapsed();
            wasPlaying = player().playing();
        });

        button(m, "startRepeat")->click();
        QVERIFY(button(m, "stopRepeat")->isVisible());
        QVERIFY(!button(m, "startRepeat")->isVisible());
        // Each pass waits for the engine to play, checks the status text, ends the clip, and waits
        // for the stored count to rise by one before the next play.
        for (int n = 1; n <= count; ++n) {
            QVERIFY2(waitPlaying(m), qPrintable(QStringLiteral("play %1").arg(n)));
            QCOMPARE(text(m, "repeatStatus"), QStringLiteral("Playing %1 of %2").arg(n).arg(count));
            if (n == 1)
                QCOMPARE(backend->commands.filter("seek").last(), "seek 0");
            backend->finishClip();
            QTRY_COMPARE(stored(), kStoredPlays + n);
            QVERIFY(!player().playing());
        }
        QVERIFY(waitSettled(m));
        QVERIFY(!m->state()->isRepeating());
        QVERIFY(button(m, "startRepeat")->isVisible());
        // After the run the player is paused, ready and rewound to 0.
        QCOMPARE(player().state(), (PlayerState{false, ProcessingState::Ready}));
        QCOMPARE(player().position.get(), 0);
        QCOMPARE(starts.size(), count);
        // Each play after the first must start at least the interval after the previous pause,
        // 2000 ms for the 2 s row.
        for (int i = 1; i < count; ++i)
            QVERIFY2(starts.at(i) - pauses.at(i - 1) >= interval * 1000,
                     qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(starts.at(i) - pauses.at(i - 1))));
        QList<std::int64_t> counts;
        for (int n = 1; n <= count; ++n)
            counts << kStoredPlays + n;
        // The opener sees the updated count after each play: 5, 6 and 7 for three plays.
        QCOMPARE(played, counts);
        QCOMPARE(text(m, "totalPlays"), QString::number(kStoredPlays + count));
    }

    void stopRepeatDuringInterval() {
        auto *m = open();
        QVERIFY(m);
        m->state()->setRepeatCount(3);
        // A 30 s interval keeps the sheet waiting after the first play long enough to stop the run
        // mid-wait.
        m->state()->setIntervalSeconds(30);
        button(m, "startRepeat")->click();
        QVERIFY(waitPlaying(m));
        backend->finishClip();
        QTRY_COMPARE(stored(), kStoredPlays + 1);
        QVERIFY(m->state()->isHandlingCompletion()); // waiting out the interval
        backend->commands.clear();
        // Stopping ends the run at once, and no further play command may follow.
        button(m, "stopRepeat")->click();
        QVERIFY(!m->state()->isRepeating());
        QVERIFY(button(m, "startRepeat")->isVisible());
        // The wait ends with the run, so the next play's end is handled again.
        QVERIFY(waitSettled(m));
        QVERIFY(!backend->commands.contains("play"));
        QCOMPARE(stored(), kStoredPlays + 1);
        // A plain play afterwards ends and is counted as usual, showing the abandoned wait left
        // completion handling free.
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        backend->finishClip();
        QTRY_COMPARE(stored(), kStoredPlays + 2);
        QVERIFY(waitSettled(m));
        QCOMPARE(player().position.get(), 0);
        QCOMPARE(played, (QList<std::int64_t>{kStoredPlays + 1, kStoredPlays + 2}));
    }

    void pauseEndsRun() {
        auto *m = open();
        QVERIFY(m);
        m->state()->setRepeatCount(3);
        button(m, "startRepeat")->click();
        QVERIFY(waitPlaying(m));
        // Moves playback to 1500 ms so resuming can be told apart from restarting at 0.
        backend->moveTo(1500);
        button(m, "playPause")->click();
        QTRY_VERIFY(!player().playing());
        QVERIFY(!m->state()->isRepeating());
        QVERIFY(button(m, "startRepeat")->isVisible());
        // Play now plays once from where it paused.
        backend->commands.clear();
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        // Resuming after the pause sends a bare play with no seek, and plays once rather than
        // continuing the run.
        QCOMPARE(backend->commands, QStringList{"play"});
        backend->finishClip();
        QTRY_COMPARE(stored(), kStoredPlays + 1);
        QVERIFY(waitSettled(m));
        // Even a single play rewinds to 0 once its end is handled.
        QCOMPARE(player().position.get(), 0);
        QCOMPARE(backend->commands.count("play"), 1);
        QVERIFY(!m->state()->isRepeating());
    }

    void readoutLeavesTheEndAfterAPlay() {
        // The engine may report the end it had just reached once more after
        // the rewind that follows a play: the readout stays at 0, a step goes
        // on from there, and the play counts once.
        auto *m = open();
        QVERIFY(m);
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        backend->finishClip();
        // The sheet answers the first end with seek 0; the backend then reports the old end
        // position and a Completed state once more.
        QTRY_COMPARE(backend->commands.last(), "seek 0");
        backend->moveTo(backend->clipDuration);
        backend->report(ProcessingState::Completed);
        QVERIFY(waitSettled(m));
        QCOMPARE(text(m, "positionReadout"), "00:00.000");
        QCOMPARE(stored(), kStoredPlays + 1);
        // A +1 s step lands on 1000, which shows the readout really stood at 0 and not at the clip
        // end.
        button(m, "seekForward1")->click();
        QCOMPARE(text(m, "positionReadout"), "00:01.000");
        QVERIFY(waitSettled(m));
        QCOMPARE(stored(), kStoredPlays + 1);
        QCOMPARE(played.size(), 1);
    }

    void rangePlayEndsBeforeRangeEnd() {
        auto *m = open();
        QVERIFY(m);
        useRange(m, 2000, 5000);
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        // With the range end at 5000, the play is still running at 4799 and is ended by 4800, 200
        // ms early, and is then rewound to the range start, 2000.
        backend->moveTo(4799);
        QVERIFY(player().playing());
        backend->moveTo(4800);
        QVERIFY(!player().playing());
        QTRY_COMPARE(stored(), kStoredPlays + 1);
        QVERIFY(waitSettled(m));
        QCOMPARE(player().position.get(), 2000);

        // A position reported while a seek settles does not end the play.
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        button(m, "seekForward3")->click(); // to the range end, 5.0 s
        QCOMPARE(player().position.get(), 5000);
        // 5020 is past the range end, but the seek is still settling, so play continues and
        // nothing is counted.
        backend->moveTo(5020);
        QVERIFY(player().playing());
        QTRY_VERIFY(!m->state()->isSeeking());
        QCOMPARE(stored(), kStoredPlays + 1);
        // Once the seek has settled, 5040 ends the play, and it is counted.
        backend->moveTo(5040);
        QTRY_COMPARE(stored(), kStoredPlays + 2);
        QVERIFY(waitSettled(m));

        // The clip's own end does not end a range play; play then starts at the range start.
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        button(m, "seekBack1")->click(); // settling: the end below is not a range end
        // The engine stops and reports Completed at the clip end while the seek settles, so this
        // play is not counted.
        backend->enginePlaying = false;
        backend->report(ProcessingState::Completed);
        QTRY_COMPARE(player().state(), (PlayerState{false, ProcessingState::Completed}));
        QTRY_VERIFY(!m->state()->isSeeking());
        QCOMPARE(stored(), kStoredPlays + 2);
        backend->commands.clear();
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        // From the Completed state, Play seeks back to the range start before playing.
        QCOMPARE(backend->commands, (QStringList{"seek 2000", "play"}));
    }

    void countersStayWithinLimits_data() {
        // repeat runs from 1 to 20 and interval from 0 to 30; each control is found by the prefix
        // plus Minus, Plus or Value.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("repeats") << "repeat" << 1 << 20;
        QTest::newRow("interval") << "interval" << 0 << 30;
    }
    void countersStayWithinLimits() {
        QFETCH(QString, name);
        QFETCH(int, low);
        QFETCH(int, high);
        auto *m = open();
        QVERIFY(m);
        auto *minus = m->findChild<QAbstractButton *>(name + "Minus");
        auto *plus = m->findChild<QAbstractButton *>(name + "Plus");
        auto *value = m->findChild<QLabel *>(name + "Value");
        QVERIFY(!minus->isEnabled());
        QCOMPARE(value->text(), QString::number(low));
        // Clicks five times past the limit, so extra clicks must be ignored once plus is disabled
        // at the high bound.
        for (int i = 0; i < high + 5; ++i)
            plus->click();
        QCOMPARE(value->text(), QString::number(high));
        QVERIFY(!plus->isEnabled());
        QVERIFY(minus->isEnabled());
        for (int i = 0; i < high + 5; ++i)
            minus->click();
        QCOMPARE(value->text(), QString::number(low));
    }

    void closingStartsNoFurtherPlay_data() {
        // Interval 0 closes the sheet while the seek for the next play settles, and interval 1
        // closes it during the one-second wait.
        QTest::addColumn<int>("interval");
        QTest::newRow("while the next play's seek settles") << 0;
        QTest::newRow("during the interval") << 1;
    }
    void closingStartsNoFurtherPlay() {
        QFETCH(int, interval);
        auto *m = open();
        QVERIFY(m);
        m->state()->setRepeatCount(3);
        m->state()->setIntervalSeconds(interval);
        button(m, "startRepeat")->click();
        QVERIFY(waitPlaying(m));
        QPointer<PlaybackControlModal> guard(m);
        backend->finishClip();
        // Taken after the first end, so any play started later would raise it.
        const int playsBefore = backend->commands.count("play");
        // Escape closes the sheet; the QPointer turns null once the sheet is deleted.
        QTest::keyClick(m, Qt::Key_Escape);
        QTRY_VERIFY(!guard);
        // Long enough for the interval and the seek after it to have passed.
        QTest::qWait(interval * 1000 + 600);
        QCOMPARE(backend->commands.count("play"), playsBefore);
        QVERIFY(!player().playing());
        QCOMPARE(stored(), kStoredPlays + 1);
    }

    void completionFailureEndsRunAndKeepsSheetUsable() {
        LogCapture log;
        auto *m = open();
        QVERIFY(m);
        m->state()->setRepeatCount(2);
        button(m, "startRepeat")->click();
        QVERIFY(waitPlaying(m));
        // Closing the database makes storing the play fail when the clip ends.
        DatabaseService::close();
        backend->finishClip();
        // The failure is logged in red under the sheet's prefix, and the run ends instead of
        // continuing.
        QTRY_VERIFY(log.contains(LogCapture::red("Playback sheet: The database is not open")));
        QVERIFY(waitSettled(m));
        QVERIFY(!m->state()->isRepeating());
        QVERIFY(button(m, "startRepeat")->isVisible());
        QVERIFY(!player().playing());
        // The next play's end is handled and counted as usual.
        AppFixture::openDatabase();
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        backend->finishClip();
        QTRY_COMPARE(stored(), kStoredPlays + 1);
        QCOMPARE(played, QList<std::int64_t>{kStoredPlays + 1});
    }

    void everyTextFollowsALiveFontChange_data() {
        // Each row lists texts that must follow a live font change in that state; the theme's
        // third value is true only for the dark row.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("opened") << "opened"
                                << QStringList{"Playback Controls", "Do you practise every day?", kEnglish,
                                               "Add sentence to Notebook", "Playback", "-3s", "+1s", "00:00.000",
                                               "Playback Range", "Set Range", "00:06", "Adjust then tap \"Set Range\"",
                                               "Playback Speed: 1.0x", "0.5x", "1.5x", "Repeat Settings",
                                               "Number of Repeats:", "Interval (seconds):", "Start Repeat",
                                               "Statistics", "4", "Total Plays", "Reviews"};
        QTest::newRow("range set") << "range" << QStringList{"Reset", "Active: 00:01 → 00:03", "Duration: 00:02"};
        QTest::newRow("repeating") << "repeating" << QStringList{"Playing 1 of 1", "Stop Repeat"};
        QTest::newRow("dark") << "dark" << QStringList{"Playback Controls", kEnglish, "Statistics"};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, state);
        QFETCH(QStringList, texts);
        AppTheme::instance().apply(ThemeSettings{"Open Sans", 1.0, state == "dark"});
        auto *m = open();
        QVERIFY(m);
        // Waits for the slide-in to finish, so layout is stable before fonts change.
        QTRY_COMPARE(BottomSheet::of(m)->panelRect().bottom(), 899);
        if (state == "range")
            useRange(m, 1000, 3000);
        if (state == "repeating") {
            button(m, "startRepeat")->click();
            QVERIFY(waitPlaying(m));
        }
        QWidget *body = m->findChild<QWidget *>("playbackBody");
        // The test passes only on an empty fault string, which is printed as the failure message
        // otherwise.
        const QString fault = TextFontRecorder::liveChangeFault({m->findChild<QWidget *>("playbackHeader"), body}, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The body is laid out again for the larger texts: nothing is squeezed.
        QTRY_VERIFY(body->height() >= body->sizeHint().height());
        auto *english = m->findChild<TappableSentenceText *>("sentenceText");
        // The sentence text must be exactly as tall as it needs at its current width.
        QCOMPARE(english->height(), english->heightForWidth(english->width()));
    }

    void closingLeavesPlaybackAtChosenSpeed() {
        auto *m = open();
        QVERIFY(m);
        auto *speed = m->findChild<RangeSlider *>("speedSlider");
        speed->setFocus();
        // One Right key press moves speed a step from 1.0 to 1.1, and the player takes it at once.
        QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(text(m, "speedCardTitle"), "Playback Speed: 1.1x");
        QCOMPARE(player().speed.get(), 1.1);
        button(m, "playPause")->click();
        QVERIFY(waitPlaying(m));
        QPointer<PlaybackControlModal> guard(m);
        // Closing while playing leaves the player running at 1.1 and sends no pause.
        button(m, "playbackClose")->click();
        QTRY_VERIFY(!guard);
        QVERIFY(player().playing());
        QCOMPARE(player().speed.get(), 1.1);
        QCOMPARE(backend->commands.count("pause"), 0);
        // Its end is no longer the sheet's to count.
        backend->finishClip();
        QTRY_VERIFY(!player().playing());
        // After the sheet has closed, the clip's end is not counted, so the stored count stays at
        // 4.
        QCOMPARE(stored(), kStoredPlays);
    }

    void wordActionsReachTheOpener() {
        auto *m = open();
        QVERIFY(m);
        auto *english = m->findChild<TappableSentenceText *>("sentenceText");
        QCOMPARE(english->text(), kEnglish);
        QCOMPARE(m->findChild<TappableSentenceText *>("questionText")->text(), "Do you practise every day?");
        // pick taps the second character of the English text, inside the word Practice, picks one
        // menu entry, and waits for the tapped word to clear.
        const auto pick = [&](int entry) {
            QTest::mouseClick(english, Qt::LeftButton, {}, english->characterRect(1).center().toPoint());
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->actions().at(entry)->trigger();
            menu->hide();
            QTRY_VERIFY(!english->menuWord());
        };
        // Entry 1 copies the word and confirms with a snackbar.
        pick(1);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), "Practice");
        QCOMPARE(host->snackbar()->title(), "Copied \"Practice\"");
        pick(2);
        pick(0);
        button(m, "addSentenceToNotebook")->click();
        // The sentence button passes the whole English text with id 7, both word entries pass the
        // tapped word, and the list is compared in order.
        QTRY_COMPARE(opener, (QStringList{"notebook Practice 7", "dictionary Practice",
                                         "notebook Practice makes progress. 7"}));
    }

    void keyboardReachesEveryControl() {
        // The window must be active for Tab to move keyboard focus.
        QVERIFY(host->showActive());
        auto *m = open();
        QVERIFY(m);
        // A control of the page under the sheet is never reached.
        auto *beneath = new QPushButton(QStringLiteral("Practice"), host->basePage());
        beneath->show();
        QStringList reached;
        // Tabs up to 40 times, stopping once 20 distinct controls have been seen; every focused
        // widget must lie inside the sheet, so focus never escapes to the button beneath.
        for (int i = 0; i < 40 && reached.size() < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            QVERIFY2(m->isAncestorOf(w), qPrintable(w->objectName()));
            if (!reached.contains(w->objectName()))
                reached << w->objectName();
        }
        // Neither minus button appears because both are disabled at their low bounds, and
        // stopRepeat is hidden while no run is going.
        const QStringList expected{"playbackClose", "questionText", "sentenceText", "addSentenceToNotebook",
                                   "seekBack3",     "seekBack1",    "playPause",    "seekForward1",
                                   "seekForward3",  "rangeButton",  "rangeSlider",  "speedSlider",
                                   "repeatPlus",    "intervalPlus", "startRepeat"};
        QCOMPARE(reached.mid(0, expected.size()), expected);
        // Space and Enter act on the focused control; Escape closes the sheet.
        auto *plus = button(m, "repeatPlus");
        plus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(plus, Qt::Key_Space);
        QCOMPARE(text(m, "repeatValue"), "2");
        // Return is checked with QTRY, so it may take effect after the key event returns, while
        // Space acts during it.
        QTest::keyClick(plus, Qt::Key_Return);
        QTRY_COMPARE(text(m, "repeatValue"), "3");
        QPointer<PlaybackControlModal> guard(m);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!guard);
    }

    // ---------------------------------------------------------------- real engine

    void realClipThroughRangeAndRepeat() {
        host.reset(); // no sheet may outlive the player it uses
        installAppAudioPlayer(std::make_unique<PulseAudioBackend>());
        host = std::make_unique<RootOverlayHost>(QSize(1280, 900));
        host->show();
        // The real engine needs a real clip, so the tone test file is written to the same path the
        // scripted tests use.
        QVERIFY(writeFile(fx->documents() + QStringLiteral("/STC.T.7.mp3"), testData("tone_3s.mp3")));
        detach(openAsTuneButton(host->basePage(), storedSentence(kId), actions()));
        // Real loading and playback are slower, so these waits allow 10 s to open and 20 s to
        // finish.
        QTRY_VERIFY_WITH_TIMEOUT(host->findChild<PlaybackControlModal *>(), 10000);
        auto *m = host->findChild<PlaybackControlModal *>();
        auto *st = m->state();
        // The measured duration only has to come within 200 ms of 3000.
        QVERIFY2(st->duration() > 2800 && st->duration() < 3200, qPrintable(QString::number(st->duration().value_or(0))));
        useRange(m, 500, 1800);
        // Setting the range from position 0, before 500, seeks to the range start.
        QCOMPARE(player().position.get(), 500);
        st->setRepeatCount(2);
        QList<qint64> endings; // where each play was ended
        // Records the position whenever playback stops while the sheet handles a completion, one
        // entry per ended play.
        player().playerState.onChanged(m, [&] {
            if (!player().playing() && st->isHandlingCompletion())
                endings << player().position.get();
        });
        button(m, "startRepeat")->click();
        QTRY_VERIFY_WITH_TIMEOUT(stored() == kStoredPlays + 2 && !st->isRepeating(), 20000);
        QVERIFY(waitSettled(m));
        QCOMPARE(played, (QList<std::int64_t>{kStoredPlays + 1, kStoredPlays + 2}));
        QCOMPARE(endings.size(), 2);
        // Endings from 1600 up to, but not including, 2800 are accepted around the 1800 range end,
        // which keeps them below the clip end.
        for (qint64 at : endings)
            QVERIFY2(at >= 1600 && at < 2800, qPrintable(QString::number(at)));
        QVERIFY(!player().playing());
        // After the run the player is paused at the range start, 500.
        QCOMPARE(player().position.get(), 500);
        QVERIFY(button(m, "startRepeat")->isVisible());
    }
};

QUILLET_TEST_MAIN(TestPlaybackSheet)
#include "tst_sentences_playback_sheet.moc"
