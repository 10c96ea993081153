#pragma once

#include "core/audio/audio_backend.h"

#include <functional>
#include <memory>
#include <optional>

// The shared player's engine, made when the first source is loaded. Qt's
// media engine (its FFmpeg plugin and some forty codec libraries) takes about
// 20 MB and tens of milliseconds to load, which a start that plays nothing
// need not pay: its libraries are loaded then, off the UI thread, and the
// engine is made once they are in. Commands that come before are kept for it.
class LazyAudioBackend : public AudioBackend {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<AudioBackend>()>;
    // make gives the engine (by default the platform's, QtAudioBackend).
    explicit LazyAudioBackend(Factory make = {}, QObject *parent = nullptr);
    ~LazyAudioBackend() override;

    void load(const AudioSource &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;

private:
    void awaitEngine();
    void engineLibraryLoaded();

    Factory m_make;
    std::unique_ptr<AudioBackend> m_engine;
    // Until the engine is made: the last source, whether to load it once the
    // engine is in, and whether to play it and from where.
    std::optional<AudioSource> m_source;
    bool m_loadWanted = false;
    bool m_playPending = false;
    qint64 m_seekPending = -1;
    double m_speed = 1.0;
    double m_volume = 1.0;
    bool m_waiting = false; // for the engine's libraries
};
