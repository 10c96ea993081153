#pragma once

#include "core/audio/audio_backend.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <memory>
#include <optional>

class RemoteMediaStream;

// The platform engine: Qt Multimedia's player on the default audio output.
// The engine never reads from the network: a web source is fetched by the
// app's own client into a local file as it arrives (RemoteMediaStream), and
// the engine plays that file while the rest comes. When playback has to wait
// for data that has not arrived, the source reports Buffering until it has.
class QtAudioBackend : public AudioBackend {
    Q_OBJECT
public:
    explicit QtAudioBackend(QObject *parent = nullptr);
    ~QtAudioBackend() override;

    // Picks Qt's media engine unless QT_MEDIA_BACKEND already names one.
    // Must run before the first Qt media object exists.
    static void chooseEngine();

    void load(const AudioSource &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;

private:
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    // Drops the media without reports; a stream is let go first, so the
    // engine's reader does not hold the player up.
    void dropMedia();
    void startStream();
    void openStream();
    void onStreamWaiting(bool waiting);
    void onStreamStalled();
    void dropFailedStream();

    // Declared first so they go last: the player may still read the asset or
    // the stream while it is torn down.
    std::unique_ptr<QFile> m_asset;
    std::unique_ptr<RemoteMediaStream> m_stream;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    std::optional<QUrl> m_remote; // the web source, fetched again on a play after a stop
    QTimer m_stallDelay; // a wait for data shorter than this is no stall
    bool m_stalled = false;
    bool m_playWanted = false;
    // A seek while the stream still comes: the engine would wait on its reader
    // (and so on the network), so it seeks once everything has arrived.
    std::optional<qint64> m_seekWhenComplete;
    double m_speed = 1.0;
    bool m_dropping = false;
};
