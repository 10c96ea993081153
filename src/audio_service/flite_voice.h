#pragma once

#include "audio_service/speech_voice.h"

#include <QString>

struct cst_voice_struct;

// A voice of flite linked as a C library ("flite-rms", "flite-awb", "flite-slt",
// "flite-kal16").
// flite keeps state in its voices and is not known to be safe across
// threads, so every flite voice speaks under one lock.
class FliteVoice : public SpeechVoice {
public:
    // Throws std::runtime_error for a name flite does not carry.
    explicit FliteVoice(const QString &name);
    QString name() const override { return m_name; }
    Pcm speak(const QString &text, double speed = 1.0) override;

    static bool knows(const QString &name);
    // How long `text` lasts in speech at a voice's own pace, from above:
    // flite's text analysis alone (no synthesis, a millisecond or so), 0.1 s
    // for each phone and 0.4 s for each pause it finds, a little over what
    // any of our voices takes. A word flite spells letter by letter ("WWW",
    // "w/w") counts its letters' names: "W" is "double you".
    static double spokenSeconds(const QString &text);

private:
    QString m_name;
    cst_voice_struct *m_voice = nullptr;
};
