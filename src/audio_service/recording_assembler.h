#pragma once

#include "audio_service/recording_script.h"
#include "audio_service/speech_voice.h"

#include <functional>
#include <vector>

// The voice for a voice name of the script, or nullptr when there is none
// (the assembler then throws std::runtime_error naming it).
using VoiceLookup = std::function<SpeechVoice*(const QString& voiceName)>;

struct AssemblyOptions {
    int sampleRate = 22050;
    // Every turn is brought to this loudness (RMS of its voiced frames, dBFS),
    // short of clipping: the voices differ by several decibels.
    double turnLoudnessDb = -20.0;
    // Silence between two turns with no pause line between them.
    double turnGapSeconds = 0.5;
    // Called after each speech line with the lines done and the total.
    std::function<void(int done, int total)> progress;
};

// Where each item of the script landed in the recording.
struct PlacedItem {
    int line = 0;
    double start = 0; // seconds
    double end = 0;
};

// Speaks every line with its speaker's voice and joins them with the script's
// silences, at one rate and one loudness. Throws std::runtime_error when a
// voice is missing or fails, naming the script line.
Pcm assembleRecording(const RecordingScript& script, const VoiceLookup& voices,
                      const AssemblyOptions& options = {}, std::vector<PlacedItem>* placed = nullptr);
