#pragma once

#include "core/audio/audio_backend.h"

#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <memory>
#include <optional>

class QAudioOutput;
class RemoteMediaStream;

// The platform engine: Qt Multimedia's player on the default audio output.
// The engine never reads from the network: a web source is fetched by the
// app's own client into a local file as it arrives (RemoteMediaStream), and
// the engine plays that file while the rest comes. When playback has to wait
// for data that has not arrived, the source reports Buffering until it has.
//
// When the sound server goes away (SoundServer::lost), a Qt player that has
// had media may hang any thread that stops, drops or reuses it, so it is
// given up: never touched again, with what it reads kept for it, and a new
// one takes its place. What it was playing fails with SoundSystemText::lost(); the
// next load plays on the new one once Qt's engine has reconnected (a load
// meanwhile waits for it, up to engineWaitMs).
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

    // The longest a load waits for Qt's engine to reconnect; after that it
    // fails with SoundSystemText::noReconnect() (Qt's engine tries once,
    // SoundServer::engineRetryMs after the loss; a server that was not back by
    // then, and that nothing starts on demand, leaves it unconnected) or
    // noServer().
    static constexpr int engineWaitMs = 6000;
    // Qt players given up so far in this process.
    static int givenUp();

private:
    void makeEngine();
    void giveUpEngine();
    void onSoundLost();
    void startLoad(const AudioSource &source);
    void waitForEngine();
    static QString unavailableText();
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    // What the engine refusing the current source is about.
    AudioFailure refusal(QMediaPlayer::Error error) const;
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
    // Owned, until given up.
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    // The player has been given media since it was made.
    bool m_engineUsed = false;
    // A load waiting for Qt's engine to reconnect.
    std::optional<AudioSource> m_waiting;
    std::optional<AudioSource> m_loaded; // what the engine was given last
    QTimer m_engineWait;
    int m_engineWaited = 0;
    double m_volume = 1.0;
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
