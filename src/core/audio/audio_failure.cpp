/*
 * Returns the fixed plain-language messages for sound-system failures, which users can be shown as
 * they are; callers act on the AudioFailure kind, not on this wording.
 */
#include "core/audio/audio_failure.h"

QString SoundSystemText::noOutput() {
    return QStringLiteral("No speakers or headphones were found, so the audio cannot be played.");
}

QString SoundSystemText::lost() {
    return QStringLiteral("The sound stopped because the computer's sound system restarted or went away. "
                          "Play it again in a moment.");
}

QString SoundSystemText::noServer() {
    return QStringLiteral("The computer's sound system is not answering, so the audio cannot be played. "
                          "Try again in a moment.");
}

// Unlike noServer(), this asks for a restart rather than a retry: the server is back, but a load
// will not reconnect.
QString SoundSystemText::noReconnect() {
    return QStringLiteral("The computer's sound system is back, but the app could not connect to it again. "
                          "Restart Quillet to hear audio.");
}
