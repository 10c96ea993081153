#include "core/base/clock.h"
#include "core/base/files.h"
#include "core/mocktest/speaking/speaking_interview.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/manual_ticks.h"
#include "support/mock_fixtures.h"
#include "support/scripted_audio_recorder.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
// One interview of the fixture test on the manual seconds, with a scripted
// microphone.
struct Interview {
    TimedTestSession session{0};
    ScriptedAudioRecorder *mic;
    std::unique_ptr<SpeakingInterview> run;
    int ended = 0;
    TimedTestSession::State endedAs = TimedTestSession::State::ready;

    explicit Interview(SpeakingTimings timings = {}, bool permission = true,
                       SpeakingTest test = MockFixtures::speakingTest()) {
        auto scripted = std::make_unique<ScriptedAudioRecorder>();
        scripted->permission = permission;
        mic = scripted.get();
        run = std::make_unique<SpeakingInterview>(std::move(test), timings, session, std::move(scripted));
        QObject::connect(&session, &TimedTestSession::ended, [this](TimedTestSession::State s) {
            ++ended;
            endedAs = s;
        });
        waitTask(run->begin());
    }
    QString timer() const { return run->timerText(); }
    // Ticks until the moment changes; returns the seconds it took.
    int ticksToLeave(ManualTicks &ticks) {
        const int from = run->index();
        int n = 0;
        while (run->index() == from && !run->finished() && n < 1000) {
            ticks.tick();
            ++n;
        }
        return n;
    }
    QStringList starts() const { return mic->commands.filter(QStringLiteral("start ")); }
    // From a moment 0 not recorded, on to question 1, which is answered and
    // recorded as usual: no banner, the recording mark, its file kept.
    void answerTheNextQuestion(ManualTicks &ticks) {
        ticks.tick();
        run->press();
        QCOMPARE(run->index(), 1);
        QCOMPARE(run->banner(), std::nullopt);
        ticks.tick();
        run->press();
        QVERIFY(run->showsRecording());
        ticks.tick();
        run->press();
        QVERIFY(run->recorder().recordings().count(1));
    }
};
} // namespace

