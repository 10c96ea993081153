#pragma once

// The app's player on the real engine, and its state as QCOMPARE prints it.

#include "core/audio/audio_player.h"
#include "core/audio/pulse_audio_backend.h"

#include <QtTest>
#include <memory>

inline std::unique_ptr<AudioPlayer> realPlayer() {
    return std::make_unique<AudioPlayer>(std::make_unique<PulseAudioBackend>());
}

// Plays the loaded clip again, as its play button does, to its end: empty
// when it sounded from at (never more than 300 ms before it) to its end with
// no error, else what went wrong.
inline QString playsOnFrom(AudioPlayer &player, qint64 at) {
    qint64 lowest = std::max<qint64>(at, 1);
    QObject watcher;
    player.position.onChanged(&watcher, [&] {
        if (player.playing() && player.position.get() > 0)
            lowest = std::min(lowest, player.position.get());
    });
    auto again = player.play();
    if (!QTest::qWaitFor([&] { return player.position.get() > at + 300; }, 5000))
        return QStringLiteral("still at %1 ms, from %2 ms: %3").arg(player.position.get()).arg(at).arg(player.lastError());
    if (at > 0 && lowest < at - 300)
        return QStringLiteral("from %1 ms, after %2 ms").arg(lowest).arg(at);
    if (!QTest::qWaitFor([&] { return again.isReady(); }, 10000))
        return QStringLiteral("it did not end");
    if (player.state() != PlayerState{false, ProcessingState::Completed})
        return QStringLiteral("not paused at its end");
    return player.lastError();
}

inline char *toString(const PlayerState &s) {
    return QTest::toString(QStringLiteral("(%1, %2)")
                               .arg(s.playing ? QStringLiteral("playing") : QStringLiteral("paused"),
                                    processingStateName(s.processingState)));
}
