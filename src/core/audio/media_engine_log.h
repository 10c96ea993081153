#pragma once

// Keeps the media engine's console chatter out of normal runs: FFmpeg's notes
// on each file ("Estimating duration from bitrate") and the codec listing the
// Qt 6.4 FFmpeg plugin prints as plain debug lines. FFmpeg's errors still show,
// and so does everything the app logs. Tests leave the chatter on.
void quietMediaEngineLog();
