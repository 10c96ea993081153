#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "core/sentences/controller_home_page.h"
#include "core/vocabulary/vocab_controller.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QtTest>

// A computer without any sound output: the sound server this process is
// pointed at does not exist.
class TestAudioNoOutput : public QObject {
    Q_OBJECT
private slots:
    void loadingFailsWithAPlainReason();
    void playingFailsWithAPlainReason();
    void storedClipsStay();
};

namespace {
const QString kNoOutput = QStringLiteral("No speakers or headphones were found, so the audio cannot be played.");
} // namespace

void TestAudioNoOutput::loadingFailsWithAPlainReason() {
    QtAudioBackend::chooseEngine();
    AudioPlayer player(std::make_unique<QtAudioBackend>());
    try {
        waitTask(player.setSource(localAudio(QStringLiteral(QUILLET_TEST_DATA "/tone_3s.mp3"), "Sentences", "Tone")));
        QFAIL("the clip loaded without any sound output");
    } catch (const AudioLoadError &e) {
        QCOMPARE(e.message(), kNoOutput);
        QCOMPARE(e.failure(), AudioFailure::SoundSystem);
    }
    QCOMPARE(player.state(), (PlayerState{false, ProcessingState::Idle}));
}

// The engine is never asked to play, as when the output went after a load.
void TestAudioNoOutput::playingFailsWithAPlainReason() {
    QtAudioBackend::chooseEngine();
    QtAudioBackend backend;
    QSignalSpy errors(&backend, &AudioBackend::errorOccurred);
    backend.play();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.front().front().toString(), kNoOutput);
    QCOMPARE(errors.front().at(1).value<AudioFailure>(), AudioFailure::SoundSystem);
}

// A stored sentence and a stored word tapped on the app's own player: the
// clips are fine and stay (offline they could not be fetched again); the
// sentence says why it is silent.
void TestAudioNoOutput::storedClipsStay() {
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
    QCOMPARE(said.front().front().toString(), kNoOutput);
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

int main(int argc, char **argv) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillet-no-sound");
    QCoreApplication app(argc, argv);
    endTests(runTests<TestAudioNoOutput>(argc, argv));
}

#include "tst_audio_no_output.moc"
