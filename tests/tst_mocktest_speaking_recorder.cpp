#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "core/audio/pulse_recorder_backend.h"
#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/files.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/loop_beat.h"
#include "support/media_probe.h"
#include "support/private_sound_server.h"
#include "support/recorded_sound.h"
#include "support/scripted_audio_recorder.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cmath>
#include <cstdio>

namespace {
SpeakingRecorder scripted(ScriptedAudioRecorder **mic) {
    auto backend = std::make_unique<ScriptedAudioRecorder>();
    *mic = backend.get();
    return SpeakingRecorder(std::move(backend));
}

// The files under a folder, by path relative to it, with their sizes.
QStringList filesUnder(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(root).relativeFilePath(it.filePath()) + QStringLiteral(" %1").arg(it.fileInfo().size());
    }
    out.sort();
    return out;
}

// The files under folder that this process holds open.
QStringList openFilesUnder(const QString &folder) {
    QStringList out;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            out << fd.symLinkTarget();
    return out;
}

// Whether the sound server lists a microphone, once its client has
// connected (a few seconds at most).
bool microphoneListed() {
    PulseClient &client = PulseClient::instance();
    return QTest::qWaitFor([&client] { return client.ready() && client.devices().known; }, 5000) &&
           client.hasMicrophone();
}

// Mutes the test microphone's own tone (module-sine's stream into the null
// sink) while it lives, so only what a test plays is heard; unmuted even
// when the test fails.
struct SilencedSine {
    QString input;
    SilencedSine() {
        QProcess list;
        list.start(QStringLiteral("pactl"), {"list", "short", "sink-inputs"});
        list.waitForFinished(10000);
        for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split('\n'))
            if (line.contains(QStringLiteral("module-sine")))
                input = line.section('\t', 0, 0);
        if (!input.isEmpty() && QProcess::execute(QStringLiteral("pactl"), {"set-sink-input-mute", input, "1"}) != 0)
            input.clear();
    }
    ~SilencedSine() {
        if (!input.isEmpty())
            QProcess::execute(QStringLiteral("pactl"), {"set-sink-input-mute", input, "0"});
    }
};

// Once the tone's player ends, the take of moment 0 is stopped: where the
// tone is in it, or -1s when the player hung or the take is not the only one.
std::pair<double, double> toneInTheTake(SpeakingRecorder &recorder, QProcess &player) {
    if (!player.waitForFinished(10000))
        return {-1, -1};
    QTest::qWait(200);
    waitTask(recorder.stopMoment());
    const QString path = onlyTake(recorder, 0);
    return path.isEmpty() ? std::pair{-1.0, -1.0} : loudSpan(path);
}

constexpr int kBackMs = RealRecorder::backMs;

// How often the UI thread has been woken so far (its context switches).
long uiThreadWakeUps() {
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(::getpid()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    long total = 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.contains("ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    return total;
}

// Runs the event loop for ms, sleeping until something wakes it (QTest's
// wait wakes itself every few milliseconds).
void idleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs command with env; its exit code (-1 when it crashed or hung) and
// what it printed, stdout and stderr together.
struct ChildRun {
    QProcess process;
    QString output;
    bool start(const QStringList &command, const QProcessEnvironment &env) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        return child::start(process, command, env);
    }
    // Reads until the output holds needle; false when the process ends or time runs out first.
    bool waitFor(const QString &needle, int timeoutMs = 60000) {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(needle) && timer.elapsed() < timeoutMs) {
            if (!process.waitForReadyRead(200) && process.state() == QProcess::NotRunning) {
                output += QString::fromLocal8Bit(process.readAll());
                break;
            }
            output += QString::fromLocal8Bit(process.readAll());
        }
        return output.contains(needle);
    }
    int finish(int timeoutMs = 60000) {
        const int code = child::exitCode(process, timeoutMs);
        output += QString::fromLocal8Bit(process.readAll());
        return code;
    }
    void signal(int sig) {
        const qint64 pid = process.processId();
        if (pid > 0 && process.state() != QProcess::NotRunning)
            ::kill(pid_t(pid), sig);
    }
};

