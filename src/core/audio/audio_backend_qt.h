#pragma once

#include "core/audio/audio_backend.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <memory>

// The platform engine: Qt Multimedia's player on the default audio output.
class QtAudioBackend : public AudioBackend {
    Q_OBJECT
public:
    explicit QtAudioBackend(QObject *parent = nullptr);
    ~QtAudioBackend() override;

    // Picks Qt's media engine unless QT_MEDIA_BACKEND already names one.
    // Must run before the first Qt media object exists.
    static void chooseEngine();

    void load(const AudioSource &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setSpeed(double speed) override;
    void setVolume(double volume) override;

private:
    void onMediaStatus(QMediaPlayer::MediaStatus status);

    // Declared first so it goes last: the player may still read the asset
    // while it is torn down.
    std::unique_ptr<QFile> m_asset;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    double m_speed = 1.0;
    bool m_dropping = false;
};
