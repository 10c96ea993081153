#pragma once

#include "core/base/errors.h"

#include <QCoroTask>
#include <QString>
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
    // Resolves once the recorder is writing to path.
    virtual QCoro::Task<> start(RecordingConfig config, QString path) = 0;
    // Resolves once the file is complete, with its path; none when nothing
    // was recording or nothing was written.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Stops and throws the file away.
    virtual QCoro::Task<> cancel() = 0;
    // Releases the platform's recorder; later commands start a new one.
    virtual void dispose() = 0;
};
