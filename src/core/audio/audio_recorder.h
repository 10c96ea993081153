#pragma once

#include "core/base/errors.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// How a recording is encoded: AAC-LC at this bit rate, sample rate and number
// of channels.
struct RecordingConfig {
    int bitRate = 128000;
    int sampleRate = 44100;
    int channels = 2;
};

// A recording that could not be started, stopped or thrown away.
class AudioRecorderError : public AppError {
public:
    using AppError::AppError;
};

// A start refused because the computer's sound system is not available (its
// server is away).
class SoundSystemAwayError : public AudioRecorderError {
public:
    using AudioRecorderError::AudioRecorderError;
};

// Why a take that had started ended before its stop.
enum class TakeLoss {
    diskFull, // its file could not be written on
    noSound,  // nothing was recorded: the microphone sent nothing or did not open
    failed,   // the microphone or the file failed after some sound was recorded
    soundSystem, // the computer's sound system went away
};

// The platform's recorder of the default microphone, one file at a time. The
// speaking recorder (core/mocktest/speaking/speaking_recorder.h) drives it;
// tests drive pages with the scripted one in tests/support. Every command is
// a task that ends without blocking the event loop; failures throw
// AudioRecorderError.
class AudioRecorderBackend {
public:
    virtual ~AudioRecorderBackend() = default;

    // Whether the app may record now.
    virtual QCoro::Task<bool> hasPermission() = 0;
    // Throws when recordings of this kind cannot be written here (no encoder).
    virtual void checkEncoding(const RecordingConfig &config) = 0;
    // Opens the microphone ahead of the takes and keeps it open until
    // dispose(), so a start records from its own instant; nothing when it is
    // open already. A microphone that cannot be opened shows at the start.
    virtual void openInput(RecordingConfig config) = 0;
    // Resolves once the recorder is writing to path and the microphone's
    // sound flows: what it hears from the call on goes into the file. A
    // microphone still opening is waited for; one that sends nothing fails
    // the start. Throws SoundSystemAwayError while the sound system is away.
    virtual QCoro::Task<> start(RecordingConfig config, QString path) = 0;
    // Resolves once the file is complete, with its path; none when nothing
    // was recording or nothing was written.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Stops and throws the file away.
    virtual QCoro::Task<> cancel() = 0;
    // Releases the platform's recorder and the microphone; later commands
    // start a new one.
    virtual void dispose() = 0;

    // Called when the take in progress ends after its start without a stop:
    // it needs none. What it recorded up to then is kept as a finished file
    // when it could be (kept), else its file is gone.
    using LostHandler = std::function<void(TakeLoss loss, const QString &why, const std::optional<QString> &kept)>;
    void setLostHandler(LostHandler handler) { m_lost = std::move(handler); }

protected:
    void reportLost(TakeLoss loss, const QString &why, const std::optional<QString> &kept = std::nullopt) {
        if (m_lost)
            m_lost(loss, why, kept);
    }

private:
    LostHandler m_lost;
};
