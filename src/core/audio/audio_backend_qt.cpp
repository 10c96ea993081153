#include "core/audio/audio_backend_qt.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>

namespace {
// Qt's engine crashes when it starts to play with no output at all.
bool hasSoundOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }
const QString kNoSoundOutput = QStringLiteral("No speakers or headphones were found, so the audio cannot be played.");
} // namespace

void QtAudioBackend::chooseEngine() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtAudioBackend::QtAudioBackend(QObject *parent) : AudioBackend(parent) {
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAudioBackend::onMediaStatus);
    connect(&m_player, &QMediaPlayer::positionChanged, this, &AudioBackend::positionChanged);
    connect(&m_player, &QMediaPlayer::durationChanged, this, &AudioBackend::durationChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError && !m_dropping)
            emit errorOccurred(text);
    });
}

QtAudioBackend::~QtAudioBackend() {
    disconnect(&m_player, nullptr, this, nullptr);
    m_player.stop();
}

void QtAudioBackend::load(const AudioSource &source) {
    // Dropping the old media reports its own states; they are not the new load's.
    m_dropping = true;
    m_player.stop();
    m_player.setSource(QUrl());
    m_dropping = false;
    m_asset.reset();
    if (!hasSoundOutput()) {
        emit errorOccurred(kNoSoundOutput);
        return;
    }
    switch (source.kind) {
    case AudioSource::Kind::File:
        // Answer a missing file at once instead of relying on each engine's wording.
        if (!QFileInfo(source.location).isFile()) {
            emit errorOccurred(QStringLiteral("No such file: ") + source.location);
            return;
        }
        m_player.setSource(source.url());
        break;
    case AudioSource::Kind::Url:
        m_player.setSource(source.url());
        break;
    case AudioSource::Kind::Asset:
        m_asset = std::make_unique<QFile>(QStringLiteral(":/") + source.location);
        if (!m_asset->open(QIODevice::ReadOnly)) {
            m_asset.reset();
            emit errorOccurred(QStringLiteral("No such asset: ") + source.location);
            return;
        }
        m_player.setSourceDevice(m_asset.get(), source.url());
        break;
    }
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
            m_player.setPlaybackRate(1.0);
            m_player.setPlaybackRate(m_speed);
        }
        emit processingStateChanged(ProcessingState::Ready);
        break;
    case QMediaPlayer::StalledMedia:
        emit processingStateChanged(ProcessingState::Buffering);
        break;
    case QMediaPlayer::BufferingMedia: // enough data to go on playing
    case QMediaPlayer::BufferedMedia:
        emit processingStateChanged(ProcessingState::Ready);
        break;
    case QMediaPlayer::EndOfMedia:
        emit processingStateChanged(ProcessingState::Completed);
        break;
    case QMediaPlayer::InvalidMedia:
        emit errorOccurred(m_player.errorString());
        break;
    }
}

void QtAudioBackend::play() {
    // The output may have gone since the clip was loaded.
    if (!hasSoundOutput()) {
        emit errorOccurred(kNoSoundOutput);
        return;
    }
    m_player.play();
}
void QtAudioBackend::pause() { m_player.pause(); }
void QtAudioBackend::stop() { m_player.stop(); }
void QtAudioBackend::seek(qint64 positionMs) { m_player.setPosition(positionMs); }

void QtAudioBackend::setSpeed(double speed) {
    m_speed = speed;
    m_player.setPlaybackRate(speed);
}

void QtAudioBackend::setVolume(double volume) { m_output.setVolume(float(volume)); }
