#pragma once

// The app's player on the real engine, and its state as QCOMPARE prints it.

#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"

#include <QtTest>
#include <memory>

inline std::unique_ptr<AudioPlayer> realPlayer() {
    return std::make_unique<AudioPlayer>(std::make_unique<PulseAudioBackend>());
}

inline char *toString(const PlayerState &s) {
    return QTest::toString(QStringLiteral("(%1, %2)")
                               .arg(s.playing ? QStringLiteral("playing") : QStringLiteral("paused"),
                                    processingStateName(s.processingState)));
}
