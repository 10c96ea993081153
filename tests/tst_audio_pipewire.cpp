#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "core/audio/pulse_recorder_backend.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/loop_beat.h"
#include "support/media_probe.h"
#include "support/private_pipewire.h"
#include "support/real_player.h"
#include "support/recorded_sound.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

// The player and the recorder on PipeWire's pulse server (the default on
// Debian 12 desktops), which a desktop restarts behind a socket it holds, or
// without one: the same promises as on PulseAudio.

namespace {
const QString kClip = QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3");
constexpr PlayerState kPausedCompleted{false, ProcessingState::Completed};
// How long the pulse server stays away: behind a held socket a client's
// connection waits meanwhile; with none it finds nothing for a while.
constexpr int kAwayHeldMs = 3000;
constexpr int kAwayNoSocketMs = 8000;
constexpr int kBackMs = RealRecorder::backMs;

qint16 loudestSample(const QByteArray &pcm) {
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return qint16(std::min(loudest, 32767));
}

// What the output's monitor hears from construction until loudest() is
// asked: the loudest sample (48 kHz mono s16).
struct Ear {
    QProcess parec;
    Ear() {
        parec.start(QStringLiteral("parec"), {QStringLiteral("--device=") + PrivatePipeWire::output + ".monitor",
                                              "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=20"});
        parec.waitForStarted(10000);
    }
    int loudest() {
        parec.terminate();
        parec.waitForFinished(10000);
        return loudestSample(parec.readAllStandardOutput());
    }
};

// With the microphone's own tone muted, a 0.5 s tone reaches it 1 s after
// its player's stream starts playing, and this moment's take starts 0.9 s
// after that: where the tone is in the take, in ms (-1s when none). The
// stream is timed by what it says it played: on PipeWire a new stream plays
// only once the session manager has linked it, some time after it was created.
std::pair<double, double> toneFromTheMark(RealRecorder &mic, int moment) {
    PrivatePipeWire &pw = PrivatePipeWire::instance();
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    if (!writeToneWav(tone, 1000, 500, 300) || !pw.muteTone(true))
        return {-1, -1};
    QProcess player;
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QStringLiteral("paplay"), {"-v", QStringLiteral("--device=") + PrivatePipeWire::microphoneFeed,
                                            "--latency-msec=20", tone});
    static const QRegularExpression playedFor(QStringLiteral("Time: (\\d+\\.\\d+) sec"));
    QString said;
    QElapsedTimer clock;
    clock.start();
    qint64 startedAt = -1;
    while (startedAt < 0 && player.waitForReadyRead(10000)) {
        said += QString::fromLocal8Bit(player.readAll());
        const int at = said.lastIndexOf(QStringLiteral("Time: "));
        if (const auto m = playedFor.match(said, std::max(at, 0)); m.hasMatch() && m.captured(1).toDouble() > 0.02)
            startedAt = clock.elapsed() - qint64(m.captured(1).toDouble() * 1000);
    }
    if (startedAt < 0 || clock.elapsed() - startedAt > 800) {
        qWarning("paplay: %s", qPrintable(said.right(300)));
        return {-1, -1};
    }
    while (clock.elapsed() - startedAt < 900)
        QTest::qWait(1);
    waitTask(mic.recorder.startMoment(moment));
    const bool played = player.waitForFinished(10000);
    QTest::qWait(200);
    waitTask(mic.recorder.stopMoment());
    pw.muteTone(false);
    if (!played || !mic.recorder.recordings().count(moment))
        return {-1, -1};
    return loudSpan(mic.recorder.recordings().at(moment));
}

// The tone within 150 ms of the take's start, whole, and the take no more
// than 150 ms before its own start.
bool fromTheMark(std::pair<double, double> span) {
    qInfo("the tone from %.0f ms to %.0f ms of the take", span.first, span.second);
    return span.first >= 0 && span.second - span.first >= 500 - 150 && span.first <= 100 + 150;
}

PrivatePipeWire::Restart restartKind(bool held) {
    return held ? PrivatePipeWire::Restart::heldSocket : PrivatePipeWire::Restart::noSocket;
}

void addRestartRows(const char *during, const char *between) {
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("midway");
    for (const bool held : {true, false}) {
        const char *how = held ? "behind a held socket" : "with no socket for 8 s";
        QTest::addRow("%s, %s", how, during) << held << true;
        QTest::addRow("%s, %s", how, between) << held << false;
    }
}
} // namespace