// Child modes: the platform's recorder on the test microphone in a process of
// its own, with the documents folder of HOME.
//   --record-and-wait: records moment 1 and waits to be killed.
//   --record-on-full-disk: fills the disk under the attempt folder, then
//     records moment 0 for a second and stops.
//   --record-as-the-disk-fills: records moment 0, fills the disk a second
//     into it (16 KiB left), waits until the take is lost (at most 15 s) and
//     stops.
//   Both say whether the take was still recording at its stop.
//   --record-and-quit: starts moment 0, then quits whatever came of it.
// Every mode ends as the app does: the recorder goes, then the sound is
// released, then the process ends.
int recordInChild(const QByteArray &mode, QApplication &app) {
    if (!microphoneListed()) {
        std::puts("no audio input");
        return 3;
    }
    auto *backend = new PulseRecorderBackend;
    SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
    if (!waitTask(recorder.prepare(QStringLiteral("speaking-1"))))
        return 4;
    if (mode == "--record-and-quit") {
        // Quits while the take waits for the microphone: the wait ends with it.
        QCoro::Task<> starting = recorder.startMoment(0);
        QTest::qWait(300);
        std::printf("started: %s\n", recorder.current() ? "yes" : "no");
        std::fflush(stdout);
        recorder.dispose();
        waitTask(std::move(starting));
        return 0;
    }
    if (mode == "--record-and-wait") {
        waitTask(recorder.startMoment(1));
        if (!recorder.current())
            return 6;
        std::puts("recording");
        std::fflush(stdout);
        return app.exec();
    }
    const bool fillsDuring = mode == "--record-as-the-disk-fills";
    QFile filler(AppPaths::documents() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return 5;
    const auto fill = [&](qint64 leave) {
        const QByteArray block(4096, 'f');
        while (QStorageInfo(*recorder.folder()).bytesAvailable() >= leave + block.size() &&
               filler.write(block) == block.size() && filler.flush()) {
        }
    };
    if (!fillsDuring)
        fill(0);
    // The microphone opened with the prepare; the take holds what it hears.
    QElapsedTimer opening;
    opening.start();
    while (!backend->hearing() && opening.elapsed() < PulseRecorderBackend::settleMs)
        QTest::qWait(50);
    waitTask(recorder.startMoment(0));
    QTest::qWait(1000);
    if (fillsDuring) {
        fill(16 * 1024);
        // Until the take is lost, or 15 s.
        QElapsedTimer answering;
        answering.start();
        while (recorder.current() && answering.elapsed() < 15000)
            QTest::qWait(50);
    }
    std::printf("recording at the stop: %s\n", recorder.current() ? "yes" : "no");
    waitTask(recorder.stopMoment());
    recorder.dispose();
    std::printf("recordings: %d\n", int(recorder.recordings().size()));
    for (const QString &name : QDir(*recorder.folder()).entryList(QDir::Files))
        std::printf("left: %s\n", qPrintable(name));
    return 0;
}

[[noreturn]] void recordingChild(int argc, char **argv) {
    QApplication app(argc, argv);
    endTests(recordInChild(QByteArray(argv[1]), app));
}
} // namespace

