#pragma once

#include "core/audio/aac_file_writer.h"
#include "core/audio/audio_recorder.h"

#include <QObject>

class MicrophoneCapture;

// The platform recorder: Qt Multimedia's audio input on the default
// microphone, read on a thread of its own (MicrophoneCapture) and encoded by
// AacFileWriter on the UI thread. (Qt 6.4's own media recorder keeps
// about 1.5 MiB and the file open for every recording it makes.) Qt 6.4 has
// no permission API, so recording counts as allowed when a default input
// exists. The file holds AAC-LC in an MPEG-4 audio container, under the name
// it was given; it is written under that name + ".part" and renamed once
// finished, so what a killed app leaves is never taken for a recording. A
// start resolves once the microphone's first sound has come in (it takes
// a second or two to open), so every take that started holds sound. A
// recording that cannot be written (a disk that filled up) is stopped at
// once and removed: no file that cannot be played is kept. An input that
// never opens (its open blocks) fails the start after the same wait; the
// next start opens a fresh one.
class QtAudioRecorderBackend : public QObject, public AudioRecorderBackend {
    Q_OBJECT
public:
    explicit QtAudioRecorderBackend(QObject *parent = nullptr);
    ~QtAudioRecorderBackend() override;

    QCoro::Task<bool> hasPermission() override;
    void checkEncoding(const RecordingConfig &config) override;
    QCoro::Task<> start(RecordingConfig config, QString path) override;
    QCoro::Task<std::optional<QString>> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    // Whether path holds a whole MPEG-4 file: its boxes fill it exactly and
    // its index (written last) is there.
    static bool isWholeMpeg4(const QString &path);

    // The longest wait for the microphone's first sound.
    static constexpr int settleMs = 10000;

signals:
    // The first sound came in, the take failed, or the recorder was released.
    void settled();

private:
    // Encodes what the input has captured; on a failure stops capturing.
    void takeCaptured(const QByteArray &pcm);
    // Encodes what the capture has already sent.
    void takeQueued();
    // Keeps why the recording failed and stops writing it.
    void fail(const QString &why);
    // Stops capturing and hands the input to its thread to release.
    void releaseInput();
    // Ends a start's wait for the first sound: the take was stopped or the
    // recorder released.
    void endWait();

    MicrophoneCapture *m_capture = nullptr; // deletes itself once closed
    int m_captureId = 0;                    // tells the current capture's signals from earlier ones
    AacFileWriter m_writer;
    QString m_path;
    QString m_error;
    bool m_capturing = false; // the take's first sound has come in
    int m_take = 0;           // counts starts and releases
};
