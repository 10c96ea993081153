#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Mono 16-bit samples at one rate.
struct Pcm {
    int sampleRate = 16000;
    std::vector<int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// One offline voice. Engines differ (a linked library, a long-running
// process); everything above them sees only this, so a better voice drops in.
class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    virtual QString name() const = 0;
    // Speaks `text` at `speed` (1.0 is the voice's own pace). Throws
    // std::runtime_error when the engine fails.
    virtual Pcm speak(const QString& text, double speed = 1.0) = 0;
    // For a stop, from any thread: ends a synthesis under way (that speak()
    // then throws) and whatever the engine runs or holds; the voice then
    // only fails. An engine that cannot be cut short ignores it.
    virtual void interrupt() {}
};
