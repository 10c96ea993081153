#pragma once

#include "core/audio/audio_recorder.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class QMediaRecorder;

// The platform recorder: Qt Multimedia's capture session on the default audio
// input. Qt 6.4 has no permission API, so recording counts as allowed when a
// default input exists. The FFmpeg engine writes a raw AAC stream that it
// cannot finish readably, so the file holds AAC-LC in an MPEG-4 audio
// container, under the name it was given. A recording that reports an error
// is stopped at once, and one that could not be finished (a disk that filled
// up) is removed: no file that cannot be played is kept.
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

    // The longest wait for the engine to start or finish a file.
    static constexpr int settleMs = 10000;

signals:
    // The engine's state changed or it reported an error.
    void settled();

private:
    void ensureSession();
    // Waits until the recorder is in state (as an int), or it failed.
    QCoro::Task<> waitFor(int state, QString what);
    // Removes what the engine wrote for path (under its own name too).
    void removeWritten(const QString &path);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    QString m_path;
    QString m_error;
};
