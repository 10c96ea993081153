#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "core/sentences/controller_home_page.h"
#include "core/vocabulary/vocab_controller.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/private_sound_server.h"
#include "support/test_files.h"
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
    void storedClipsStay();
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
    QCOMPARE(player.lastFailure(), AudioFailure::SoundSystem);
    QTRY_VERIFY(!PulseClient::instance().hasOutput());
    try {
        waitTask(player.setSource(localAudio(kClip, "Sentences", "Tone")));
        QFAIL("the clip loaded without any sound output");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), kNoOutput);
        QCOMPARE(e.failure(), AudioFailure::SoundSystem);
    }
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

void TestAudioNoOutput::noSoundServerSaysSo() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    server.kill();
    server.removeSocket();
    // Gone before the tap: a loss noticed while a clip loads is said as such.
    QTRY_VERIFY(!PulseClient::instance().ready());
    AudioPlayer player(std::make_unique<PulseAudioBackend>());
    try {
        waitTask(player.setSource(localAudio(kClip, "Sentences", "Tone")));
        QFAIL("the clip loaded without a sound server");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), SoundSystemText::noServer());
        QCOMPARE(e.failure(), AudioFailure::SoundSystem);
    }
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

// A stored sentence and a stored word tapped on the app's own player with no
// sound server: the clips are fine and stay (offline they could not be
// fetched again); the sentence says why it is silent.
void TestAudioNoOutput::storedClipsStay() {
    PrivateSoundServer &server = PrivateSoundServer::instance();
    server.kill();
    server.removeSocket();
    // Gone before the tap: a loss noticed while a clip loads is said as such.
    QTRY_VERIFY(!PulseClient::instance().ready());
    AppFixture fx;
    const QByteArray clip = testData(QStringLiteral("tone_3s.mp3"));
    const QString sentenceClip = fx.documents() + QStringLiteral("/STC.A.0001.mp3");
    const QString wordClip = fx.documents() + QStringLiteral("/vocab_florist.mp3");
    QVERIFY(writeFile(sentenceClip, clip));
    QVERIFY(writeFile(wordClip, clip));
    LogCapture log;

    SentenceModel sentence;
    sentence.originalId = 1;
    sentence.tag = QStringLiteral("STC.A.0001");
    sentence.english = QStringLiteral("The library opens at nine.");
    SentenceCardAudio card(sentence);
    QSignalSpy said(&card, &SentenceCardAudio::playFailed);
    waitTask(card.tapPlay());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.front().front().toString(), SoundSystemText::noServer());
    QCOMPARE(readFile(sentenceClip), clip);

    VocabController words;
    VocabModel word;
    word.originalId = 1;
    word.word = QStringLiteral("Florist");
    waitTask(words.playWord(word));
    QCOMPARE(words.playingId.get(), -1);
    QCOMPARE(readFile(wordClip), clip);
    QVERIFY(log.lines().filter(QStringLiteral("Removed ")).isEmpty());
    releaseAppAudioPlayer();
}

QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TestAudioNoOutput)
#include "tst_audio_no_output.moc"
