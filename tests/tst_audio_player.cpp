#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/loop_beat.h"
#include "support/private_sound_server.h"
#include "support/process_memory.h"
#include "support/real_player.h"
#include "support/scripted_audio_backend.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kClip = QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3");
constexpr PlayerState kPlayingCompleted{true, ProcessingState::Completed};
constexpr PlayerState kPausedCompleted{false, ProcessingState::Completed};

// Every state the player reports, in order.
struct StateLog {
    QList<PlayerState> states;
    explicit StateLog(AudioPlayer &p) {
        QObject::connect(&p, &AudioPlayer::stateChanged, &p, [this](PlayerState s) { states << s; });
    }
};

// Whether FFmpeg's decoding libraries are loaded in this process.
bool decoderLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libavfilter.so");
}

// Kills the test's sound server, removes its socket (nothing to connect to
// meanwhile) and starts it again after pauseMs.
bool restartServer(int pauseMs) {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    server.kill();
    server.removeSocket();
    if (pauseMs > 0)
        QTest::qWait(pauseMs);
    return server.start();
}
} // namespace

class TestAudioPlayer : public QObject {
    Q_OBJECT
private slots:
    // Real engine on the PulseAudio null sink. The first test runs before
    // anything in this process has loaded the engine, made on demand.
    void realSettingsBeforeTheFirstSourceAreKept();
    void realClipPlaysToEndAndPausesItself();
    void realSeekAndSpeed();
    void aClipLeftAsItEndsPlaysOnWhereItIsSent();
    void realUnloadableSourceFailsSetSource();
    void realRemoteSource();
    void realStreamThatStalls();
    void aLostSoundServerEndsTheClipAndTheNextPlayPlays_data();
    void aLostSoundServerEndsTheClipAndTheNextPlayPlays();
    void aTapWhileTheSoundServerIsAwaySaysSo();
    void restartsLeaveNothingBehind();

    // Scripted engine.
    void manualPauseIsNoCompletion();
    void awaitedPlayReturnsAtClipEnd();
    void newerSourceInterruptsLoad();
    void stopEndsAPendingLoad();
    void replayWithUnknownDuration();
    void rewindAfterTheEndIgnoresTheEnginesLateEnd();
    void replayJustAfterTheEndOutlivesTheEnginesLateEnd();
    void shutdownEndsWaitingCommands();

    void audioTitle_data();
    void audioTitle();
    void sourcesCarryMediaItems();
};

void TestAudioPlayer::realSettingsBeforeTheFirstSourceAreKept() {
    QVERIFY(!decoderLoaded());
    auto player = realPlayer();
    // Set before there is a source: kept for it.
    waitTask(player->setSpeed(2.0));
    waitTask(player->setVolume(0.5));
    QVERIFY(!decoderLoaded());
    // A load stopped before it is ready ends as interrupted.
    auto dropped = player->setSource(localAudio(kClip, "Sentences", "Tone"));
    waitTask(player->stop());
    QVERIFY_THROWS_EXCEPTION(AudioLoadInterrupted, waitTask(std::move(dropped)));

    // Played after the stop, the source loads and plays to its end at the
    // speed set before. Timed from half a second in: the load's time varies
    // with the machine.
    QElapsedTimer wall;
    const auto sounding = player->position.onChanged(this, [&] {
        if (!wall.isValid() && player->position.get() > 500)
            wall.start();
    });
    waitTask(player->play());
    QObject::disconnect(sounding);
    QVERIFY(decoderLoaded());
    QCOMPARE(player->state(), kPausedCompleted);
    QVERIFY2(player->duration.get() > 2800 && player->duration.get() < 3200, qPrintable(QString::number(player->duration.get())));
    QVERIFY(wall.isValid());
    const qint64 twice = wall.elapsed();
    // At twice the speed the rest of the clip sounds for about 1.25 s; at its
    // own, 2.5 s. Compared with a play at its own speed: the engine's start and drain, and
    // a busy machine, add to both.
    waitTask(player->setSpeed(1.0));
    waitTask(player->seek(0));
    wall.invalidate();
    const auto again = player->position.onChanged(this, [&] {
        if (!wall.isValid() && player->position.get() > 500)
            wall.start();
    });
    waitTask(player->play());
    QObject::disconnect(again);
    QVERIFY2(wall.isValid() && twice < wall.elapsed() - 600,
             qPrintable(QStringLiteral("%1 ms at twice the speed, %2 ms at its own").arg(twice).arg(wall.elapsed())));
}

