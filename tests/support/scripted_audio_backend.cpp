/*
 * Scripted audio engine: every command is logged as text, a load answers on a later event-loop
 * turn with either the scripted failure or the clip's duration and readiness, and the test moves
 * the position or ends the clip through finishClip and moveTo. installScriptedAudioPlayer gives
 * the engine to the app player and keeps a raw pointer for the test.
 */
#include "support/scripted_audio_backend.h"

#include <QTimer>

void ScriptedAudioBackend::load(const AudioSource &source) {
    commands << QStringLiteral("load ") + source.url().toString();
    enginePlaying = false;
    emit processingStateChanged(ProcessingState::Loading);
    // Whether the load fails is settled now, so changing `failing` after this call does not change
    // this load's answer.
    const bool fails = failing.contains(source.location);
    // Deferred with a zero timer so the caller sees Loading before Ready or the error.
    QTimer::singleShot(0, this, [this, fails] {
        if (fails) {
            emit errorOccurred(failingWith, failingAs);
            return;
        }
        emit durationChanged(clipDuration);
        emit processingStateChanged(ProcessingState::Ready);
    });
}

void ScriptedAudioBackend::play() {
    commands << QStringLiteral("play");
    enginePlaying = true;
}

void ScriptedAudioBackend::pause() {
    commands << QStringLiteral("pause");
    enginePlaying = false;
}

void ScriptedAudioBackend::stop() {
    commands << QStringLiteral("stop");
    enginePlaying = false;
}

void ScriptedAudioBackend::seek(qint64 positionMs) {
    commands << QStringLiteral("seek %1").arg(positionMs);
    emit positionChanged(positionMs);
}

void ScriptedAudioBackend::setSpeed(double speed) { commands << QStringLiteral("speed %1").arg(speed); }
void ScriptedAudioBackend::setVolume(double volume) { commands << QStringLiteral("volume %1").arg(volume); }

void ScriptedAudioBackend::finishClip() {
    // A playing engine reports progress before it reaches the end.
    emit positionChanged(clipDuration - 1);
    emit positionChanged(clipDuration);
    enginePlaying = false;
    emit processingStateChanged(ProcessingState::Completed);
}

void ScriptedAudioBackend::moveTo(qint64 ms) { emit positionChanged(ms); }

ScriptedAudioBackend *installScriptedAudioPlayer() {
    auto backend = std::make_unique<ScriptedAudioBackend>();
    // The pointer is taken before the move, since `backend` is empty afterwards.
    ScriptedAudioBackend *raw = backend.get();
    installAppAudioPlayer(std::move(backend));
    return raw;
}
