#include "core/audio/audio_backend_qt.h"

#include "core/audio/growing_file_device.h"
#include "core/audio/sound_server.h"
#include "core/base/log.h"
#include "core/net/remote_media_stream.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <vector>

namespace {
// Qt's engine crashes when it starts to play with no output at all.
bool hasSoundOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }
bool isWeb(const QUrl &url) { return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"); }
constexpr int kStallDelayMs = 300;
} // namespace

void QtAudioBackend::chooseEngine() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

namespace {
// A Qt player given up after the sound server went away, with what it may
// still read; kept (never touched or freed) for the rest of the run.
struct GivenUpEngine {
    QMediaPlayer *player;
    QAudioOutput *output;
    std::unique_ptr<QFile> asset;
    GrowingFileDevice *stream;
};
std::vector<GivenUpEngine> &givenUpEngines() {
    static auto *engines = new std::vector<GivenUpEngine>;
    return *engines;
}
constexpr int kEngineWaitBeatMs = 250;
} // namespace

QString QtAudioBackend::unavailableText() {
    return SoundServer::instance().present() ? SoundSystemText::noReconnect() : SoundSystemText::noServer();
}

int QtAudioBackend::givenUp() { return int(givenUpEngines().size()); }

QtAudioBackend::QtAudioBackend(QObject *parent) : AudioBackend(parent) {
    SoundServer &server = SoundServer::instance();
    server.anchor();
    connect(&server, &SoundServer::lost, this, &QtAudioBackend::onSoundLost);
    m_stallDelay.setSingleShot(true);
    m_stallDelay.setInterval(kStallDelayMs);
    connect(&m_stallDelay, &QTimer::timeout, this, &QtAudioBackend::onStreamStalled);
    m_engineWait.setInterval(kEngineWaitBeatMs);
    connect(&m_engineWait, &QTimer::timeout, this, &QtAudioBackend::waitForEngine);
    makeEngine();
}

QtAudioBackend::~QtAudioBackend() {
    disconnect(m_player, nullptr, this, nullptr);
    if (m_stream && m_stream->device())
        m_stream->device()->interrupt();
    m_player->stop();
    // Before the asset or the stream it may still read.
    delete m_player;
    delete m_output;
}

void QtAudioBackend::makeEngine() {
    m_player = new QMediaPlayer;
    m_output = new QAudioOutput;
    m_player->setAudioOutput(m_output);
    m_output->setVolume(float(m_volume));
    m_engineUsed = false;
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAudioBackend::onMediaStatus);
    connect(m_player, &QMediaPlayer::positionChanged, this, &AudioBackend::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &AudioBackend::durationChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError && !m_dropping) {
            const AudioFailure failure = refusal(error);
            dropFailedStream();
            emit errorOccurred(text, failure);
        }
    });
}

void QtAudioBackend::giveUpEngine() {
    disconnect(m_player, nullptr, this, nullptr);
    GrowingFileDevice *stream = nullptr;
    if (m_stream && m_stream->device()) {
        // Its reader gets nothing more; the device itself stays for it.
        stream = m_stream->device();
        stream->interrupt();
        stream->setParent(nullptr);
    }
    givenUpEngines().push_back({m_player, m_output, std::move(m_asset), stream});
    m_stream.reset();
    m_player = nullptr;
    m_output = nullptr;
    m_stallDelay.stop();
    m_stalled = false;
    m_playWanted = false;
    m_seekWhenComplete.reset();
    m_remote.reset();
    makeEngine();
}

void QtAudioBackend::onSoundLost() {
    if (!m_engineUsed)
        return;
    logWarning(QStringLiteral("The sound system went away: the media engine is replaced"));
    giveUpEngine();
    emit errorOccurred(SoundSystemText::lost(), AudioFailure::SoundSystem);
}

void QtAudioBackend::dropMedia() {
    // Dropping the old media reports its own states; they are not the new load's.
    m_dropping = true;
    if (m_stream && m_stream->device())
        m_stream->device()->interrupt();
    m_player->stop();
    m_player->setSource(QUrl());
    m_dropping = false;
    m_asset.reset();
    m_stream.reset();
    m_stallDelay.stop();
    m_stalled = false;
    m_playWanted = false;
    m_seekWhenComplete.reset();
}