void TestAudioPlayer::realClipPlaysToEndAndPausesItself() {
    auto player = realPlayer();
    StateLog log(*player);
    const qint64 duration = waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
    QVERIFY2(duration > 2800 && duration < 3200, qPrintable(QString::number(duration)));
    QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Ready}));

    waitTask(player->play());
    QVERIFY(log.states.size() >= 2);
    QCOMPARE(log.states.at(log.states.size() - 2), kPlayingCompleted);
    QCOMPARE(log.states.last(), kPausedCompleted);
    QCOMPARE(log.states.count(kPlayingCompleted), 1);
    QCOMPARE(player->position.get(), player->duration.get());

    // Played again, the clip starts over and plays normally.
    log.states.clear();
    qint64 lowest = player->position.get();
    QObject watcher;
    player->position.onChanged(&watcher, [&] { lowest = std::min(lowest, player->position.get()); });
    auto again = player->play();
    // Back to the start, then moving on (a busy machine may report the position late).
    QTRY_VERIFY2_WITH_TIMEOUT(lowest < 1000 && player->position.get() > 300,
                              qPrintable(QStringLiteral("lowest %1, at %2, playing %3, state %4, error %5")
                                             .arg(lowest)
                                             .arg(player->position.get())
                                             .arg(player->playing())
                                             .arg(int(player->state().processingState))
                                             .arg(player->lastError())),
                              5000);
    QCOMPARE(player->state(), (PlayerState{true, ProcessingState::Ready}));
    waitTask(player->pause());
    QTRY_VERIFY(again.isReady());
    QCOMPARE(log.states.count(kPlayingCompleted), 0);
}

// A clip stopped, sent back or replaced in its last moment, while the server
// drains what it was given: the drain's late answer reaches nothing freed
// (the sanitizers' run), and a clip sent back plays on, not ended.
void TestAudioPlayer::aClipLeftAsItEndsPlaysOnWhereItIsSent() {
    auto player = realPlayer();
    for (int i = 0; i < 9; ++i) {
        const qint64 duration = waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
        waitTask(player->seek(duration - 150));
        auto play = player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->position.get() >= duration - 100, 5000);
        if (i % 3 == 0) {
            waitTask(player->stop());
        } else if (i % 3 == 1) {
            waitTask(player->seek(500));
            QTRY_VERIFY_WITH_TIMEOUT(player->position.get() > 900, 5000);
            QCOMPARE(player->state(), (PlayerState{true, ProcessingState::Ready}));
            waitTask(player->stop());
        }
        // The third kind is dropped by the next source.
    }
}

void TestAudioPlayer::realSeekAndSpeed() {
    // Wall times are compared with a plain play of the same clip, since the
    // engine adds its own start and drain latency to every play.
    auto player = realPlayer();
    waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
    QElapsedTimer wall;
    wall.start();
    waitTask(player->play());
    const qint64 plain = wall.elapsed();

    // From 2.2 s only the last 0.8 s is left to play.
    waitTask(player->seek(2200));
    QCOMPARE(player->position.get(), 2200);
    QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Ready}));
    QList<qint64> positions;
    player->position.onChanged(player.get(), [&] { positions << player->position.get(); });
    wall.restart();
    waitTask(player->play());
    const qint64 fromSeek = wall.elapsed();
    QVERIFY2(fromSeek < plain - 1500, qPrintable(QStringLiteral("%1 vs %2").arg(fromSeek).arg(plain)));
    QVERIFY(!positions.isEmpty());
    QVERIFY2(positions.first() >= 2000, qPrintable(QString::number(positions.first())));
    QCOMPARE(player->state(), kPausedCompleted);

    // At double speed the clip takes about half its length, also after a new source.
    waitTask(player->setSpeed(2.0));
    waitTask(player->seek(0));
    wall.restart();
    waitTask(player->play());
    const qint64 doubled = wall.elapsed();
    // Loose bounds: under load the engine's start latency varies a lot.
    QVERIFY2(doubled < plain * 0.9, qPrintable(QStringLiteral("%1 vs %2").arg(doubled).arg(plain)));
    waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
    QCOMPARE(player->speed.get(), 2.0);
    wall.restart();
    waitTask(player->play());
    const qint64 nextSource = wall.elapsed();
    QVERIFY2(nextSource < plain * 0.9, qPrintable(QStringLiteral("%1 vs %2").arg(nextSource).arg(plain)));
}

