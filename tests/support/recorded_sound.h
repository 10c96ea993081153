#pragma once

// What the recorder tests play into the test microphone and read back from
// a take: a timed tone, where a recording's sound lies, and the platform's
// recorder on the test microphone.

#include "core/audio/pulse_recorder_backend.h"
#include "core/mocktest/speaking/speaking_recorder.h"

#include <QString>
#include <utility>

// A WAV file, 44.1 kHz mono: leadMs of silence, toneMs of 1 kHz at half
// scale, then tailMs of silence.
bool writeToneWav(const QString &path, int leadMs, int toneMs, int tailMs);
// A recording decoded to 44.1 kHz mono: where its sound above a quarter of
// full scale begins and ends, in ms; -1 when there is none.
std::pair<double, double> loudSpan(const QString &path);
// Whether a recording holds the test microphone's tone: its loudest sample
// is above -30 dB.
bool holdsTheTone(const QString &path);
// The path of the recorder's only take, for that moment; empty when it kept
// anything else.
QString onlyTake(const SpeakingRecorder &recorder, int moment);

// The platform's recorder, on the test microphone.
struct RealRecorder {
    // How long a recorder takes to hear its microphone again once the sound
    // server is back: the client tries again within 2 s, then the stream opens.
    static constexpr int backMs = 6000;

    PulseRecorderBackend *backend = new PulseRecorderBackend;
    SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
    // Takes the recorder ended on a loss so far.
    int lostTakes = 0;

    RealRecorder() {
        recorder.setLostHandler([this] { ++lostTakes; });
    }
    RealRecorder(const RealRecorder &) = delete;
    RealRecorder &operator=(const RealRecorder &) = delete;
    // Prepares an attempt and waits until the microphone, opened with it,
    // sends sound; false when either does not happen.
    bool prepareHearing();
    // Starts a take as this moment and lets it record until it holds 0.7 s;
    // whether it runs.
    bool recordAWhile(int moment);
    // The take of this moment a loss ended: the only one kept, 0.5 to 2.5 s
    // long, holding the tone; why not, when it is not.
    QString keptTakeFault(int moment);
    // Records a second of the test microphone as this moment; whether its
    // file holds the tone, and all of the second from the take's mark on.
    bool recordsASecond(int moment);
};