void QtAudioBackend::load(const AudioSource &source) {
    m_engineWait.stop();
    m_waiting.reset();
    dropMedia();
    m_remote.reset();
    if (!hasSoundOutput()) {
        emit errorOccurred(SoundSystemText::noOutput(), AudioFailure::SoundSystem);
        return;
    }
    // A stream opened while Qt's engine is not connected crashes the media
    // engine: after the sound server came back, the engine reconnects a few
    // seconds later, and the load waits for it.
    if (!SoundServer::instance().engineConnected()) {
        m_waiting = source;
        m_engineWaited = 0;
        m_engineWait.start();
        emit processingStateChanged(ProcessingState::Loading);
        return;
    }
    startLoad(source);
}

void QtAudioBackend::waitForEngine() {
    if (!m_waiting) {
        m_engineWait.stop();
        return;
    }
    m_engineWaited += kEngineWaitBeatMs;
    if (SoundServer::instance().engineConnected()) {
        m_engineWait.stop();
        const AudioSource source = *std::exchange(m_waiting, std::nullopt);
        startLoad(source);
        if (m_playWanted)
            play();
        return;
    }
    if (m_engineWaited >= engineWaitMs) {
        m_engineWait.stop();
        m_waiting.reset();
        emit errorOccurred(unavailableText(), AudioFailure::SoundSystem);
    }
}

void QtAudioBackend::startLoad(const AudioSource &source) {
    m_engineUsed = true;
    m_loaded = source;
    switch (source.kind) {
    case AudioSource::Kind::File:
        // Answer a missing file at once instead of relying on each engine's wording.
        if (!QFileInfo(source.location).isFile()) {
            emit errorOccurred(QStringLiteral("No such file: ") + source.location, AudioFailure::Other);
            return;
        }
        m_player->setSource(source.url());
        break;
    case AudioSource::Kind::Url:
        if (isWeb(source.url())) {
            m_remote = source.url();
            startStream();
        } else {
            m_player->setSource(source.url());
        }
        break;
    case AudioSource::Kind::Asset:
        m_asset = std::make_unique<QFile>(QStringLiteral(":/") + source.location);
        if (!m_asset->open(QIODevice::ReadOnly)) {
            m_asset.reset();
            emit errorOccurred(QStringLiteral("No such asset: ") + source.location, AudioFailure::Other);
            return;
        }
        m_player->setSourceDevice(m_asset.get(), source.url());
        break;
    }
}

void QtAudioBackend::startStream() {
    m_stream = std::make_unique<RemoteMediaStream>(*m_remote);
    RemoteMediaStream *stream = m_stream.get();
    // Queued: the engine opens outside the transfer's own callbacks; and with
    // the stream as context, nothing of a dropped stream arrives.
    connect(stream, &RemoteMediaStream::openable, stream, [this] { openStream(); }, Qt::QueuedConnection);
    connect(stream, &RemoteMediaStream::failed, stream, [this](const QString &message) { emit errorOccurred(message, AudioFailure::Other); },
            Qt::QueuedConnection);
    connect(stream, &RemoteMediaStream::complete, stream, [this] {
        if (const auto at = std::exchange(m_seekWhenComplete, std::nullopt))
            m_player->setPosition(*at);
    }, Qt::QueuedConnection);
    stream->start();
    if (GrowingFileDevice *device = stream->device())
        connect(device, &GrowingFileDevice::waitingChanged, stream, [this](bool waiting) { onStreamWaiting(waiting); },
                Qt::QueuedConnection);
}

void QtAudioBackend::dropFailedStream() {
    if (!m_stream)
        return;
    // Its file goes now, not with the next source; a play fetches it again.
    // Later: the engine is still reporting the failure.
    QTimer::singleShot(0, this, [this, stream = QPointer<RemoteMediaStream>(m_stream.get())] {
        if (stream && stream == m_stream.get())
            dropMedia();
    });
}

void QtAudioBackend::openStream() {
    m_player->setSourceDevice(m_stream->device(), *m_remote);
    if (m_playWanted)
        m_player->play();
}

