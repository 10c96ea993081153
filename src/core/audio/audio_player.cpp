#include "core/audio/audio_player.h"

#include "core/audio/av_library.h"
#include "core/audio/pulse_audio_backend.h"
#include "core/audio/pulse_client.h"
#include "core/base/detach.h"
#include "core/base/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
std::unique_ptr<AudioPlayer> &sharedPlayer() {
    static std::unique_ptr<AudioPlayer> player;
    return player;
}
} // namespace

AudioPlayer::AudioPlayer(std::unique_ptr<AudioBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend)) {
    m_backend->setParent(nullptr);
    connect(m_backend.get(), &AudioBackend::processingStateChanged, this, &AudioPlayer::onBackendState);
    connect(m_backend.get(), &AudioBackend::errorOccurred, this, &AudioPlayer::onBackendError);
    connect(m_backend.get(), &AudioBackend::durationChanged, this, [this](qint64 ms) { duration.set(ms); });
    connect(m_backend.get(), &AudioBackend::positionChanged, this, [this](qint64 ms) {
        // At the end the position stays on the end, whatever the engine says after it stopped;
        // after a seek while paused it stays where the seek put it.
        if (m_stopped || m_holdSeek || processingState() == ProcessingState::Completed)
            return;
        const qint64 end = duration.get();
        if (end > 0 && ms < end) {
            // The engine has left the end: any end it reports from now on is new.
            m_engineAtEnd = false;
            m_playFrom = -1;
        } else if (end > 0 && m_playFrom >= 0) {
            // Just after a play, the end is the engine's report of the end it had before.
            return;
        }
        position.set(ms);
    });
    // Pause after a clip completes, so play buttons show "play" again and an
    // awaited play returns. Queued: every watcher sees (playing, completed) first.
    connect(this, &AudioPlayer::stateChanged, this, [this](PlayerState s) {
        if (s.playing && s.processingState == ProcessingState::Completed)
            QTimer::singleShot(0, this, [this] { selfPauseIfCompleted(); });
    });
}

AudioPlayer::~AudioPlayer() {
    // Watchers may be going too: nobody is told, waiting commands just end.
    stopForGood(false);
    disconnect(m_backend.get(), nullptr, this, nullptr);
}

void AudioPlayer::shutdown() { stopForGood(true); }

void AudioPlayer::stopForGood(bool announce) {
    if (m_shutDown)
        return;
    m_shutDown = true;
    ++m_loadGeneration;
    m_stopped = true;
    m_backend->stop();
    if (announce)
        publish({false, ProcessingState::Idle});
    // The event loop may be over: every waiting command ends now, while the player still exists.
    while (!m_woken.empty() || !m_waiters.empty()) {
        auto batch = std::exchange(m_woken, {});
        for (auto h : std::exchange(m_waiters, {}))
            batch.push_back(h);
        for (auto h : batch)
            h.resume();
    }
}

void AudioPlayer::publish(PlayerState next) {
    if (playerState.get() == next)
        return;
    playerState.set(next);
    emit stateChanged(next);
    // Waiting commands look again after the watchers have seen this state.
    for (auto h : std::exchange(m_waiters, {}))
        m_woken.push_back(h);
    if (!m_woken.empty() && !m_resumePosted && !m_shutDown) {
        m_resumePosted = true;
        QMetaObject::invokeMethod(this, &AudioPlayer::resumeWoken, Qt::QueuedConnection);
    }
}

void AudioPlayer::resumeWoken() {
    m_resumePosted = false;
    for (auto h : std::exchange(m_woken, {}))
        h.resume();
}

void AudioPlayer::setProcessing(ProcessingState s) { publish({playing(), s}); }
void AudioPlayer::setPlaying(bool p) { publish({p, processingState()}); }

void AudioPlayer::selfPauseIfCompleted() {
    if (!m_shutDown && playing() && processingState() == ProcessingState::Completed)
        detach(pause(), QStringLiteral("Pause after completion failed"));
}

void AudioPlayer::onBackendState(ProcessingState s) {
    // A source that failed stays idle, whatever the engine reports after the error.
    if (m_shutDown || m_stopped || m_errorGeneration == m_loadGeneration)
        return;
    if (s == ProcessingState::Completed) {
        // Paused away from the end, the clip cannot have reached it: the engine
        // is reporting the end it had just before the seek.
        if (m_holdSeek)
            return;
        // An end before the engine has shown any progress since a play from
        // well before the end is the previous end reported late, and the engine
        // stopped again on it: start the play once more.
        if (playing() && m_playFrom >= 0 && !m_replayedLateEnd && duration.get() - m_playFrom > kLateEndMinRunMs) {
            m_replayedLateEnd = true;
            position.set(m_playFrom);
            m_backend->seek(m_playFrom);
            m_backend->play();
            return;
        }
        m_playFrom = -1;
        m_engineAtEnd = true;
        if (duration.get() > 0)
            position.set(duration.get());
        setProcessing(ProcessingState::Completed);
        return;
    }
    // Once completed, only our own commands (seek, play, a new source) leave that state.
    if (processingState() == ProcessingState::Completed)
        return;
    setProcessing(s);
}

void AudioPlayer::onBackendError(const QString &message, AudioFailure failure) {
    m_lastError = message.isEmpty() ? QStringLiteral("The audio could not be played") : message;
    m_lastFailure = failure;
    m_errorGeneration = m_loadGeneration;
    logWarning(QStringLiteral("Audio player: ") + m_lastError);
    publish({false, ProcessingState::Idle});
}

