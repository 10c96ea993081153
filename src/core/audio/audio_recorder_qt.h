#pragma once

#include "core/audio/aac_file_writer.h"
#include "core/audio/audio_recorder.h"

#include <QAudioFormat>
#include <QObject>
#include <QTimer>

class MicrophoneCapture;

// The platform recorder: Qt Multimedia's audio input on the default
// microphone, read on a thread of its own (MicrophoneCapture) and encoded by
// AacFileWriter on the UI thread. (Qt 6.4's own media recorder keeps
// about 1.5 MiB and the file open for every recording it makes.) Qt 6.4 has
// no permission API, so recording counts as allowed when a default input
// exists. The file holds AAC-LC in an MPEG-4 audio container, under the name
// it was given; it is written under that name + ".part" and renamed once
// finished, so what a killed app leaves is never taken for a recording.
//
// The input takes a second or two to send its first sound, so it is opened
// ahead (openInput) and runs until dispose(): a start only begins writing,
// from its own instant on. Between takes its sound stays on its thread
// (MicrophoneCapture). Each read of the input is stamped with the time it
// arrived and its frames are placed back from there at the sample rate, so
// the cut keeps at most the input's latency from before the start and loses
// nothing after it. A start while the input has not sent sound yet (still
// opening) resolves once it has, so the take's mark shows only while sound
// flows; nothing after that is lost. A stop waits for the sound heard up to it.
//
// A take whose file cannot be written (a disk that filled up: the room left
// is looked at once a second) is lost at once: its file is removed and
// reportLost() says why; no file that cannot be played is kept. A take whose
// input dies (it fails, its server is lost, or it sends nothing for
// MicrophoneCapture::stallMs: a source unplugged or suspended) ends there,
// keeping what it recorded, and says so. A dead input, one whose start found
// no sound and one whose stop found none are released, and the default input
// opened again (once a second while it cannot be: no microphone, or Qt's
// engine not connected after its server came back); a start meanwhile waits
// for it as for a first sound. An input that never opens (its open blocks) is
// given up with its take, and so is every input when the server is lost.
//
// The waits look again on a short timer of their own, so a recorder destroyed
// meanwhile ends them at the next look, and they touch nothing of it then.
class QtAudioRecorderBackend : public QObject, public AudioRecorderBackend {
    Q_OBJECT
public:
    explicit QtAudioRecorderBackend(QObject *parent = nullptr);
    ~QtAudioRecorderBackend() override;

    QCoro::Task<bool> hasPermission() override;
    void checkEncoding(const RecordingConfig &config) override;
    void openInput(RecordingConfig config) override;
    QCoro::Task<> start(RecordingConfig config, QString path) override;
    QCoro::Task<std::optional<QString>> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    // Whether the open input has sent sound.
    bool hearing() const { return m_heardAt >= 0; }
    // Whether an input is open or opening.
    bool inputOpen() const { return m_capture != nullptr; }

    // Whether path holds a whole MPEG-4 file: its boxes fill it exactly and
    // its index (written last) is there.
    static bool isWholeMpeg4(const QString &path);

    // The longest a take waits for the microphone's first sound.
    static constexpr int settleMs = 10000;
    // How often a dead input is opened again.
    static constexpr int reopenMs = 1000;
    // The longest a stop waits for the sound heard up to it, once the input
    // has sent sound (before that, settleMs).
    static constexpr int tailMs = 1000;
    // How often a start's wait for the first sound, and a stop's for the
    // sound up to it, look again.
    static constexpr int tailBeatMs = 10;

private:
    // Writes what of the input's sound belongs to the take.
    void takeCaptured(const QByteArray &pcm, qint64 at);
    // The input failed, stopped sending or could not open: released, the
    // take ended, and a fresh one opened soon.
    void inputDied(const QString &why);
    // Removes the take's file and says why it was lost.
    void loseTake(TakeLoss loss, const QString &why);
    // Ends the take with what it recorded, and says why.
    void cutTake(const QString &why);
    // Finishes the take's file under its name; throws when it cannot be.
    void finishTake(const QString &path);
    // Closes and removes the take's unfinished file.
    void dropTake();
    // Hands the input to its thread to release, and waits up to waitMs for
    // it to be released.
    void releaseInput(int waitMs = 0);
    // Opens the default input again in a moment, while one is wanted.
    void reopenSoon();
    void reopen();

    MicrophoneCapture *m_capture = nullptr; // deletes itself once closed
    int m_captureId = 0;                    // tells the current capture's signals from earlier ones
    QAudioFormat m_format;                  // the open input's
    qint64 m_heardAt = -1;                  // when the input last sent sound
    AacFileWriter m_writer;
    QString m_path;     // the take's; empty when none
    qint64 m_from = 0;  // the take's first instant (MicrophoneCapture::now())
    long long m_roomCheckAt = 0; // the take's samples at the next look at the disk's room
    QTimer m_silence;   // a take that hears nothing after its start is lost
    QTimer m_reopen;
    bool m_wantInput = false; // opened and not disposed since
    RecordingConfig m_config;
    // The take waits for the input's first sound; why it failed meanwhile.
    bool m_starting = false;
    QString m_startFailure;
};
