#pragma once

#include "core/audio/audio_player.h"

#include <QSet>
#include <QStringList>

// An audio engine driven by the test: loads answer on the next event-loop
// turn, and the test decides when a clip buffers, moves or ends.
class ScriptedAudioBackend : public AudioBackend {
    Q_OBJECT
public:
    using AudioBackend::AudioBackend;

    // Commands as received: "load <url>", "play", "pause", "stop", "seek <ms>",
    // "speed <x>", "volume <x>".
    QStringList commands;
    qint64 clipDuration = 3000;
    QSet<QString> failing; // locations whose load fails, with these words and kind
    QString failingWith = QStringLiteral("Cannot load");
    AudioFailure failingAs = AudioFailure::Media;
    bool enginePlaying = false;

    void load(const AudioSource &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;

    // Plays the clip to its end: a position just before the end, then the
    // end, then completion.
    void finishClip();
    void moveTo(qint64 ms);
    void report(ProcessingState state) { emit processingStateChanged(state); }
    void fail(const QString &message, AudioFailure failure = AudioFailure::Other) { emit errorOccurred(message, failure); }
};

// Makes a scripted engine the app player's (the player owns it) and returns it.
ScriptedAudioBackend *installScriptedAudioPlayer();