QCoro::Task<qint64> AudioPlayer::setSource(AudioSource source) {
    if (m_shutDown)
        throw AudioLoadInterrupted(QStringLiteral("The player has shut down"));
    const quint64 generation = ++m_loadGeneration;
    m_source = source;
    m_stopped = false;
    m_holdSeek = false;
    m_playFrom = -1;
    m_engineAtEnd = false;
    m_lastError.clear();
    position.set(0);
    duration.set(0);
    setProcessing(ProcessingState::Loading);
    m_backend->load(source);
    for (;;) {
        if (generation != m_loadGeneration)
            throw AudioLoadInterrupted(QStringLiteral("Loading interrupted"));
        if (m_errorGeneration == generation)
            throw AudioLoadError(m_lastError, m_lastFailure);
        const ProcessingState s = processingState();
        if (s == ProcessingState::Ready || s == ProcessingState::Completed)
            break;
        co_await nextState();
    }
    if (playing())
        m_backend->play();
    co_return duration.get();
}

QCoro::Task<> AudioPlayer::play() {
    if (playing() || m_shutDown)
        co_return;
    if (m_source && processingState() == ProcessingState::Idle && !lastError().isEmpty()) {
        // The source failed (its sound went away mid-clip): this play loads it
        // again and goes on from where it was.
        const QPointer<AudioPlayer> self(this);
        const qint64 from = position.get();
        try {
            co_await setSource(*m_source);
        } catch (const AudioLoadError &) {
            co_return;
        }
        if (!self || playing() || m_shutDown)
            co_return;
        if (from > 0 && (duration.get() <= 0 || from < duration.get()))
            co_await seek(from);
        if (!self || playing() || m_shutDown)
            co_return;
    }
    if (m_stopped) {
        m_stopped = false;
        if (m_source)
            setProcessing(ProcessingState::Ready);
    }
    if (processingState() == ProcessingState::Completed)
        co_await seek(0);
    m_holdSeek = false;
    watchForLateEnd();
    setPlaying(true);
    if (m_source && processingState() != ProcessingState::Idle)
        m_backend->play();
    while (playing() && !m_shutDown)
        co_await nextState();
}

QCoro::Task<> AudioPlayer::pause() {
    if (!playing())
        co_return;
    setPlaying(false);
    // At the end the engine has stopped already.
    if (processingState() != ProcessingState::Completed)
        m_backend->pause();
}

QCoro::Task<> AudioPlayer::stop() {
    // A load still pending ends as interrupted instead of waiting for states
    // a stopped player no longer takes.
    ++m_loadGeneration;
    m_backend->stop();
    m_stopped = true;
    m_holdSeek = false;
    m_engineAtEnd = false;
    position.set(0);
    publish({false, ProcessingState::Idle});
    co_return;
}

QCoro::Task<> AudioPlayer::seek(qint64 positionMs) {
    positionMs = std::max<qint64>(0, positionMs);
    if (duration.get() > 0)
        positionMs = std::min(positionMs, duration.get());
    // Paused, nothing but a seek moves the clip until it plays again. The
    // engine may still report the position and the end of a clip that had
    // just completed when this seek came; taken in, they would put the clip
    // back at its end, so they are not.
    m_holdSeek = !playing() && (duration.get() <= 0 || positionMs < duration.get());
    m_backend->seek(positionMs);
    position.set(positionMs);
    if (playing())
        watchForLateEnd();
    // With the length unknown, any seek leaves the end.
    if (processingState() == ProcessingState::Completed && (duration.get() <= 0 || positionMs < duration.get())) {
        setProcessing(ProcessingState::Ready);
        if (playing())
            m_backend->play();
    }
    co_return;
}

void AudioPlayer::watchForLateEnd() {
    // Only an engine that has ended and not moved since can report that end late.
    m_playFrom = m_engineAtEnd ? position.get() : -1;
    m_replayedLateEnd = false;
}

QCoro::Task<> AudioPlayer::setSpeed(double value) {
    speed.set(value);
    m_backend->setSpeed(value);
    co_return;
}

QCoro::Task<> AudioPlayer::setVolume(double value) {
    volume.set(value);
    m_backend->setVolume(value);
    co_return;
}

namespace {
// A static destroyed after main returns would tear the media engine down
// without the application object: a crash in the audio thread at exit.
void releaseAtQuit() {
    static const bool hooked = [] {
        qAddPostRoutine(&releaseAppAudioPlayer);
        return true;
    }();
    Q_UNUSED(hooked);
    static QPointer<QCoreApplication> connectedTo;
    if (auto *app = QCoreApplication::instance(); app && connectedTo != app) {
        connectedTo = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &releaseAppAudioPlayer);
    }
}
} // namespace

AudioPlayer &appAudioPlayer() {
    auto &player = sharedPlayer();
    if (!player) {
        player = std::make_unique<AudioPlayer>(std::make_unique<PulseAudioBackend>());
        releaseAtQuit();
    }
    return *player;
}

void warmUpAppAudioPlayer() {
    if (sharedPlayer())
        return;
    appAudioPlayer();
    QThreadPool::globalInstance()->start([] { AvLibrary::get(); });
}

void installAppAudioPlayer(std::unique_ptr<AudioBackend> backend) {
    releaseAppAudioPlayer();
    sharedPlayer() = std::make_unique<AudioPlayer>(std::move(backend));
    releaseAtQuit();
}

void releaseAppAudioPlayer() {
    auto &player = sharedPlayer();
    if (!player)
        return;
    // Waiting commands end while the player is still the shared one.
    player->shutdown();
    std::unique_ptr<AudioPlayer> gone = std::move(player);
}

bool appAudioPlayerCreated() { return sharedPlayer() != nullptr; }

void releaseAllSound() {
    releaseAppAudioPlayer();
    // What the player left to delete goes now: no loop turns again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PulseClient::shutdown();
}

void endProcess(int code) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
}