class TstMocktestSpeakingInterview : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
    }
    void cleanup() {
        ticks.reset();
        fx.reset();
    }

    // A part-1 question with the default timings: reading 00:10 to 00:01,
    // recording from the 10th second (which is no answer second), 00:40
    // down, +00:01 with 9 s left over, moving on at 50 s.
    void readingThenAnswerThenOverrun() {
        Interview iv;
        QVERIFY(!iv.run->preparing());
        QCOMPARE(iv.run->title(), QStringLiteral("Part 1 · Introduction and interview"));
        QCOMPARE(iv.run->timerLabel(), QStringLiteral("Reading time"));
        QCOMPARE(iv.timer(), QStringLiteral("00:10"));
        QCOMPARE(iv.run->timerNote(), QStringLiteral("Your answer time starts after this"));
        QCOMPARE(iv.run->button(), SpeakingInterview::Button::startAnswering);
        QCOMPARE(SpeakingInterview::buttonText(iv.run->button()), QStringLiteral("Start answering"));
        QCOMPARE(iv.run->questionPosition(), QStringLiteral("Question 1 of 4"));
        QCOMPARE(iv.run->topic(), QStringLiteral("Hair"));
        QCOMPARE(iv.run->progress(), 1.0 / 12);
        QVERIFY(!iv.run->showsRecording());
        ticks->tick(9);
        QCOMPARE(iv.timer(), QStringLiteral("00:01"));
        QVERIFY(iv.starts().isEmpty());
        ticks->tick();
        QVERIFY(!iv.run->reading());
        QCOMPARE(iv.run->elapsed(), 0);
        QCOMPARE(iv.starts().size(), 1);
        QVERIFY(iv.starts()[0].endsWith(QStringLiteral("/moment_0.aac")));
        QVERIFY(iv.run->showsRecording());
        QCOMPARE(iv.run->timerLabel(), QStringLiteral("Suggested answer length"));
        QCOMPARE(iv.timer(), QStringLiteral("00:40"));
        QCOMPARE(iv.run->button(), SpeakingInterview::Button::nextQuestion);
        QVERIFY(!iv.run->autoMoves());
        QCOMPARE(iv.run->timerNote(), std::nullopt);
        ticks->tick(40);
        QCOMPARE(iv.timer(), QStringLiteral("00:00"));
        QVERIFY(!iv.run->over());
        ticks->tick();
        QCOMPARE(iv.timer(), QStringLiteral("+00:01"));
        QVERIFY(iv.run->over());
        QCOMPARE(iv.run->timerNote(), QStringLiteral("Over the suggested length - moving on in 9s"));
        ticks->tick(8);
        QCOMPARE(iv.run->index(), 0);
        ticks->tick();
        QCOMPARE(iv.run->index(), 1);
        QCOMPARE(iv.run->spent(), std::vector<int>{50});
        QCOMPARE(iv.run->total(), 60);
        QCOMPARE(iv.timer(), QStringLiteral("00:10"));
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(1));
    }

    // "Start answering" ends the countdown at once; the total counts every
    // second, the spent times only answer seconds.
    void startAnsweringEarly() {
        Interview iv;
        ticks->tick(3);
        iv.run->press();
        QVERIFY(!iv.run->reading());
        QCOMPARE(iv.starts().size(), 1);
        ticks->tick(12);
        iv.run->press();
        QCOMPARE(iv.run->index(), 1);
        QCOMPARE(iv.run->spent(), std::vector<int>{12});
        QCOMPARE(iv.run->total(), 15);
    }

    // The preparation counts 01:00 down, unrecorded, and moves on at 60 s;
    // the long turn shows 02:00, moves on by itself at 140 s.
    void preparationAndLongTurn() {
        Interview iv;
        for (int i = 0; i < 4; ++i) {
            ticks->tick(); // past the button's change of meaning
            iv.run->press();
            ticks->tick();
            iv.run->press();
        }
        QCOMPARE(iv.run->index(), 4);
        QCOMPARE(iv.run->title(), QStringLiteral("Part 2 · Long turn"));
        QCOMPARE(iv.run->timerLabel(), QStringLiteral("Preparation time"));
        QCOMPARE(iv.timer(), QStringLiteral("01:00"));
        QVERIFY(iv.run->autoMoves());
        QVERIFY(!iv.run->showsRecording());
        QCOMPARE(SpeakingInterview::buttonText(iv.run->button()), QStringLiteral("I'm ready to speak"));
        const int startsBefore = int(iv.starts().size());
        QCOMPARE(iv.ticksToLeave(*ticks), 60);
        QCOMPARE(int(iv.starts().size()), startsBefore + 1); // the long turn's, at once
        QVERIFY(iv.starts().last().endsWith(QStringLiteral("/moment_5.aac")));
        QCOMPARE(iv.run->timerLabel(), QStringLiteral("Speak for up to"));
        QCOMPARE(iv.timer(), QStringLiteral("02:00"));
        QVERIFY(iv.run->autoMoves());
        QVERIFY(iv.run->showsRecording());
        QCOMPARE(SpeakingInterview::buttonText(iv.run->button()), QStringLiteral("I've finished speaking"));
        ticks->tick(125);
        QCOMPARE(iv.run->timerNote(), QStringLiteral("Over the suggested length - moving on in 15s"));
        QCOMPARE(iv.ticksToLeave(*ticks), 15);
        QCOMPARE(iv.run->spent().back(), 140);
        QVERIFY(!iv.run->recorder().recordings().count(4));
    }

    // Auto-advance off: a question runs on past its limit with the round-off
    // note, also when "Start answering" came during the reading time, and
    // its one recording goes on; the preparation and the long turn still
    // move on.
    void autoAdvanceOff() {
        SpeakingTimings timings;
        timings.autoAdvance = false;
        Interview iv(timings);
        ticks->tick(3);
        iv.run->press();
        ticks->tick(300);
        QCOMPARE(iv.run->index(), 0);
        QCOMPARE(iv.timer(), QStringLiteral("+04:20"));
        QCOMPARE(iv.mic->commands.size(), 1);
        QVERIFY(iv.run->showsRecording());
        QCOMPARE(iv.run->timerNote(), QStringLiteral("Over the suggested length - round off when you are ready"));
        for (int i = 0; i < 4; ++i) {
            ticks->tick();
            if (iv.run->reading()) {
                iv.run->press();
                ticks->tick();
            }
            iv.run->press();
        }
        QCOMPARE(iv.run->index(), 4);
        QCOMPARE(iv.ticksToLeave(*ticks), 60);
        QCOMPARE(iv.ticksToLeave(*ticks), 140);
        QCOMPARE(iv.run->index(), 6);
    }

    // No reading time: the question's recording starts as it begins.
    void noReadingTime() {
        SpeakingTimings timings;
        timings.readingTime = std::chrono::seconds(0);
        Interview iv(timings);
        QVERIFY(!iv.run->reading());
        QCOMPARE(iv.starts().size(), 1);
        QCOMPARE(iv.run->timerLabel(), QStringLiteral("Suggested answer length"));
        QCOMPARE(iv.ticksToLeave(*ticks), 50);
        QCOMPARE(iv.starts().size(), 2);
    }

    // Left alone, the whole interview: 12 spent times, the total with the
    // reading seconds, eleven recordings (not the preparation's), the last
    // button and one hand-over.
    void fullRun() {
        AppClock::set([] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'123); });
        Interview iv;
        while (!iv.run->isLast())
            ticks->tick();
        ticks->tick(10);
        QCOMPARE(SpeakingInterview::buttonText(iv.run->button()), QStringLiteral("Finish the interview"));
        QCOMPARE(iv.run->progress(), 1.0);
        QCOMPARE(iv.run->questionPosition(), QStringLiteral("Question 6 of 6"));
        QCOMPARE(iv.run->topic(), QStringLiteral("Facilities in cities"));
        ticks->tick(80);
        QVERIFY(iv.run->finished());
        QCOMPARE(iv.ended, 1);
        QCOMPARE(iv.endedAs, TimedTestSession::State::submitted);
        const std::vector<int> spent{50, 50, 50, 50, 60, 140, 80, 80, 80, 80, 80, 80};
        QCOMPARE(iv.run->spent(), spent);
        QCOMPARE(iv.run->total(), 50 * 4 + 60 + 140 + 80 * 6 + 10 * 10);
        const QString folder = fx->documents() + "/speaking/speaking-9/1700000000123";
        QCOMPARE(iv.run->recorder().folder(), folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 11);
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(11));
        QVERIFY(!iv.run->recorder().recordings().count(4));
        QCOMPARE(iv.run->recorder().recordings().at(11), folder + "/moment_11.aac");
        ticks->tick(5);
        QCOMPARE(iv.ended, 1);
        QCOMPARE(iv.run->total(), 50 * 4 + 60 + 140 + 80 * 6 + 10 * 10);
    }

    // No microphone: a warning in the log, no folder, the banner in every
    // moment, no recording mark and no recordings; the interview runs on.
    void noMicrophone() {
        LogCapture log;
        Interview iv({}, false);
        QVERIFY(log.contains(
            LogCapture::yellow("Microphone permission refused — running the interview without recording.")));
        QVERIFY(iv.run->noMicrophone());
        QVERIFY(!iv.run->recorder().folder());
        QVERIFY(!QDir(fx->documents() + "/speaking").exists());
        while (!iv.run->finished()) {
            QCOMPARE(iv.run->banner(), QStringLiteral("No microphone — your answers will not be recorded."));
            QVERIFY(!iv.run->showsRecording());
            ticks->tick();
        }
        QCOMPARE(iv.mic->commands, QStringList{"dispose"}); // nothing recorded, the recorder released
        QVERIFY(iv.run->recorder().recordings().empty());
        QCOMPARE(iv.endedAs, TimedTestSession::State::submitted);
    }

    // A tick at the hard limit and a press while the moment's recording is
    // still stopping leave the moment once: one spent time, no moment skipped.
    void eachMomentIsLeftOnce() {
        Interview iv;
        iv.run->press(); // start answering
        iv.mic->holdStops = true;
        ticks->tick(49);
        iv.run->press(); // starts leaving; the stop hangs
        QCOMPARE(iv.mic->heldStops(), 1);
        ticks->tick(); // the hard limit's tick
        iv.run->press();
        ticks->tick(3);
        QCOMPARE(iv.mic->heldStops(), 1);
        QCOMPARE(iv.run->index(), 0);
        iv.mic->holdStops = false;
        iv.mic->releaseStops();
        QCOMPARE(iv.run->index(), 1);
        QCOMPARE(iv.run->spent(), std::vector<int>{49});
        QCOMPARE(iv.run->total(), 53);
        QCOMPARE(iv.run->elapsed(), 0);
        QCOMPARE(iv.timer(), QStringLiteral("00:10"));
    }

    // A microphone slow to start: the recording mark waits for it, the
    // hard limit too, and the button pressed meanwhile (once or twice)
    // acts once, when the recording has started, so the answer has its file.
    void aPressWhileTheRecordingStartsActsOnceItHasStarted() {
        Interview iv;
        iv.mic->holdStarts = true;
        iv.run->press(); // start answering; the microphone takes its time
        QCOMPARE(iv.mic->heldStarts(), 1);
        QVERIFY(!iv.run->reading());
        QVERIFY(!iv.run->showsRecording());
        ticks->tick(60);
        QCOMPARE(iv.run->index(), 0);
        iv.mic->releaseStarts();
        QVERIFY(iv.run->showsRecording());
        QCOMPARE(iv.run->index(), 0);

        iv.run->press(); // next question
        QCOMPARE(iv.run->index(), 1);
        ticks->tick();
        iv.run->press(); // start answering
        ticks->tick(2);
        iv.run->press();
        iv.run->press();
        QCOMPARE(iv.run->index(), 1);
        iv.mic->holdStarts = false;
        iv.mic->releaseStarts();
        QCOMPARE(iv.run->index(), 2);
        QVERIFY(iv.run->reading());
        QCOMPARE(iv.run->spent(), (std::vector<int>{0, 0}));
        QCOMPARE(iv.run->total(), 63);
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(2));
    }

    // A press just after the main button changed meaning does nothing, as
    // "Start answering" turns into "Next question" when the reading time
    // runs out under the finger, and in a double press on either, which
    // neither ends the answer nor skips the next reading time. Once the app's
    // tick source has moved on, the press acts.
    void aPressJustAfterTheButtonChangesMeaningDoesNothing() {
        Interview iv;
        ticks->tick(10);
        QCOMPARE(iv.run->button(), SpeakingInterview::Button::nextQuestion);
        iv.run->press();
        QCOMPARE(iv.run->index(), 0);
        QVERIFY(iv.run->showsRecording());
        ticks->tick();
        iv.run->press();
        QCOMPARE(iv.run->index(), 1);
        iv.run->press();
        QVERIFY(iv.run->reading());
        ticks->tick();
        iv.run->press();
        iv.run->press();
        QVERIFY(!iv.run->reading());
        QCOMPARE(iv.run->index(), 1);
        ticks->tick();
        iv.run->press();
        QCOMPARE(iv.run->index(), 2);
        QCOMPARE(iv.run->spent(), (std::vector<int>{1, 1}));
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(2));
    }

    // The microphone is opened as the interview begins and released when
    // it ends or is aborted (the platform's recorder releases it when it
    // goes: tst_mocktest_speaking_recorder).
    void theMicrophoneIsOpenForTheInterview() {
        {
            Interview iv;
            QVERIFY(iv.mic->inputOpen);
            ticks->tick(10);
            QVERIFY(iv.mic->inputOpen);
            while (!iv.run->finished())
                ticks->tick();
            QCOMPARE(iv.endedAs, TimedTestSession::State::submitted);
            QVERIFY(!iv.mic->inputOpen);
        }
        Interview iv;
        ticks->tick(12);
        waitTask(iv.run->discard());
        QVERIFY(!iv.mic->inputOpen);
    }

    // A take lost mid-answer (the disk fills, the microphone stops or sends
    // nothing) says so at once: its banner in place of the recording mark,
    // one log line, no recording for the moment; the next answer records.
    void aTakeLostMidAnswerSaysSoAtOnce_data() {
        QTest::addColumn<int>("loss");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("banner");
        QTest::newRow("disk full") << int(TakeLoss::diskFull) << "the disk is full"
                                   << "Recording is not possible — the disk is full.";
        QTest::newRow("microphone stopped")
            << int(TakeLoss::failed) << "the microphone stopped (error 2)"
            << "This answer is no longer being recorded — the microphone stopped.";
        QTest::newRow("no sound") << int(TakeLoss::noSound) << "the microphone sent no sound"
                                  << "This answer is not being recorded — the recorder did not start.";
    }
    void aTakeLostMidAnswerSaysSoAtOnce() {
        QFETCH(int, loss);
        QFETCH(QString, why);
        QFETCH(QString, banner);
        LogCapture log;
        Interview iv;
        iv.run->press();
        ticks->tick(5);
        QVERIFY(iv.run->showsRecording());
        int changes = 0;
        QObject::connect(iv.run.get(), &SpeakingInterview::changed, [&] { ++changes; });
        iv.mic->loseTake(TakeLoss(loss), why);
        QVERIFY(changes > 0);
        QCOMPARE(iv.run->banner(), banner);
        QVERIFY(!iv.run->showsRecording());
        QCOMPARE(log.lines().filter("Could not").size(), 1);
        QVERIFY(log.contains(LogCapture::red("Could not record moment 0: " + why)));
        ticks->tick(5);
        QCOMPARE(iv.run->banner(), banner);
        iv.answerTheNextQuestion(*ticks);
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(1));
        QCOMPARE(iv.run->spent(), (std::vector<int>{11, 1}));
        QCOMPARE(log.lines().filter("Could not").size(), 1);
    }

    // A take whose microphone died mid-answer (the headset unplugged) or
    // whose sound system went (the sound server restarted) ends there but
    // keeps what it recorded: the banner says which, and the moment has its
    // recording.
    void aTakeCutShortKeepsWhatItRecorded_data() {
        QTest::addColumn<int>("loss");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("banner");
        QTest::newRow("microphone") << int(TakeLoss::failed) << "the microphone stopped sending sound"
                                    << "This answer is no longer being recorded — the microphone stopped.";
        QTest::newRow("sound system")
            << int(TakeLoss::soundSystem) << "the computer's sound system went away"
            << "This answer is no longer being recorded — the computer's sound system is not available.";
    }
    void aTakeCutShortKeepsWhatItRecorded() {
        QFETCH(int, loss);
        QFETCH(QString, why);
        QFETCH(QString, banner);
        LogCapture log;
        Interview iv;
        iv.run->press();
        ticks->tick(5);
        const QString path = iv.mic->recording;
        iv.mic->cutTake(why, TakeLoss(loss));
        QCOMPARE(iv.run->banner(), banner);
        QVERIFY(!iv.run->showsRecording());
        QCOMPARE(iv.run->recorder().recordings(), (std::map<int, QString>{{0, path}}));
        QVERIFY(log.contains(LogCapture::red("Could not record moment 0: " + why)));
        iv.answerTheNextQuestion(*ticks);
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(2));
    }

    // While the microphone gets ready (its start waits for its first sound),
    // the page says so instead of the recording mark, and the answer's clock
    // waits too; once sound flows the mark shows and the clock runs.
    void theMarkAndTheClockWaitForTheMicrophone() {
        Interview iv;
        iv.mic->holdStarts = true;
        iv.run->press();
        QVERIFY(iv.run->microphoneGettingReady());
        QVERIFY(!iv.run->showsRecording());
        ticks->tick(3);
        QCOMPARE(iv.run->elapsed(), 0);
        iv.mic->releaseStarts();
        QTRY_VERIFY(iv.run->showsRecording());
        QVERIFY(!iv.run->microphoneGettingReady());
        ticks->tick(2);
        QCOMPARE(iv.run->elapsed(), 2);
    }

    // An abort while the last moment's recording stops: the clock stops,
    // the recordings go, and the late stop hands nothing over.
    void abortEndsBeforeDiscarding() {
        Interview iv;
        while (!iv.run->isLast()) {
            iv.run->press();
            ticks->tick();
        }
        iv.run->press();
        iv.mic->holdStops = true;
        ticks->tick(80); // the last hard limit: leaving, the stop hangs
        QCOMPARE(iv.mic->heldStops(), 1);
        const QString folder = *iv.run->recorder().folder();
        QVERIFY(QFileInfo(folder).isDir());
        waitTask(iv.run->discard());
        QCOMPARE(iv.endedAs, TimedTestSession::State::aborted);
        QVERIFY(!iv.session.clock().running());
        QVERIFY(!QFileInfo::exists(folder));
        const int total = iv.run->total();
        ticks->tick(5);
        QCOMPARE(iv.run->total(), total);
        iv.mic->holdStops = false;
        iv.mic->releaseStops();
        QCOMPARE(iv.ended, 1);
        QCOMPARE(iv.endedAs, TimedTestSession::State::aborted);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A recording that does not start is logged; that moment says so (the
    // sound system away in its own words) and has no file, the next one
    // records again. On a full disk the engine is never asked to start.
    void failedStartShowsInItsMoment_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("banner");
        QTest::newRow("engine fails") << false << "device busy" << false
                                      << "This answer is not being recorded — the recorder did not start.";
        QTest::newRow("sound system away")
            << false << "the computer's sound system is not available" << true
            << "This answer is not being recorded — the computer's sound system is not available.";
        QTest::newRow("disk full") << true << "the disk is full" << false
                                   << "Recording is not possible — the disk is full.";
    }
    void failedStartShowsInItsMoment() {
        QFETCH(bool, diskFull);
        QFETCH(QString, error);
        QFETCH(bool, away);
        QFETCH(QString, banner);
        const QString logged = "Could not record moment 0: " + error;
        LogCapture log;
        qint64 free = 1 << 30;
        setFreeSpaceProbe([&free](const QString &) { return free; });
        Interview iv;
        if (diskFull) {
            free = 100 * 1024;
        } else {
            iv.mic->startError = error;
            iv.mic->startAway = away;
        }
        iv.run->press();
        QVERIFY(log.contains(LogCapture::red(logged)));
        QCOMPARE(iv.run->banner(), banner);
        QVERIFY(!iv.run->showsRecording());
        QCOMPARE(iv.starts().size(), diskFull ? 0 : 1);
        free = 1 << 30;
        iv.answerTheNextQuestion(*ticks);
        QCOMPARE(iv.run->recorder().recordings().size(), size_t(1));
    }
};

QUILLET_GUILESS_TEST_MAIN(TstMocktestSpeakingInterview)
#include "tst_mocktest_speaking_interview.moc"
