#pragma once

#include "audio_service/speech_voice.h"

#include <QString>
#include <QUrl>

// A voice of a speech server that speaks the app's speech API (POST
// /v1/audio/speech, MP3 back), such as a neural server a learner runs:
// the recordings step can make every recording with it. The MP3 comes back
// as samples through ffmpeg. Safe to call from any thread.
class RemoteVoice : public SpeechVoice {
public:
    // `remoteName` is the server's name of the voice.
    RemoteVoice(QUrl server, QString name, QString remoteName);
    QString name() const override { return m_name; }
    Pcm speak(const QString &text, double speed = 1.0) override;

    // Decodes any audio file ffmpeg reads to mono samples at `rate`.
    static Pcm decode(const QByteArray &audio, int rate = 24000);

private:
    QUrl m_url;
    QString m_name;
    QString m_remoteName;
};
