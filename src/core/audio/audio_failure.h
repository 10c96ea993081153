#pragma once

#include <QString>

// What a failed load or play was about. Callers act on the kind, never on
// the wording, which each engine may choose.
enum class AudioFailure {
    // Anything else: a missing file or asset, a stream that could not be
    // fetched, a file the app may not read.
    Other,
    // The source itself: the engine read it and cannot decode it (it is not
    // media, or it is damaged). A stored copy of it is worth fetching again.
    Media,
    // The computer's sound system: no speakers or headphones, no sound
    // server, or it went away. Nothing is wrong with the source; the message
    // is in plain words a learner can be shown as they are.
    SoundSystem,
};

// The sound system's failures, in the words every engine reports them with.
namespace SoundSystemText {
// There is no output to play on (or no sound server at all).
QString noOutput();
// A clip that was playing (or loading) when the sound server went away.
QString lost();
// A load or a play while the sound server does not answer.
QString noServer();
// ... and when it answers again but the engine could not connect to it again.
QString noReconnect();
} // namespace SoundSystemText