class TestAudioPipeWire : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void initTestCase() {
        if (const QStringList missing = PrivatePipeWire::missingPrograms(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("PipeWire is not installed here (no %1); scripts/quillet installs it")
                                 .arg(missing.join(QStringLiteral(", ")))));
        PrivatePipeWire &pw = PrivatePipeWire::instance();
        QVERIFY2(pw.restore(), qPrintable(pw.why()));
        QString info;
        QCOMPARE(pw.pactl({"info"}, &info), 0);
        QVERIFY2(info.contains(QLatin1String("on PipeWire")), qPrintable(info));
    }
    void init() {
        fx = std::make_unique<AppFixture>();
        PrivatePipeWire &pw = PrivatePipeWire::instance();
        QVERIFY2(pw.restore(), qPrintable(pw.why()));
    }
    void cleanup() { fx.reset(); }

    // The first tap in the process plays the clip to its end, heard on the
    // output; the first take records the microphone, from its mark.
    void theFirstTapPlaysAndTheFirstTakeRecords() {
        {
            auto player = realPlayer();
            Ear ear;
            QVERIFY(waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone"))) > 2800);
            waitTask(player->play());
            QCOMPARE(player->state(), kPausedCompleted);
            QCOMPARE(player->position.get(), player->duration.get());
            QVERIFY(player->lastError().isEmpty());
            const int heard = ear.loudest();
            QVERIFY2(heard > 3000, qPrintable(QString::number(heard)));
        }
        {
            RealRecorder mic;
            QVERIFY(mic.prepareHearing());
            QCOMPARE(mic.backend->source(), QString::fromLatin1(PrivatePipeWire::microphone));
            QVERIFY(mic.recordsASecond(0));
            QVERIFY(fromTheMark(toneFromTheMark(mic, 1)));
            mic.recorder.dispose();
        }
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }

    // pipewire-pulse restarted mid-clip or between taps: a clip under way
    // ends at once in plain words and the event loop never stops; the next
    // tap, as soon as the server answers, plays from where the clip was to
    // its end, heard on the output.
    void aRestartEndsTheClipAndTheNextTapPlays_data() { addRestartRows("mid-clip", "between taps"); }
    void aRestartEndsTheClipAndTheNextTapPlays() {
        QFETCH(bool, held);
        QFETCH(bool, midway);
        PrivatePipeWire &pw = PrivatePipeWire::instance();
        LoopWatchdog watchdog("the player froze when the pulse server went away");
        auto player = realPlayer();
        waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
        auto first = player->play();
        if (midway)
            QTRY_VERIFY_WITH_TIMEOUT(player->position.get() > 500, 5000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(first.isReady(), 10000);
        const qint64 at = midway ? player->position.get() : 0;

        LoopBeat beat;
        QElapsedTimer away;
        away.start();
        QVERIFY2(pw.stopPulse(restartKind(held)), qPrintable(pw.why()));
        if (midway) {
            QTRY_COMPARE_WITH_TIMEOUT(player->lastError(), SoundSystemText::lost(), 5000);
            QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Idle}));
            QTRY_VERIFY(first.isReady());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!PulseClient::instance().ready(), 5000);
            QCOMPARE(player->state(), kPausedCompleted);
            QVERIFY(player->lastError().isEmpty());
        }
        QTest::qWait(std::max(0, (held ? kAwayHeldMs : kAwayNoSocketMs) - int(away.elapsed())));
        QVERIFY2(pw.startPulse(), qPrintable(pw.why()));

        Ear ear;
        const QString fault = playsOnFrom(*player, at);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const int heard = ear.loudest();
        QVERIFY2(heard > 3000, qPrintable(QString::number(heard)));
        beat.stop();
        QVERIFY2(beat.longestGap < 1000, qPrintable(QStringLiteral("event loop stalled %1 ms").arg(beat.longestGap)));
    }

    // pipewire-pulse restarted mid-take or between takes: a take under way
    // ends within two seconds, keeping what it recorded, with the sound
    // system's banner; a press while it is away says so at once; once it is
    // back the stream opens again by itself, and the next take, pressed as
    // soon as the server answers, records all of its second, and a take
    // after it holds the sound from its mark.
    void aRestartEndsTheTakeAndTheNextRecords_data() { addRestartRows("mid-take", "between takes"); }
    void aRestartEndsTheTakeAndTheNextRecords() {
        QFETCH(bool, held);
        QFETCH(bool, midway);
        PrivatePipeWire &pw = PrivatePipeWire::instance();
        PulseClient &client = PulseClient::instance();
        RealRecorder mic;
        QVERIFY(mic.prepareHearing());
        SpeakingRecorder &recorder = mic.recorder;
        if (midway)
            QVERIFY(mic.recordAWhile(0));
        LogCapture log;
        QElapsedTimer gone;
        gone.start();
        QVERIFY2(pw.stopPulse(restartKind(held)), qPrintable(pw.why()));
        if (midway) {
            QTRY_VERIFY_WITH_TIMEOUT(mic.lostTakes == 1, 2000);
            QVERIFY(!recorder.current());
            QCOMPARE(recorder.takeFailure(), SpeakingRecorder::TakeFailure::soundSystemLost);
            const QString fault = mic.keptTakeFault(0);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY2(log.lines().filter("Could not record moment 0: ").size() == 1, qPrintable(log.lines().join('\n')));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!mic.backend->hearing(), 2000);
        // A press while it is away (a client's connection waiting on the
        // held socket, or nothing there) says so at once.
        QTRY_VERIFY(!client.ready());
        QElapsedTimer pressed;
        pressed.start();
        waitTask(recorder.startMoment(5));
        QVERIFY(pressed.elapsed() < 500);
        QVERIFY(!recorder.current());
        QCOMPARE(recorder.takeFailure(), SpeakingRecorder::TakeFailure::noSoundSystem);
        QVERIFY2(log.contains(LogCapture::red("Could not record moment 5: the computer's sound system is not available")),
                 qPrintable(log.lines().join('\n')));

        QTest::qWait(std::max(0, (held ? kAwayHeldMs : kAwayNoSocketMs) - int(gone.elapsed())));
        QVERIFY2(pw.startPulse(), qPrintable(pw.why()));
        QTRY_VERIFY_WITH_TIMEOUT(client.ready(), kBackMs);
        QVERIFY2(mic.recordsASecond(1), qPrintable(log.lines().join('\n')));
        QVERIFY(fromTheMark(toneFromTheMark(mic, 2)));
        recorder.dispose();
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    PrivatePipeWire::use();
    QTEST_SET_MAIN_SOURCE_PATH
    const int code = runTests<TestAudioPipeWire>(argc, argv);
    // The sound goes before the server it was on.
    releaseAllSound();
    PrivatePipeWire::endAny();
    endProcess(code);
}
#include "tst_audio_pipewire.moc"