void TestAudioPlayer::realUnloadableSourceFailsSetSource() {
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.mp3");
    {
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // Only what the engine read and could not decode is the file's fault.
    const std::pair<QString, AudioFailure> cases[] = {{dir.filePath("missing.mp3"), AudioFailure::Other},
                                                      {garbage, AudioFailure::Media}};
    for (const auto &[path, failure] : cases) {
        auto player = realPlayer();
        try {
            waitTask(player->setSource(localAudio(path, "Sentences", "x")));
            QFAIL("the source loaded");
        } catch (const AudioLoadError &e) {
            QCOMPARE(e.failure(), failure);
        }
        QCOMPARE(player->lastFailure(), failure);
        QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Idle}));
        // A good clip loads afterwards on the same player.
        QVERIFY(waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone"))) > 0);
    }
}

void TestAudioPlayer::realRemoteSource() {
    AppFixture fx;
    // A server of its own thread, as a real one is: a player that waited on
    // it would hang the test instead of failing it.
    auto *server = new HttpTestServer;
    QFile clip(kClip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    server->route("GET", "/Listening/Listening.Test.1.mp3", HttpTestServer::ok(clip.readAll(), "audio/mpeg"));
    QThread thread;
    server->moveToThread(&thread);
    connect(&thread, &QThread::finished, server, &QObject::deleteLater);
    thread.start();
    bool started = false;
    QMetaObject::invokeMethod(server, [&] { started = server->start(); }, Qt::BlockingQueuedConnection);
    QVERIFY(started);
    auto stopServer = qScopeGuard([&] {
        thread.quit();
        thread.wait();
    });

    auto player = realPlayer();
    const QString url = server->baseUrl() + "/Listening/Listening.Test.1.mp3";
    QVERIFY(waitTask(player->setSource(remoteAudio(url, "Listening", "Listening Test 1"))) > 2800);
    QCOMPARE(player->source()->tag.album, QStringLiteral("Listening"));
    QVERIFY_THROWS_EXCEPTION(AudioLoadError,
                             waitTask(player->setSource(remoteAudio(server->baseUrl() + "/missing.mp3", "Listening", "x"))));
    QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Idle}));
}

// A stream whose server stops sending part-way: the player reports
// buffering while playback waits for the data, and a seek and a stop answer
// at once (the engine's reader waits for the download, not the network, and
// a seek waits for the rest to arrive).
void TestAudioPlayer::realStreamThatStalls() {
    AppFixture fx;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    const QStringList args{"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                           "sine=frequency=440:duration=20", "-b:a", "320k", "-y", path};
    QCOMPARE(QProcess::execute(QStringLiteral("ffmpeg"), args), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray recording = file.readAll();
    // Headers and the first two seconds, then nothing.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, &recording] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " +
                          QByteArray::number(recording.size()) + "\r\n\r\n" + recording.left(80 * 1024));
        });
    });

    auto player = realPlayer();
    const QString url = QStringLiteral("http://127.0.0.1:%1/long.mp3").arg(server.serverPort());
    waitTask(player->setSource(remoteAudio(url, "Listening", "Listening Test 1")));
    auto play = player->play();
    QTRY_COMPARE_WITH_TIMEOUT(player->processingState(), ProcessingState::Buffering, 15000);
    QVERIFY(player->playing());
    waitTask(player->seek(0));
    waitTask(player->stop());
    QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Idle}));
    QTRY_VERIFY(play.isReady());
}