void QtAudioBackend::onStreamWaiting(bool waiting) {
    if (waiting) {
        if (!m_stalled && !m_stallDelay.isActive())
            m_stallDelay.start();
        return;
    }
    m_stallDelay.stop();
    if (m_stalled) {
        m_stalled = false;
        emit processingStateChanged(ProcessingState::Ready);
    }
}

void QtAudioBackend::onStreamStalled() {
    if (!m_stream || !m_stream->device() || !m_stream->device()->waiting())
        return;
    m_stalled = true;
    emit processingStateChanged(ProcessingState::Buffering);
}

void QtAudioBackend::onMediaStatus(QMediaPlayer::MediaStatus status) {
    if (m_dropping)
        return;
    switch (status) {
    case QMediaPlayer::NoMedia:
        break;
    case QMediaPlayer::LoadingMedia:
        emit processingStateChanged(ProcessingState::Loading);
        break;
    case QMediaPlayer::LoadedMedia:
        // The engine starts each new source at normal speed while still
        // reporting the old rate, so setting the same value again would be ignored.
        if (m_speed != 1.0) {
            m_player->setPlaybackRate(1.0);
            m_player->setPlaybackRate(m_speed);
        }
        emit processingStateChanged(ProcessingState::Ready);
        break;
    case QMediaPlayer::StalledMedia:
        emit processingStateChanged(ProcessingState::Buffering);
        break;
    case QMediaPlayer::BufferingMedia: // enough data to go on playing
    case QMediaPlayer::BufferedMedia:
        // The engine knows nothing of a stream that waits for its download.
        emit processingStateChanged(m_stalled ? ProcessingState::Buffering : ProcessingState::Ready);
        break;
    case QMediaPlayer::EndOfMedia:
        emit processingStateChanged(ProcessingState::Completed);
        break;
    case QMediaPlayer::InvalidMedia: {
        const AudioFailure failure = refusal(QMediaPlayer::FormatError);
        dropFailedStream();
        emit errorOccurred(m_player->errorString(), failure);
        break;
    }
    }
}

AudioFailure QtAudioBackend::refusal(QMediaPlayer::Error error) const {
    // A stream's data may just have stopped coming: only a whole file or asset is bad media.
    if (m_stream || !m_loaded || (error != QMediaPlayer::FormatError && error != QMediaPlayer::ResourceError))
        return AudioFailure::Other;
    // A file the app may not read is no bad media.
    if (m_loaded->kind == AudioSource::Kind::File && !QFileInfo(m_loaded->location).isReadable())
        return AudioFailure::Other;
    return AudioFailure::Media;
}

void QtAudioBackend::play() {
    // The output may have gone since the clip was loaded.
    if (!hasSoundOutput()) {
        emit errorOccurred(SoundSystemText::noOutput(), AudioFailure::SoundSystem);
        return;
    }
    m_playWanted = true;
    if (m_waiting)
        return; // plays once loaded
    if (!SoundServer::instance().engineConnected()) {
        emit errorOccurred(unavailableText(), AudioFailure::SoundSystem);
        return;
    }
    // A stopped stream is fetched again.
    if (m_remote && !m_stream) {
        startStream();
        return;
    }
    m_player->play();
}

void QtAudioBackend::pause() {
    m_playWanted = false;
    if (!m_waiting)
        m_player->pause();
}

void QtAudioBackend::stop() {
    if (std::exchange(m_waiting, std::nullopt)) {
        m_engineWait.stop();
        m_playWanted = false;
        return;
    }
    // A stream is let go and fetched again on play: a stop never waits on the network.
    if (m_stream) {
        dropMedia();
        return;
    }
    m_playWanted = false;
    m_player->stop();
}

void QtAudioBackend::seek(qint64 positionMs) {
    if (m_stream && !(m_stream->device() && m_stream->device()->finished())) {
        m_seekWhenComplete = positionMs;
        return;
    }
    m_player->setPosition(positionMs);
}

void QtAudioBackend::setSpeed(double speed) {
    m_speed = speed;
    m_player->setPlaybackRate(speed);
}

void QtAudioBackend::setVolume(double volume) {
    m_volume = volume;
    m_output->setVolume(float(volume));
}
