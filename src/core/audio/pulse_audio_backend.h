#pragma once

#include "core/audio/audio_backend.h"
#include "core/audio/pulse_client.h"

#include <QTimer>
#include <memory>
#include <optional>

class RemoteMediaStream;

// The player's engine: FFmpeg decodes the media on a thread of its own (at a
// speed that keeps the voice's pitch), and a playback stream on the app's
// own sound server connection (PulseClient) plays it. A clip keeps a short
// buffer, so a tap is heard at once; long media (the listening recording)
// keeps two seconds in the server and four more decoded, so a busy machine
// leaves no gaps. A web source is fetched by the app's own client into a
// local file as it arrives (RemoteMediaStream); reads past what has arrived
// wait on the decoding thread and the source reports Buffering meanwhile.
//
// When the sound server goes away, the stream is dropped at once with the
// connection, and what was playing fails with soundLostText(); nothing of it
// is kept. The next load or play works once the server is back. Failures
// say whether they are about the media or the sound system (AudioFailure).
class PulseAudioBackend : public AudioBackend, private PulseClient::Owner {
    Q_OBJECT
public:
    explicit PulseAudioBackend(QObject *parent = nullptr);
    ~PulseAudioBackend() override;

    void load(const AudioSource &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;

    // How long a load waits for the server's connection to come up (the
    // session's first, or one coming back) before it says it is not there.
    static constexpr int connectWaitMs = 1500;

    struct Playback;

private:
    void contextLost() override;
    void startLoad();
    void waitForServer();
    void startStream();
    void startDecoding(QIODevice *growing);
    void onOpened(const std::shared_ptr<Playback> &p, qint64 durationUs, int rate);
    bool openStream(const std::shared_ptr<Playback> &p, int rate);
    void onStreamReady(const std::shared_ptr<Playback> &p);
    void onFailed(const std::shared_ptr<Playback> &p, const QString &message, AudioFailure failure);
    void onCompleted(const std::shared_ptr<Playback> &p, quint64 epoch);
    void onLost(const std::shared_ptr<Playback> &p);
    void onStreamWaiting(bool waiting);
    void onStreamStalled();
    void reportPosition();
    qint64 currentPositionMs();
    void applyCork();
    void fail(const QString &message, AudioFailure failure);
    // Ends the decoding thread and drops the stream; no reports.
    void dropPlayback();

    std::optional<AudioSource> m_source;
    std::shared_ptr<Playback> m_playback;
    Playback *m_streaming = nullptr; // the one with a stream; under the loop's lock
    std::unique_ptr<RemoteMediaStream> m_stream;
    bool m_loaded = false; // Ready was reported for m_playback
    bool m_playWanted = false;
    bool m_completed = false; // played to its end, not moved since
    qint64 m_startAtMs = 0; // where a load (again) starts
    double m_speed = 1.0;
    double m_volume = 1.0;
    qint64 m_durationMs = 0;
    qint64 m_lastPositionMs = -1;
    QTimer m_positionTimer;
    QTimer m_connectWait;
    int m_connectWaited = 0;
    QTimer m_stallDelay;
    bool m_stalled = false;
};