// The sound server killed (as a desktop restarts it) while a clip plays or
// waits paused, then started again: the clip ends at once with the reason
// in plain words, the event loop never stops, and the next play (a tap on
// the same clip, right after the server is back) plays, on a new engine.
void TestAudioPlayer::aLostSoundServerEndsTheClipAndTheNextPlayPlays_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("awayMs");
    QTest::newRow("while playing, back after 1 s") << "playing" << 1000;
    QTest::newRow("while paused, back after 1 s") << "paused" << 1000;
    QTest::newRow("while playing, back after 8 s") << "playing" << 8000;
    QTest::newRow("between clips, back after 8 s") << "between" << 8000;
}

// The sound server killed (as a desktop restarts it) while a clip plays,
// waits paused, or after it ended, and started again 1 or 8 s later with
// nothing to connect to meanwhile: a clip under way ends at once with the
// reason in plain words, the event loop never stops, and the next play (a
// tap on the same clip, right after the server is back) plays.
void TestAudioPlayer::aLostSoundServerEndsTheClipAndTheNextPlayPlays() {
    QFETCH(QString, when);
    QFETCH(int, awayMs);
    PrivateSoundServer &server = PrivateSoundServer::instance();
    QVERIFY2(server.start(), qPrintable(server.why()));
    LoopWatchdog watchdog("the player froze after the sound server went away");
    auto player = realPlayer();
    waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
    auto first = player->play();
    if (when == QLatin1String("between")) {
        QTRY_VERIFY_WITH_TIMEOUT(first.isReady(), 10000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(player->position.get() > 500, 5000);
        if (when == QLatin1String("paused")) {
            waitTask(player->pause());
            QTRY_VERIFY(first.isReady());
        }
    }

    const qint64 at = when == QLatin1String("between") ? 0 : player->position.get();
    LoopBeat beat;
    QVERIFY2(restartServer(awayMs), qPrintable(server.why()));
    if (when == QLatin1String("between")) {
        // Nothing was under way: nothing to say.
        QTRY_COMPARE_WITH_TIMEOUT(PulseClient::instance().ready(), true, 5000);
        QCOMPARE(player->state(), kPausedCompleted);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(player->lastError(), SoundSystemText::lost(), 5000);
        QCOMPARE(player->state(), (PlayerState{false, ProcessingState::Idle}));
        QTRY_VERIFY(first.isReady());
    }

    // Played again as the play button does: the clip loads anew and sounds
    // from where it was (never before it) to its end.
    const QString fault = playsOnFrom(*player, at);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    beat.stop();
    QVERIFY2(beat.longestGap < 1000, qPrintable(QStringLiteral("event loop stalled %1 ms").arg(beat.longestGap)));
}

// A tap while the server is away says so in plain words (after a short wait
// for it), and the first tap once it is back plays.
void TestAudioPlayer::aTapWhileTheSoundServerIsAwaySaysSo() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    auto player = realPlayer();
    server.kill();
    server.removeSocket();
    QTRY_VERIFY(!PulseClient::instance().ready());
    try {
        waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
        QFAIL("the clip loaded without a sound server");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), SoundSystemText::noServer());
        QCOMPARE(e.failure(), AudioFailure::SoundSystem);
        QVERIFY(!e.message().contains(QStringLiteral("Restart")));
    }
    QVERIFY2(server.start(), qPrintable(server.why()));
    QVERIFY(waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone"))) > 0);
    auto play = player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->position.get() > 300, 5000);
    waitTask(player->stop());
}

// Each loss frees all it had: after 25 restarts of the server mid-clip,
// threads, descriptors and memory are where they were (the client's own
// test restarts it 50 times).
void TestAudioPlayer::restartsLeaveNothingBehind() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    QVERIFY2(server.start(), qPrintable(server.why()));
    auto player = realPlayer();
    const auto lossMidClip = [&] {
        waitTask(player->setSource(localAudio(kClip, "Sentences", "Tone")));
        auto play = player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->position.get() > 100, 5000);
        QVERIFY2(restartServer(0), qPrintable(server.why()));
        QTRY_COMPARE_WITH_TIMEOUT(player->lastError(), SoundSystemText::lost(), 5000);
        QTRY_VERIFY(play.isReady());
        QTRY_VERIFY_WITH_TIMEOUT(PulseClient::instance().ready(), 5000);
    };
    for (int i = 0; i < 3; ++i) // what the first ones allocate for good
        lossMidClip();
    const int threads = threadCount();
    const int descriptors = openDescriptors();
    const double rss = residentMiB();
    for (int i = 0; i < 25 && !QTest::currentTestFailed(); ++i)
        lossMidClip();
    QVERIFY2(threadCount() <= threads + 1, qPrintable(QStringLiteral("%1 -> %2").arg(threads).arg(threadCount())));
    QVERIFY2(openDescriptors() <= descriptors + 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(descriptors).arg(openDescriptors())));
    if (kResidentMemoryTells)
        QVERIFY2(residentMiB() < rss + 3, qPrintable(QStringLiteral("%1 -> %2 MiB").arg(rss).arg(residentMiB())));
}

