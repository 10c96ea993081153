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

private:
    QString m_name;
    cst_voice_struct *m_voice = nullptr;
};
