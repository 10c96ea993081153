#pragma once

#include "core/audio/audio_failure.h"
#include "core/audio/audio_source.h"
#include "core/base/errors.h"

#include <QObject>

// A source that could not be loaded, or a load that a newer one replaced.
class AudioLoadError : public AppError {
public:
    explicit AudioLoadError(const QString &message, AudioFailure failure = AudioFailure::Other)
        : AppError(message), m_failure(failure) {}
    AudioFailure failure() const { return m_failure; }

private:
    AudioFailure m_failure;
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
    // The load failed, or the clip stopped playing; failure says what it was about.
    void errorOccurred(const QString &message, AudioFailure failure);
};