void TestAudioPlayer::manualPauseIsNoCompletion() {
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    StateLog log(player);
    waitTask(player.setSource(localAudio("/clips/a.mp3", "Sentences", "A")));
    auto play = player.play();
    backend->moveTo(1200);
    QVERIFY(!play.isReady());
    waitTask(player.pause());
    QTRY_VERIFY(play.isReady());
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Ready}));
    QCOMPARE(player.position.get(), 1200);
    QCOMPARE(backend->commands.count("pause"), 1);
    QCOMPARE(log.states.count(kPlayingCompleted), 0);
    // Resuming goes on from where it paused.
    auto resumed = player.play();
    QCOMPARE(backend->commands.filter("seek").size(), 0);
    QCOMPARE(backend->commands.last(), QStringLiteral("play"));
    waitTask(player.stop());
    QTRY_VERIFY(resumed.isReady());
}

void TestAudioPlayer::awaitedPlayReturnsAtClipEnd() {
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    // A watcher sees (playing, completed) before the pause, whatever its
    // connection order.
    StateLog log(player);
    waitTask(player.setSource(localAudio("/clips/a.mp3", "Sentences", "A")));
    auto play = player.play();
    backend->moveTo(800);
    backend->finishClip();
    QCOMPARE(player.state(), kPlayingCompleted);
    QVERIFY(!play.isReady());
    QTRY_VERIFY(play.isReady());
    QCOMPARE(log.states.mid(log.states.size() - 2), (QList<PlayerState>{kPlayingCompleted, kPausedCompleted}));
    QCOMPARE(player.position.get(), 3000);
    // The engine had stopped by itself; it is not asked to pause.
    QCOMPARE(backend->commands.count("pause"), 0);

    // A second clip plays normally after it.
    waitTask(player.setSource(localAudio("/clips/b.mp3", "Sentences", "B")));
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Ready}));
    QCOMPARE(player.position.get(), 0);
    auto second = player.play();
    QCOMPARE(player.state(), (PlayerState{true, ProcessingState::Ready}));
    backend->finishClip();
    QTRY_VERIFY(second.isReady());
    QCOMPARE(log.states.count(kPlayingCompleted), 2);

    // Play on a completed clip starts it over.
    backend->commands.clear();
    auto third = player.play();
    QCOMPARE(backend->commands, (QStringList{"seek 0", "play"}));
    QCOMPARE(player.state(), (PlayerState{true, ProcessingState::Ready}));
    waitTask(player.pause());
    QTRY_VERIFY(third.isReady());
}

