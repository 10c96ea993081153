#pragma once

#include "core/audio/audio_backend.h"
#include "core/base/observable.h"

#include <QCoroTask>
#include <QObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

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
    // Why the current source failed (to load or while playing); empty while it has not.
    QString lastError() const { return m_errorGeneration == m_loadGeneration ? m_lastError : QString(); }
    // What that failure was about; Other while there is none.
    AudioFailure lastFailure() const {
        return m_errorGeneration == m_loadGeneration ? m_lastFailure : AudioFailure::Other;
    }

    // Loads a source in place of the current one. Resolves with the duration
    // (0 when unknown) once it can play; throws AudioLoadError (with the
    // engine's AudioFailure) when it cannot be loaded, AudioLoadInterrupted
    // when a newer source or stop() comes first.
    QCoro::Task<qint64> setSource(AudioSource source);
    // Starts playing and resolves when playback stops again (pause, stop or
    // the pause after completion). Already playing: resolves at once. A
    // source that failed (lastError()) is loaded again first, and goes on
    // from where it was.
    QCoro::Task<> play();
    QCoro::Task<> pause();
    // Stops and frees the media; the source stays set and loads again on play.
    QCoro::Task<> stop();
    QCoro::Task<> seek(qint64 positionMs);
    QCoro::Task<> setSpeed(double value);
    QCoro::Task<> setVolume(double value);

    AudioBackend &backend() { return *m_backend; }

    // Stops for good: the media is freed, waiting commands end now (a play
    // returns, a load throws AudioLoadInterrupted) and later commands do
    // nothing. The destructor runs it; the shared player runs it at quit.
    void shutdown();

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
    void onBackendError(const QString &message, AudioFailure failure);
    void selfPauseIfCompleted();
    void watchForLateEnd();
    void resumeWoken();
    void stopForGood(bool announce);

    std::unique_ptr<AudioBackend> m_backend;
    std::optional<AudioSource> m_source;
    quint64 m_loadGeneration = 0;
    quint64 m_errorGeneration = 0; // the load whose source failed
    QString m_lastError;
    AudioFailure m_lastFailure = AudioFailure::Other;
    bool m_stopped = false; // stop() freed the media; play reloads it
    bool m_holdSeek = false; // paused after a seek away from the end: the engine's reports are stale until play
    // Where the last play (or a seek while playing) started, until the engine
    // reports a position before the end; -1 once it has.
    qint64 m_playFrom = -1;
    bool m_replayedLateEnd = false; // that play was started again once after a late end
    bool m_engineAtEnd = false; // the engine reported the clip's end and no position before it since
    static constexpr qint64 kLateEndMinRunMs = 500;
    bool m_shutDown = false;
    std::vector<std::coroutine_handle<>> m_waiters;
    // Waiters woken by a state change, resumed on the next turn of the event loop.
    std::vector<std::coroutine_handle<>> m_woken;
    bool m_resumePosted = false;
};

// The shared player, created on first use on PulseAudioBackend, whose
// decoding libraries are loaded with the first source. It is shut down and
// released when the application quits (or is destroyed).
AudioPlayer &appAudioPlayer();
// Makes the shared player, unless there is one, and loads its decoding
// libraries off the UI thread (about 300 ms of dynamic linking), so that the
// session's first tap sounds as soon as later ones. The window calls it
// once the start's own work is done.
void warmUpAppAudioPlayer();
// Shuts the shared player down and releases it now; the quit sequence calls it.
void releaseAppAudioPlayer();
// Makes the shared player run on the given backend; tests drive pages with a
// scripted one. Any earlier shared player is dropped, so call it first.
void installAppAudioPlayer(std::unique_ptr<AudioBackend> backend);
bool appAudioPlayerCreated();

// Releases the app's sound while the application object exists: the shared
// player, what it left to delete, then the connection to the sound server
// with its loop's thread. The quit runs it once the windows, and so every
// recorder, are gone.
void releaseAllSound();
// Ends the process with code once main has released everything it owns:
// output is flushed and, in a sanitizer build, the leak check runs as at a
// normal exit; the handlers that run at exit (libraries' teardown, with
// nothing of ours left to save) are skipped.
[[noreturn]] void endProcess(int code);