class TstMocktestSpeakingRecorder : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        PrivateSoundServer &server = PrivateSoundServer::instance();
        QVERIFY2(server.restore(), qPrintable(server.why()));
    }
    void cleanup() {
        AppClock::set({});
        fx.reset();
    }

    // Moments recorded one at a time into the attempt's folder; a second
    // start while recording and a stop with nothing recording do nothing;
    // discard removes the folder and the entries, twice without harm.
    void recordsStopsAndDiscards() {
        AppClock::set([] { return QDateTime::fromMSecsSinceEpoch(42); });
        ScriptedAudioRecorder *mic;
        SpeakingRecorder recorder = scripted(&mic);
        waitTask(recorder.stopMoment());
        QVERIFY(waitTask(recorder.prepare("speaking-2")));
        const QString folder = fx->documents() + "/speaking/speaking-2/42";
        QCOMPARE(recorder.folder(), folder);
        QVERIFY(QFileInfo(folder).isDir());
        waitTask(recorder.startMoment(0));
        waitTask(recorder.startMoment(1));
        QCOMPARE(mic->commands, QStringList{"start " + folder + "/moment_0.aac"});
        QCOMPARE(recorder.current(), 0);
        waitTask(recorder.stopMoment());
        waitTask(recorder.stopMoment());
        QCOMPARE(mic->commands.count("stop"), 1);
        waitTask(recorder.startMoment(5));
        QCOMPARE(recorder.recordings(), (std::map<int, QString>{{0, folder + "/moment_0.aac"}}));
        waitTask(recorder.discard());
        QCOMPARE(mic->commands.last(), QStringLiteral("cancel"));
        QVERIFY(recorder.recordings().empty());
        QVERIFY(!recorder.folder());
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo(fx->documents() + "/speaking/speaking-2").isDir());
        LogCapture log;
        waitTask(recorder.discard());
        waitTask(recorder.startMoment(6));
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(mic->commands.last(), QStringLiteral("cancel"));
    }

    // Discarded while the microphone still starts: the take, once started,
    // is cancelled and nothing records into the discarded attempt.
    void aDiscardWhileStartingKeepsNothing() {
        ScriptedAudioRecorder *mic;
        SpeakingRecorder recorder = scripted(&mic);
        QVERIFY(waitTask(recorder.prepare("speaking-1")));
        const QString folder = *recorder.folder();
        mic->holdStarts = true;
        QCoro::Task<> starting = recorder.startMoment(2);
        QCOMPARE(mic->heldStarts(), 1);
        waitTask(recorder.discard());
        mic->releaseStarts();
        waitTask(std::move(starting));
        QCOMPARE(mic->commands, (QStringList{"start " + folder + "/moment_2.aac", "cancel"}));
        QVERIFY(!recorder.current());
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Two attempts in different milliseconds: two folders under the test's.
    void eachAttemptHasItsFolder() {
        qint64 ms = 1000;
        AppClock::set([&] { return QDateTime::fromMSecsSinceEpoch(ms++); });
        ScriptedAudioRecorder *a;
        ScriptedAudioRecorder *b;
        SpeakingRecorder first = scripted(&a);
        SpeakingRecorder second = scripted(&b);
        QVERIFY(waitTask(first.prepare("speaking-1")));
        QVERIFY(waitTask(second.prepare("speaking-1")));
        QCOMPARE(QDir(fx->documents() + "/speaking/speaking-1").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"1000", "1001"}));
    }

    // What cannot record says so once in the log and never throws: the
    // refused microphone (a warning, no folder), a missing encoder, a
    // documents folder that cannot hold the attempt, a failing stop (no
    // entry) and a failing dispose.
    void failuresAreLoggedAndSwallowed() {
        LogCapture log;
        ScriptedAudioRecorder *mic;
        {
            SpeakingRecorder recorder = scripted(&mic);
            mic->permission = false;
            QVERIFY(!waitTask(recorder.prepare("speaking-1")));
            QCOMPARE(recorder.failure(), SpeakingRecorder::Failure::noMicrophone);
            QVERIFY(log.contains(
                LogCapture::yellow("Microphone permission refused — running the interview without recording.")));
            QVERIFY(!QFileInfo::exists(fx->documents() + "/speaking"));
            waitTask(recorder.startMoment(0));
            QVERIFY(mic->commands.isEmpty());
        }
        {
            SpeakingRecorder recorder = scripted(&mic);
            mic->encodingError = QStringLiteral("this system has no AAC encoder");
            QVERIFY(!waitTask(recorder.prepare("speaking-1")));
            QCOMPARE(recorder.failure(), SpeakingRecorder::Failure::error);
            QVERIFY(log.contains(LogCapture::red("Could not start the recorder: this system has no AAC encoder")));
        }
        {
            // A file where the speaking folder should be: nothing can be made under it.
            QFile blocker(fx->documents() + "/speaking");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            SpeakingRecorder recorder = scripted(&mic);
            QVERIFY(!waitTask(recorder.prepare("speaking-1")));
            QVERIFY(log.lines().last().startsWith(LogCapture::red("Could not start the recorder: cannot make").chopped(4)));
            waitTask(recorder.startMoment(0));
            QVERIFY(mic->commands.isEmpty());
            QVERIFY(blocker.remove());
        }
        {
            SpeakingRecorder recorder = scripted(&mic);
            QVERIFY(waitTask(recorder.prepare("speaking-1")));
            waitTask(recorder.startMoment(3));
            mic->stopError = QStringLiteral("disk full");
            waitTask(recorder.stopMoment());
            QVERIFY(log.contains(LogCapture::red("Could not stop recording moment 3: disk full")));
            QVERIFY(recorder.recordings().empty());
            QVERIFY(!recorder.current());
        }
    }

    // What a kill or crash mid-recording left goes at the next start: the
    // unfinished files (".part", and ".aac.m4a" of the earlier engine) and
    // empty ones (and a folder left with nothing); finished recordings, of
    // whole or cut-off interviews, stay.
    void interruptedRecordingsAreRemoved() {
        const QString speaking = fx->documents() + "/speaking";
        QVERIFY(writeFile(speaking + "/speaking-1/100/moment_0.aac", "done"));
        QVERIFY(writeFile(speaking + "/speaking-1/100/moment_5.aac", "done"));
        QVERIFY(writeFile(speaking + "/speaking-1/200/moment_0.aac", "done"));
        QVERIFY(writeFile(speaking + "/speaking-1/200/moment_1.aac.m4a", "cut off"));
        QVERIFY(writeFile(speaking + "/speaking-2/300/moment_0.aac.m4a", ""));
        QVERIFY(writeFile(speaking + "/speaking-2/300/moment_1.aac.part", "cut off"));
        QVERIFY(writeFile(speaking + "/speaking-2/400/moment_3.aac", ""));
        QVERIFY(writeFile(speaking + "/speaking-2/400/notes.txt", "mine"));
        QVERIFY(QDir().mkpath(speaking + "/speaking-2/500"));
        LogCapture log;
        QCOMPARE(SpeakingRecorder::removeInterrupted(), 4);
        QCOMPARE(filesUnder(speaking), (QStringList{"speaking-1/100/moment_0.aac 4", "speaking-1/100/moment_5.aac 4",
                                                    "speaking-1/200/moment_0.aac 4", "speaking-2/400/notes.txt 4"}));
        QVERIFY(!QFileInfo::exists(speaking + "/speaking-2/300"));
        QVERIFY(QFileInfo(speaking + "/speaking-2/500").isDir());
        QVERIFY(log.contains(LogCapture::yellow("Removed what interrupted recordings left behind: 4 file(s)")));
        QCOMPARE(SpeakingRecorder::removeInterrupted(), 0);
    }

    // The real recorder on the test microphone (a tone source): a 3 s
    // moment gives AAC-LC, 44.1 kHz, two channels, 3 s, in an MPEG-4
    // audio file named moment_0.aac, without stalling the event loop and
    // with no file left open; the shared player's engine plays it to its end.
    void realRecordingPlaysBack() {
        if (!microphoneListed())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        auto *backend = new PulseRecorderBackend;
        SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
        QVERIFY(waitTask(recorder.prepare("speaking-1")));
        // Opened by the prepare, as the interview begins.
        QTRY_VERIFY_WITH_TIMEOUT(backend->hearing(), kBackMs);

        LoopBeat beat;

        waitTask(recorder.startMoment(0));
        QCOMPARE(recorder.current(), 0);
        QTest::qWait(3000);
        waitTask(recorder.stopMoment());
        beat.stop();
        // A finished recording keeps nothing open (Qt 6.4's own recorder
        // left every file open, with its encoder, for good).
        QCOMPARE(openFilesUnder(*recorder.folder()), QStringList());
        recorder.dispose();
        QVERIFY2(beat.longestGap < 1000, qPrintable(QStringLiteral("event loop stalled %1 ms").arg(beat.longestGap)));

        const QString path = onlyTake(recorder, 0);
        QVERIFY(path.size());
        const QJsonObject info = probeMedia(path);
        QCOMPARE(info.value("codec_name").toString(), QStringLiteral("aac"));
        QCOMPARE(info.value("codec_tag_string").toString(), QStringLiteral("mp4a"));
        QCOMPARE(info.value("sample_rate").toString(), QStringLiteral("44100"));
        QCOMPARE(info.value("channels").toInt(), 2);
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "null", "-"});
        QVERIFY(decode.waitForFinished(30000));
        QCOMPARE(decode.exitCode(), 0);
        QCOMPARE(info.value("profile").toString(), QStringLiteral("LC"));
        const double seconds = info.value("format_duration").toDouble();
        // From the start to the stop (and the input's latency at most).
        QVERIFY2(seconds > 2.9 && seconds < 3.6, qPrintable(QString::number(seconds)));
        QVERIFY(QDir(*recorder.folder()).entryList(QDir::Files) == QStringList{"moment_0.aac"});

        AudioPlayer player(std::make_unique<PulseAudioBackend>());
        const qint64 duration = waitTask(player.setSource(localAudio(path, "Speaking", "Your recording")));
        QVERIFY2(duration > 2900 && duration < 3600, qPrintable(QString::number(duration)));
        waitTask(player.play());
        QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Completed}));
    }

    // Short answers on the real recorder and the test microphone, whose
    // first sound comes up to a couple of seconds after it opens: with the
    // microphone open ahead, every take, of about a second or stopped as
    // soon as it started, keeps a file that plays and holds the tone. A
    // release during a take ends it and leaves no unfinished file.
    void shortAnswersAreAlwaysRecorded() {
        if (!microphoneListed())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        auto *backend = new PulseRecorderBackend;
        SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
        QVERIFY(waitTask(recorder.prepare("speaking-1")));
        QTRY_VERIFY_WITH_TIMEOUT(backend->hearing(), kBackMs);
        const int answerMs[] = {0, 1000, 1000, 1000, 1000, 1000};
        for (int i = 0; i < int(std::size(answerMs)); ++i) {
            waitTask(recorder.startMoment(i));
            QCOMPARE(recorder.current(), i);
            QTest::qWait(answerMs[i]);
            waitTask(recorder.stopMoment());
            const QString path = *recorder.folder() + QStringLiteral("/moment_%1.aac").arg(i);
            QVERIFY2(recorder.recordings().count(i), qPrintable(path));
            QVERIFY(probeMedia(path).value("format_duration").toDouble() > 0);
            if (answerMs[i] == 0)
                continue;
            QVERIFY2(holdsTheTone(path), qPrintable(path));
        }

        SpeakingRecorder released; // the platform's
        QVERIFY(waitTask(released.prepare("speaking-1")));
        waitTask(released.startMoment(0));
        QCOMPARE(released.current(), 0);
        QVERIFY(!QDir(*released.folder()).entryList(QDir::Files).isEmpty());
        released.dispose();
        QVERIFY(!released.current());
        QCOMPARE(QDir(*released.folder()).entryList(QDir::Files), QStringList()); // no unfinished file
    }

    // The microphone runs before the answer starts, so a take holds what is
    // said from its start: a tone that begins 100 ms after the start is in
    // the file from its onset on (a take used to begin with the microphone's
    // first sound, a second or two late). The start is done at once, so the
    // recording mark shows at the press. The recorder, once gone, has
    // released the microphone.
    void aTakeHoldsTheSoundFromItsStart() {
        if (!microphoneListed())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        SilencedSine sine;
        QVERIFY2(!sine.input.isEmpty(), "the test microphone's tone could not be silenced");
        QTemporaryDir dir;
        const QString tone = dir.filePath("tone.wav");
        QVERIFY(writeToneWav(tone, 1000, 500, 300));
        {
            auto *backend = new PulseRecorderBackend;
            SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
            QVERIFY(waitTask(recorder.prepare("speaking-1")));
            QTRY_VERIFY_WITH_TIMEOUT(backend->hearing(), kBackMs);

            // The tone reaches the microphone 1 s after the player's stream
            // starts (within a few ms: measured with parec at 20 ms latency).
            QProcess player;
            player.setProcessChannelMode(QProcess::MergedChannels);
            player.start(QStringLiteral("paplay"), {"-v", "--device=quillet_null", "--latency-msec=20", tone});
            QElapsedTimer playing;
            QString said;
            while (!said.contains("successfully created") && player.waitForReadyRead(10000))
                said += QString::fromLocal8Bit(player.readAll());
            playing.start();
            QVERIFY2(said.contains("successfully created"), qPrintable(said));
            while (playing.elapsed() < 900)
                QTest::qWait(1);

            QCoro::Task<> starting = recorder.startMoment(0);
            QCOMPARE(recorder.current(), 0); // before the event loop turns
            waitTask(std::move(starting));
            const auto [onset, end] = toneInTheTake(recorder, player);
            qInfo("the tone from %.0f ms to %.0f ms of the take", onset, end);
            // In from within 150 ms of its start, and the take begins no more
            // than 150 ms before its own start.
            QVERIFY2(onset >= 0 && end - onset >= 500 - 150 && onset <= 100 + 150,
                     qPrintable(QStringLiteral("%1 to %2 ms").arg(onset).arg(end)));
        }
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }

    // A microphone that sends nothing (its source suspended): the take
    // waits for its first sound and fails in plain words after its limit
    // while the event loop turns on, and an app quitting meanwhile exits
    // normally. Once the source is resumed, the same recorder records again.
    void aSilentMicrophoneFailsItsStart() {
        PrivateSoundServer &server = PrivateSoundServer::instance();
        if (!microphoneListed())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        QVERIFY(server.suspendMicrophone(true));
        auto *backend = new PulseRecorderBackend;
        constexpr int settleMs = 2000;
        backend->setSettleMs(settleMs);
        SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
        QVERIFY(waitTask(recorder.prepare("speaking-1")));

        QTemporaryDir root;
        ChildRun quitting;
        QVERIFY(quitting.start({QCoreApplication::applicationFilePath(), "--record-and-quit"},
                               child::environment(root.path())));

        LoopBeat beat;
        LogCapture log;
        QElapsedTimer took;
        took.start();
        QCoro::Task<> starting = recorder.startMoment(0);
        // No take (and no recording mark) until the microphone sends sound.
        QVERIFY(!recorder.current());
        waitTask(std::move(starting));
        QVERIFY(!recorder.current());
        beat.stop();
        QCOMPARE(recorder.takeFailure(), SpeakingRecorder::TakeFailure::error);
        QVERIFY2(log.contains(LogCapture::red("Could not record moment 0: the microphone sent no sound")),
                 qPrintable(log.lines().join('\n')));
        QVERIFY(took.elapsed() >= settleMs * 9 / 10); // timers may fire a little early
        QVERIFY2(beat.longestGap < 1000, qPrintable(QStringLiteral("event loop stalled %1 ms").arg(beat.longestGap)));
        QCOMPARE(QDir(*recorder.folder()).entryList(QDir::Files), QStringList());

        const int quitCode = quitting.finish(30000);
        QVERIFY2(quitCode == 0, qPrintable(QStringLiteral("exit %1: ").arg(quitCode) + quitting.output));
        QVERIFY2(quitting.output.contains("started: "), qPrintable(quitting.output));

        QVERIFY(server.suspendMicrophone(false));
        recorder.listen();
        QTRY_VERIFY_WITH_TIMEOUT(backend->hearing(), kBackMs);
        waitTask(recorder.startMoment(1));
        QCOMPARE(recorder.current(), 1);
        QTest::qWait(500);
        waitTask(recorder.stopMoment());
        const QString path = onlyTake(recorder, 1);
        QVERIFY(path.size());
        QVERIFY(probeMedia(path).value("format_duration").toDouble() > 0);
        recorder.dispose();
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }

    // The sound server killed (a desktop restarts it) and started again
    // after 1 s, or after 8 s with its socket gone meanwhile (no socket
    // activation); the microphone unplugged (its source unloaded while the
    // speakers' monitor remains, where the server moves its stream) or
    // suspended: during a take or between takes. Nothing crashes; a take in
    // progress ends within two seconds, keeping what it recorded, with its
    // banner; a take pressed while it is gone says so at once in plain
    // words; once it is back the stream opens again by itself, and the next
    // take, pressed as soon as the server answers, records from its mark.
    void aLostMicrophoneEndsTheTakeAndTheNextRecords_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<int>("awayMs");
        QTest::addColumn<bool>("midTake");
        const std::pair<const char *, int> losses[] = {
            {"server killed", 1000}, {"server gone", 8000}, {"unplugged", 500}, {"suspended", 500}};
        for (const auto &[loss, awayMs] : losses) {
            QTest::addRow("%s mid-take", loss) << QString::fromLatin1(loss) << awayMs << true;
            QTest::addRow("%s between takes", loss) << QString::fromLatin1(loss) << awayMs << false;
        }
    }
    void aLostMicrophoneEndsTheTakeAndTheNextRecords() {
        QFETCH(QString, loss);
        QFETCH(int, awayMs);
        QFETCH(bool, midTake);
        PrivateSoundServer &server = PrivateSoundServer::instance();
        PulseClient &client = PulseClient::instance();
        const bool serverLost = loss.startsWith("server");
        RealRecorder mic;
        QVERIFY(mic.prepareHearing());
        SpeakingRecorder &recorder = mic.recorder;
        if (midTake)
            QVERIFY(mic.recordAWhile(0));
        LogCapture log;
        QElapsedTimer gone;
        gone.start();
        if (serverLost) {
            server.kill();
            if (loss == "server gone")
                server.removeSocket();
        } else {
            QVERIFY(loss == "unplugged" ? server.unloadMicrophone() : server.suspendMicrophone(true));
        }
        if (midTake) {
            QTRY_VERIFY_WITH_TIMEOUT(mic.lostTakes == 1, 2000);
            qInfo("the take ended %lld ms after the loss", gone.elapsed());
            QVERIFY(!recorder.current());
            QCOMPARE(recorder.takeFailure(), serverLost ? SpeakingRecorder::TakeFailure::soundSystemLost
                                                        : SpeakingRecorder::TakeFailure::stopped);
            const QString fault = mic.keptTakeFault(0);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY2(log.lines().filter("Could not record moment 0: ").size() == 1, qPrintable(log.lines().join('\n')));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!mic.backend->hearing(), 2000);
        if (serverLost) {
            // A press while it is away says so at once.
            QTRY_VERIFY(!client.ready());
            QElapsedTimer pressed;
            pressed.start();
            waitTask(recorder.startMoment(5));
            QVERIFY(pressed.elapsed() < 500);
            QVERIFY(!recorder.current());
            QCOMPARE(recorder.takeFailure(), SpeakingRecorder::TakeFailure::noSoundSystem);
            QVERIFY2(log.contains(LogCapture::red(
                         "Could not record moment 5: the computer's sound system is not available")),
                     qPrintable(log.lines().join('\n')));
        }
        // Gone a while, as a server restarting slowly or a headset.
        QTest::qWait(std::max(0, awayMs - int(gone.elapsed())));
        if (serverLost)
            QVERIFY2(server.start(), qPrintable(server.why()));
        else
            QVERIFY(loss == "unplugged" ? server.loadMicrophone() : server.suspendMicrophone(false));
        // Pressed as soon as the server answers, before the client's own
        // retry (up to 2 s off) has found it: the take connects, waits for
        // the stream and holds everything from its mark.
        QVERIFY2(mic.recordsASecond(1), qPrintable(log.lines().join('\n')));
        recorder.dispose();
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }

    // Two microphones (a headset and the computer's own): the one in use
    // unplugged mid-take, the server moves the stream to the other and the
    // take goes on; plugged back in mid-take, the take goes on again, whole;
    // the next take records from the microphone that came back.
    void aTakeGoesOnWhenAnotherMicrophoneTakesOver() {
        PrivateSoundServer &server = PrivateSoundServer::instance();
        if (!microphoneListed())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        struct SecondMicrophone {
            PrivateSoundServer &server;
            QString module;
            explicit SecondMicrophone(PrivateSoundServer &s) : server(s) {
                server.pactl({"load-module", "module-remap-source", "master=quillet_null.monitor",
                              "source_name=quillet_mic2"},
                             &module);
                module = module.trimmed();
            }
            ~SecondMicrophone() {
                if (!module.isEmpty())
                    server.pactl({"unload-module", module});
            }
        } second(server);
        QVERIFY(!second.module.isEmpty());
        QVERIFY(server.pactl({"set-default-source", PrivateSoundServer::microphone}) == 0);
        RealRecorder mic;
        QVERIFY(mic.prepareHearing());
        QTRY_COMPARE(mic.backend->source(), QString::fromLatin1(PrivateSoundServer::microphone));
        SpeakingRecorder &recorder = mic.recorder;
        LogCapture log;
        waitTask(recorder.startMoment(0));
        QCOMPARE(recorder.current(), 0);
        QTest::qWait(500);
        // Unplugged with its sink running, so the other one still hears.
        QString modules;
        QVERIFY(server.pactl({"list", "short", "modules"}, &modules) == 0);
        const QStringList first = modules.split('\n').filter(QRegularExpression("source_name=quillet_mic(\\s|$)"));
        QCOMPARE(first.size(), 1);
        QVERIFY(server.pactl({"unload-module", first[0].section('\t', 0, 0)}) == 0);
        QTRY_COMPARE(mic.backend->source(), QStringLiteral("quillet_mic2"));
        QTest::qWait(500);
        QVERIFY(server.loadMicrophone());
        QTRY_COMPARE(mic.backend->source(), QString::fromLatin1(PrivateSoundServer::microphone));
        QTest::qWait(500);
        QCOMPARE(recorder.current(), 0);
        QCOMPARE(mic.lostTakes, 0);
        waitTask(recorder.stopMoment());
        const QString path = onlyTake(recorder, 0);
        QVERIFY(path.size());
        const double seconds = probeMedia(path).value("format_duration").toDouble();
        QVERIFY2(seconds > 1.4, qPrintable(QString::number(seconds)));
        QVERIFY(holdsTheTone(path));
        QVERIFY2(log.lines().filter("Could not").isEmpty(), qPrintable(log.lines().join('\n')));
        QVERIFY(mic.recordsASecond(1));
        QCOMPARE(mic.backend->source(), QString::fromLatin1(PrivateSoundServer::microphone));
        recorder.dispose();
    }

    // The server lost while the stream still waits for its first sound (its
    // source suspended): the app stays up, and once the server and the
    // source are back the next take records.
    void aLossWhileTheMicrophoneOpens() {
        PrivateSoundServer &server = PrivateSoundServer::instance();
        QVERIFY(server.suspendMicrophone(true));
        RealRecorder mic;
        QVERIFY(waitTask(mic.recorder.prepare("speaking-1")));
        QTRY_VERIFY(mic.backend->inputOpen());
        server.kill();
        QTRY_VERIFY(!PulseClient::instance().ready());
        QVERIFY2(server.start(), qPrintable(server.why()));
        QTRY_VERIFY_WITH_TIMEOUT(mic.backend->hearing(), kBackMs);
        QVERIFY2(mic.recordsASecond(0), "no take after the server came back");
        mic.recorder.dispose();
    }

    // A recorder destroyed while its take waits for the microphone (the
    // interview closed meanwhile): the wait ends by itself, touching nothing
    // of it, and leaves nothing behind (the sanitizer's leak check).
    void aRecorderGoneWhileItsStartWaits() {
        PrivateSoundServer &server = PrivateSoundServer::instance();
        QVERIFY(server.suspendMicrophone(true));
        QString folder;
        {
            RealRecorder mic;
            QVERIFY(waitTask(mic.recorder.prepare("speaking-1")));
            folder = *mic.recorder.folder();
            QCoro::Task<> starting = mic.recorder.startMoment(0);
            QTest::qWait(300);
            QVERIFY(!mic.recorder.current());
        }
        QTest::qWait(200);
        QVERIFY(server.suspendMicrophone(false));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }

    // A press while the microphone has not sent its first sound yet (its
    // source suspended as the interview starts): no take, so no recording
    // mark, until its sound flows; from the mark on, what is said (a tone
    // played then) is in the file, whole.
    void aPressBeforeTheFirstSoundWaitsForIt() {
        PrivateSoundServer &server = PrivateSoundServer::instance();
        SilencedSine sine;
        QVERIFY2(!sine.input.isEmpty(), "the test microphone's tone could not be silenced");
        QTemporaryDir dir;
        const QString tone = dir.filePath("tone.wav");
        QVERIFY(writeToneWav(tone, 0, 500, 300));
        QVERIFY(server.suspendMicrophone(true));
        auto *backend = new PulseRecorderBackend;
        SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
        QVERIFY(waitTask(recorder.prepare("speaking-1")));
        QCoro::Task<> starting = recorder.startMoment(0);
        QTest::qWait(1000);
        QVERIFY(!recorder.current());
        QVERIFY(server.suspendMicrophone(false));
        waitTask(std::move(starting));
        QCOMPARE(recorder.current(), 0);
        QProcess player;
        player.start(QStringLiteral("paplay"), {"--device=quillet_null", "--latency-msec=20", tone});
        const auto [onset, end] = toneInTheTake(recorder, player);
        QVERIFY2(onset >= 0 && end - onset >= 500 - 150, qPrintable(QStringLiteral("%1 to %2 ms").arg(onset).arg(end)));
        recorder.dispose();
    }

    // The attempt's folder removed mid-interview (a clean-up tool, a learner
    // tidying up): the next take makes it again and records.
    void aRemovedFolderIsMadeAgainForTheNextTake() {
        RealRecorder mic;
        QVERIFY(mic.prepareHearing());
        SpeakingRecorder &recorder = mic.recorder;
        waitTask(recorder.startMoment(0));
        QTest::qWait(300);
        waitTask(recorder.stopMoment());
        QVERIFY(QDir(fx->documents() + "/speaking").removeRecursively());
        for (int moment : {1, 2}) {
            waitTask(recorder.startMoment(moment));
            QCOMPARE(recorder.current(), moment);
            QTest::qWait(500);
            waitTask(recorder.stopMoment());
            QVERIFY(QFileInfo(*recorder.folder() + QStringLiteral("/moment_%1.aac").arg(moment)).isFile());
        }
        recorder.dispose();
    }

    // Between takes the microphone's sound stays on its own thread: with the
    // input open and hearing, the UI thread sleeps (every read used to wake
    // it, some twenty times a second).
    void betweenTakesTheUiThreadSleeps() {
        RealRecorder mic;
        QVERIFY(mic.prepareHearing());
        auto *backend = mic.backend;
        SpeakingRecorder &recorder = mic.recorder;
        idleFor(500);
        const long before = uiThreadWakeUps();
        idleFor(3000);
        const long woken = uiThreadWakeUps() - before;
        qInfo("the UI thread woke %ld times in 3 s between takes", woken);
        QVERIFY2(before >= 0 && woken < 9, qPrintable(QStringLiteral("woken %1 times in 3 s").arg(woken)));
        QVERIFY(backend->hearing());
        recorder.dispose();
    }

    // The app killed while the platform's recorder writes: its file cannot
    // be played, and the app's next start removes it; the finished
    // interview beside it keeps its recording.
    void killDuringARecordingLeavesNothingAtTheNextStart() {
        QTemporaryDir root;
        const auto env = child::environment(root.path());
        const QString speaking = root.path() + "/home/Documents/speaking/speaking-1";
        QVERIFY(writeFile(speaking + "/100/moment_0.aac", "finished"));
        ChildRun recording;
        QVERIFY(recording.start({QCoreApplication::applicationFilePath(), "--record-and-wait"}, env));
        const bool started = recording.waitFor("recording");
        if (recording.output.contains("no audio input"))
            QSKIP("no audio input: run the tests with scripts/quillet test");
        QVERIFY2(started, qPrintable(recording.output));
        // Killed once the engine has begun its file.
        const QRegularExpression unfinished("^\\d+/moment_1\\.aac\\.");
        QTRY_VERIFY_WITH_TIMEOUT(!filesUnder(speaking).filter(unfinished).isEmpty(), 10000);
        QTest::qWait(500);
        recording.signal(SIGKILL);
        recording.finish();
        QCOMPARE(filesUnder(speaking).size(), 2);

        ChildRun app;
        QVERIFY(app.start({child::appBinary()}, env));
        const bool removed = app.waitFor("Removed what interrupted recordings left behind: 1 file(s)");
        app.signal(SIGTERM);
        QCOMPARE(app.finish(), 0);
        QVERIFY2(removed, qPrintable(app.output));
        QCOMPARE(filesUnder(speaking), QStringList{"100/moment_0.aac 8"});
    }

    // Documents on a small disk. Full before the moment: the moment is
    // refused before the engine is given a file (on a full disk it crashed
    // writing the file's header), the process lives on and nothing is left.
    // Filling during the moment: the take is lost as soon as a write fails,
    // said then (not at the stop) as a full disk; its file, which could never
    // be played, is not kept and the moment has no recording.
    void aFullDiskKeepsNoRecording_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("said");
        QTest::newRow("full before the moment") << "--record-on-full-disk"
                                                << "Could not record moment 0: the disk is full";
        QTest::newRow("filling during the moment")
            << "--record-as-the-disk-fills" << "Could not record moment 0: the disk is full";
    }
    void aFullDiskKeepsNoRecording() {
        QFETCH(QString, mode);
        QFETCH(QString, said);
        QTemporaryDir root;
        const auto env = child::environment(root.path());
        const QString documents = root.path() + "/home/Documents";
        const auto command = child::withSmallDisk(documents, 2048, {QCoreApplication::applicationFilePath(), mode});
        if (!command)
            QSKIP("This machine cannot mount a small disk for the test");
        ChildRun run;
        QVERIFY(run.start(*command, env));
        const int code = run.finish(60000);
        if (run.output.contains("no audio input"))
            QSKIP("no audio input: run the tests with scripts/quillet test");
        QCOMPARE(code, 0);
        QVERIFY2(run.output.contains(said), qPrintable(run.output));
        QVERIFY2(run.output.contains("recording at the stop: no") && !run.output.contains("Could not stop"),
                 qPrintable(run.output));
        QVERIFY2(run.output.contains("recordings: 0") && !run.output.contains("left: "), qPrintable(run.output));
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]).startsWith("--record-"))
        recordingChild(argc, argv);
    QApplication app(argc, argv);
    // The tests kill its server and unplug its microphone: their own.
    PrivateSoundServer::use();
    QTEST_SET_MAIN_SOURCE_PATH
    endTests(runTests<TstMocktestSpeakingRecorder>(argc, argv));
}
#include "tst_mocktest_speaking_recorder.moc"