void TestAudioPlayer::newerSourceInterruptsLoad() {
    auto *backend = new ScriptedAudioBackend;
    backend->failing << "/clips/bad.mp3";
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    auto first = player.setSource(localAudio("/clips/a.mp3", "Sentences", "A"));
    auto second = player.setSource(localAudio("/clips/b.mp3", "Sentences", "B"));
    QCOMPARE(waitTask(std::move(second)), 3000);
    QVERIFY_THROWS_EXCEPTION(AudioLoadError, waitTask(std::move(first)));
    QCOMPARE(player.source()->tag.title, QStringLiteral("B"));
    QVERIFY_THROWS_EXCEPTION(AudioLoadError,
                             waitTask(player.setSource(localAudio("/clips/bad.mp3", "Sentences", "Bad"))));
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

void TestAudioPlayer::stopEndsAPendingLoad() {
    // A page that closes mid-load stops the player; whoever awaits the load
    // must not wait forever.
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    auto load = player.setSource(localAudio("/clips/a.mp3", "Sentences", "A"));
    waitTask(player.stop());
    QTRY_VERIFY(load.isReady());
    QVERIFY_THROWS_EXCEPTION(AudioLoadInterrupted, waitTask(std::move(load)));
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
    // The source stays and plays on request.
    auto play = player.play();
    QCOMPARE(player.state(), (PlayerState{true, ProcessingState::Ready}));
    QCOMPARE(backend->commands.last(), QStringLiteral("play"));
    waitTask(player.pause());
    QTRY_VERIFY(play.isReady());
}

void TestAudioPlayer::replayWithUnknownDuration() {
    // A stream that never told its length still starts over on play, instead
    // of reporting a second finished play at once.
    auto *backend = new ScriptedAudioBackend;
    backend->clipDuration = 0;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    StateLog log(player);
    waitTask(player.setSource(remoteAudio("http://host/a.mp3", "Listening", "A")));
    auto first = player.play();
    backend->finishClip();
    QTRY_VERIFY(first.isReady());
    QCOMPARE(player.state(), kPausedCompleted);
    backend->commands.clear();
    auto again = player.play();
    QCOMPARE(backend->commands, (QStringList{"seek 0", "play"}));
    QCOMPARE(player.state(), (PlayerState{true, ProcessingState::Ready}));
    QCOMPARE(log.states.count(kPlayingCompleted), 1);
    waitTask(player.pause());
    QTRY_VERIFY(again.isReady());
}

void TestAudioPlayer::rewindAfterTheEndIgnoresTheEnginesLateEnd() {
    // The FFmpeg engine, asked to seek just after a clip ended, may report that
    // end once more (its position, then end of media) after the seek.
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    StateLog log(player);
    waitTask(player.setSource(localAudio("/clips/a.mp3", "Sentences", "A")));
    auto first = player.play();
    backend->finishClip();
    QTRY_VERIFY(first.isReady());
    waitTask(player.seek(0));
    backend->moveTo(3000);
    backend->report(ProcessingState::Completed);
    QCOMPARE(player.position.get(), 0);
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Ready}));
    // A step from there starts at 0, not at the end.
    waitTask(player.seek(player.position.get() + 1000));
    QCOMPARE(player.position.get(), 1000);

    // Playing again, the engine's reports count as before.
    auto second = player.play();
    QCOMPARE(backend->commands.filter("seek").size(), 2); // no rewind: the clip was not at its end
    backend->moveTo(1500);
    QCOMPARE(player.position.get(), 1500);
    backend->finishClip();
    QTRY_VERIFY(second.isReady());
    QCOMPARE(log.states.count(kPlayingCompleted), 2);
    QCOMPARE(player.position.get(), 3000);

    // A seek to the very end while paused is not held: the engine's end of media completes the clip.
    waitTask(player.seek(0));
    waitTask(player.seek(3000));
    backend->report(ProcessingState::Completed);
    QCOMPARE(player.state(), kPausedCompleted);
}

void TestAudioPlayer::replayJustAfterTheEndOutlivesTheEnginesLateEnd() {
    // Played again at once after the end, the FFmpeg engine may report the old
    // end once more (its position, then end of media) just after the new play,
    // and stop on it.
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    StateLog log(player);
    const auto lateEnd = [backend] {
        backend->moveTo(3000);
        backend->report(ProcessingState::Completed);
    };
    waitTask(player.setSource(localAudio("/clips/a.mp3", "Sentences", "A")));
    auto first = player.play();
    backend->finishClip();
    QTRY_VERIFY(first.isReady());
    backend->commands.clear();
    auto again = player.play();
    lateEnd();
    // The play is started once more and carries on from the start.
    QCOMPARE(backend->commands, (QStringList{"seek 0", "play", "seek 0", "play"}));
    QCOMPARE(player.state(), (PlayerState{true, ProcessingState::Ready}));
    QCOMPARE(player.position.get(), 0);
    backend->moveTo(400);
    QCOMPARE(player.position.get(), 400);
    // Once the engine has moved, its end is the clip's.
    lateEnd();
    QTRY_VERIFY(again.isReady());
    QCOMPARE(log.states.count(kPlayingCompleted), 2);
    QCOMPARE(player.position.get(), 3000);

    // A second late end in a row is taken as the end: the play is not restarted for ever.
    backend->commands.clear();
    auto third = player.play();
    lateEnd();
    lateEnd();
    QTRY_VERIFY(third.isReady());
    QCOMPARE(backend->commands, (QStringList{"seek 0", "play", "seek 0", "play"}));
    QCOMPARE(player.state(), kPausedCompleted);

    // From the clip's last half second there is nothing to tell apart: the end is taken.
    waitTask(player.seek(2700));
    backend->commands.clear();
    auto tail = player.play();
    lateEnd();
    QTRY_VERIFY(tail.isReady());
    QCOMPARE(backend->commands, (QStringList{"play"}));
}

