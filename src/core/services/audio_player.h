#pragma once

#include "util/errors.h"
#include "util/observable.h"

#include <QCoroTask>
#include <coroutine>
#include <vector>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// Processing state of the player, apart from whether it wants to play.
enum class ProcessingState { Idle, Loading, Buffering, Ready, Completed };

QString processingStateName(ProcessingState s);

// What screens watch: the playing flag is the request to play (set by play,
// cleared by pause and stop), the processing state is what the media does.
struct PlayerState {
    bool playing = false;
    ProcessingState processingState = ProcessingState::Idle;
    bool operator==(const PlayerState &) const = default;
};

// The tag every source carries; shown by the desktop's media controls.
struct MediaItem {
    QString id;
    QString title;
    QString album;
    bool playable = true;
    bool operator==(const MediaItem &) const = default;
};

struct AudioSource {
    enum class Kind { File, Url, Asset };
    Kind kind = Kind::File;
    QString location; // path, URL or asset path
    MediaItem tag;

    // The URL handed to the backend (file://, http(s)://, qrc:/).
    QUrl url() const;
};

MediaItem mediaItem(const QString &id, const QString &title, const QString &album);
AudioSource localAudio(const QString &path, const QString &album, const QString &title);
AudioSource remoteAudio(const QString &url, const QString &album, const QString &title);
AudioSource assetAudio(const QString &path);

// A sentence as a one-line media title of at most 80 UTF-16 units plus "…".
QString audioTitle(const QString &text);

// A source that could not be loaded, or a load that a newer one replaced.
class AudioLoadError : public AppError {
public:
    using AppError::AppError;
};

// A load that a newer source replaced before it was ready.
class AudioLoadInterrupted : public AudioLoadError {
public:
    using AudioLoadError::AudioLoadError;
};

// The media engine behind the player. It only reports what the media does;
// the playing flag, completion handling and awaiting live in AudioPlayer.
class AudioBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioBackend() override = default;

    // Starts loading; answers with processingStateChanged(Ready) or errorOccurred.
    virtual void load(const AudioSource &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void setVolume(double volume) = 0;

signals:
    // Loading, Buffering, Ready or Completed (end of media); Idle after stop.
    void processingStateChanged(ProcessingState state);
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void errorOccurred(const QString &message);
};

// The one player the whole app shares. Commands are tasks; screens watch the
// observables. A clip that plays to its end reports (playing, completed)
// once, then the player pauses itself: (not playing, completed), position at
// the end.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(std::unique_ptr<AudioBackend> backend, QObject *parent = nullptr);
    ~AudioPlayer() override;

    Observable<PlayerState> playerState;
    Observable<qint64> position{0};
    Observable<qint64> duration{0}; // 0 while unknown
    Observable<double> speed{1.0};
    Observable<double> volume{1.0};

    PlayerState state() const { return playerState.get(); }
    bool playing() const { return playerState.get().playing; }
    ProcessingState processingState() const { return playerState.get().processingState; }
    const std::optional<AudioSource> &source() const { return m_source; }

    // Loads a source in place of the current one. Resolves with the duration
    // (0 when unknown) once it can play; throws AudioLoadError when it cannot
    // be loaded, AudioLoadInterrupted when a newer source or stop() comes first.
    QCoro::Task<qint64> setSource(AudioSource source);
    // Starts playing and resolves when playback stops again (pause, stop or
    // the pause after completion). Already playing: resolves at once.
    QCoro::Task<> play();
    QCoro::Task<> pause();
    // Stops and frees the media; the source stays set and loads again on play.
    QCoro::Task<> stop();
    QCoro::Task<> seek(qint64 positionMs);
    QCoro::Task<> setSpeed(double value);
    QCoro::Task<> setVolume(double value);

    AudioBackend &backend() { return *m_backend; }

signals:
    void stateChanged(PlayerState state);

private:
    // Suspends a command until the next state change (resumed on a later event-loop turn).
    struct NextState {
        AudioPlayer *player;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { player->m_waiters.push_back(h); }
        void await_resume() const noexcept {}
    };
    NextState nextState() { return NextState{this}; }

    void setProcessing(ProcessingState s);
    void setPlaying(bool playing);
    void publish(PlayerState next);
    void onBackendState(ProcessingState s);
    void onBackendError(const QString &message);
    void selfPauseIfCompleted();

    std::unique_ptr<AudioBackend> m_backend;
    std::optional<AudioSource> m_source;
    quint64 m_loadGeneration = 0;
    quint64 m_errorGeneration = 0; // the load whose source failed
    QString m_lastError;
    bool m_stopped = false; // stop() freed the media; play reloads it
    std::vector<std::coroutine_handle<>> m_waiters;
};

// The shared player, created on first use with the platform backend.
AudioPlayer &appAudioPlayer();
// Makes the shared player run on the given backend; tests drive pages with a
// scripted one. Any earlier shared player is dropped, so call it first.
void installAppAudioPlayer(std::unique_ptr<AudioBackend> backend);
bool appAudioPlayerCreated();
