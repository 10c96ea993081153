#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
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
}

int main(int argc, char **argv) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillet-no-sound");
    QCoreApplication app(argc, argv);
    endTests(runTests<TestAudioNoOutput>(argc, argv));
}

#include "tst_audio_no_output.moc"