void TestAudioPlayer::shutdownEndsWaitingCommands() {
    // At quit no event loop will answer: a play and a load still waiting end
    // now (nothing stays suspended), and later commands do nothing.
    auto *backend = new ScriptedAudioBackend;
    AudioPlayer player{std::unique_ptr<AudioBackend>(backend)};
    waitTask(player.setSource(localAudio("/clips/a.mp3", "Sentences", "A")));
    auto play = player.play();
    auto *second = new ScriptedAudioBackend;
    AudioPlayer other{std::unique_ptr<AudioBackend>(second)};
    auto load = other.setSource(localAudio("/clips/b.mp3", "Sentences", "B"));
    QVERIFY(!play.isReady() && !load.isReady());

    player.shutdown();
    QVERIFY(play.isReady());
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
    QCOMPARE(backend->commands.last(), QStringLiteral("stop"));
    backend->commands.clear();
    auto late = player.play();
    QVERIFY(late.isReady());
    QVERIFY(backend->commands.isEmpty());

    other.shutdown();
    QVERIFY(load.isReady());
    QVERIFY_THROWS_EXCEPTION(AudioLoadInterrupted, waitTask(std::move(load)));
}

void TestAudioPlayer::audioTitle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString ellipsis = QString(QChar(0x2026));
    const QString a79 = QString(79, 'a');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("white space collapsed") << QStringLiteral("  Hello \n\t world  ") << QStringLiteral("Hello world");
    QTest::newRow("no-break and ideographic space")
        << QString::fromUtf8("a\u00A0\u3000b\u2028c") << QStringLiteral("a b c");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks only") << QStringLiteral(" \t\n ") << QString();
    QTest::newRow("exactly 80 stays") << QString(80, 'x') << QString(80, 'x');
    QTest::newRow("81 cut to 80") << QString(81, 'x') << QString(80, 'x') + ellipsis;
    QTest::newRow("80th is a blank") << a79 + QStringLiteral(" b") << a79 + ellipsis;
    QTest::newRow("pair across the cut") << a79 + emoji + QStringLiteral("zz") << a79 + ellipsis;
    QTest::newRow("pair before the cut") << QString(78, 'a') + emoji + QStringLiteral("zz")
                                         << QString(78, 'a') + emoji + ellipsis;
}

void TestAudioPlayer::audioTitle() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(::audioTitle(text), title);
}

void TestAudioPlayer::sourcesCarryMediaItems() {
    const AudioSource local = localAudio("/docs/S1.mp3", "Sentences", "Hello");
    QCOMPARE(local.tag, (MediaItem{"/docs/S1.mp3", "Hello", "Sentences", true}));
    QCOMPARE(local.url(), QUrl::fromLocalFile("/docs/S1.mp3"));
    const AudioSource remote = remoteAudio("https://host/a b.mp3", "Dictionary", "Pronunciation");
    QCOMPARE(remote.tag, (MediaItem{"https://host/a b.mp3", "Pronunciation", "Dictionary", true}));
    QCOMPARE(remote.kind, AudioSource::Kind::Url);
    const AudioSource asset = assetAudio("Assets/audio/listening1.mp3");
    QCOMPARE(asset.tag, (MediaItem{"Assets/audio/listening1.mp3", "Listening Test 1", "Listening", true}));
    QCOMPARE(asset.url(), QUrl("qrc:/Assets/audio/listening1.mp3"));
}

QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TestAudioPlayer)
#include "tst_audio_player.moc"
