#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "core/audio/audio_recorder_qt.h"
#include "core/base/clock.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/scripted_audio_recorder.h"
#include "support/wait_task.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace {
SpeakingRecorder scripted(ScriptedAudioRecorder **mic) {
    auto backend = std::make_unique<ScriptedAudioRecorder>();
    *mic = backend.get();
    return SpeakingRecorder(std::move(backend));
}

// What ffprobe says of a file's first stream and its format.
QJsonObject probe(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-print_format", "json", "-show_streams", "-show_format", path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QJsonObject all = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QJsonObject out = all.value("streams").toArray().at(0).toObject();
    out.insert("format_duration", all.value("format").toObject().value("duration"));
    out.insert("format_name", all.value("format").toObject().value("format_name"));
    return out;
}
} // namespace

class TstMocktestSpeakingRecorder : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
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

    // The real recorder on the test microphone (a tone source): a 3 s
    // moment gives AAC-LC, 44.1 kHz, two channels, about 3 s, in an MPEG-4
    // audio file named moment_0.aac, without stalling the event loop; the
    // shared player's engine plays it to its end.
    void realRecordingPlaysBack() {
        QtAudioBackend::chooseEngine();
        if (QMediaDevices::defaultAudioInput().isNull())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        SpeakingRecorder recorder; // the platform's
        QVERIFY(waitTask(recorder.prepare("speaking-1")));

        qint64 longestGap = 0;
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTimer beat;
        beat.setInterval(10);
        connect(&beat, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceLast.restart()); });
        beat.start();

        waitTask(recorder.startMoment(0));
        QCOMPARE(recorder.current(), 0);
        QTest::qWait(3000);
        waitTask(recorder.stopMoment());
        beat.stop();
        recorder.dispose();
        QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("event loop stalled %1 ms").arg(longestGap)));

        const QString path = *recorder.folder() + "/moment_0.aac";
        QCOMPARE(recorder.recordings(), (std::map<int, QString>{{0, path}}));
        const QJsonObject info = probe(path);
        QCOMPARE(info.value("codec_name").toString(), QStringLiteral("aac"));
        QCOMPARE(info.value("codec_tag_string").toString(), QStringLiteral("mp4a"));
        QCOMPARE(info.value("sample_rate").toString(), QStringLiteral("44100"));
        QCOMPARE(info.value("channels").toInt(), 2);
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "null", "-"});
        QVERIFY(decode.waitForFinished(30000));
        QCOMPARE(decode.exitCode(), 0);
        // Qt 6.4's FFmpeg engine writes the MPEG-4 file without the
        // decoder's configuration, so ffprobe names no profile (the stream
        // decodes as LC).
        QEXPECT_FAIL("", "Qt 6.4 writes no AAC decoder configuration", Continue);
        QCOMPARE(info.value("profile").toString(), QStringLiteral("LC"));
        const double seconds = info.value("format_duration").toString().toDouble();
        // A loaded machine starts the capture late (a 3 s take then holds
        // about 2 s): only its order is pinned.
        QVERIFY2(seconds > 1.0 && seconds < 3.6, qPrintable(QString::number(seconds)));
        QVERIFY(QDir(*recorder.folder()).entryList(QDir::Files) == QStringList{"moment_0.aac"});

        AudioPlayer player(std::make_unique<QtAudioBackend>());
        const qint64 duration = waitTask(player.setSource(localAudio(path, "Speaking", "Your recording")));
        QVERIFY2(duration > 1000 && duration < 3600, qPrintable(QString::number(duration)));
        waitTask(player.play());
        QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Completed}));
    }
};

QTEST_MAIN(TstMocktestSpeakingRecorder)
#include "tst_mocktest_speaking_recorder.moc"
