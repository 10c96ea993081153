#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "support/private_sound_server.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QtTest>

// A computer without any sound output: its sound server has no sink, or
// there is no sound server at all. Either way the player says why in plain
// words, and never that the clip is at fault.
class TestAudioNoOutput : public QObject {
    Q_OBJECT
private slots:
    // Started afresh, with its output.
    void cleanup() {
        PrivateSoundServer::instance().kill();
        QVERIFY(PrivateSoundServer::instance().start());
    }
    void anOutputGoneEndsTheClipAndTheNextLoadSaysSo();
    void noSoundServerSaysSo();
};

namespace {
const QString kClip = QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3");
const QString kNoOutput = QStringLiteral("No speakers or headphones were found, so the audio cannot be played.");
} // namespace

void TestAudioNoOutput::anOutputGoneEndsTheClipAndTheNextLoadSaysSo() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    AudioPlayer player(std::make_unique<PulseAudioBackend>());
    waitTask(player.setSource(localAudio(kClip, "Sentences", "Tone")));
    auto play = player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position.get() > 200, 5000);

    QCOMPARE(server.pactl({"unload-module", "module-null-sink"}), 0);
    QTRY_VERIFY(play.isReady());
    QVERIFY2(PulseAudioBackend::isSoundSystemFailure(player.lastError()), qPrintable(player.lastError()));
    QTRY_VERIFY(!PulseClient::instance().hasOutput());
    try {
        waitTask(player.setSource(localAudio(kClip, "Sentences", "Tone")));
        QFAIL("the clip loaded without any sound output");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), kNoOutput);
    }
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

void TestAudioNoOutput::noSoundServerSaysSo() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    server.kill();
    server.removeSocket();
    AudioPlayer player(std::make_unique<PulseAudioBackend>());
    try {
        waitTask(player.setSource(localAudio(kClip, "Sentences", "Tone")));
        QFAIL("the clip loaded without a sound server");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), PulseAudioBackend::noSoundServerText());
    }
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TestAudioNoOutput)
#include "tst_audio_no_output.moc"
