#pragma once

#include "audio_service/speech_voice.h"

#include <QSemaphore>

#include <cstddef>

// A voice that speaks a tone (0.1 s unless told) once the test lets it, one
// acquire of `gate` a text; `entered` counts the texts it has begun.
class GatedVoice : public SpeechVoice {
public:
    explicit GatedVoice(QSemaphore *gate, QSemaphore *entered = nullptr, size_t samples = 1600)
        : m_gate(gate), m_entered(entered), m_samples(samples) {}
    QString name() const override { return QStringLiteral("gated"); }
    Pcm speak(const QString &, double) override {
        if (m_entered)
            m_entered->release();
        m_gate->acquire();
        Pcm pcm;
        pcm.samples.assign(m_samples, 1000);
        return pcm;
    }

private:
    QSemaphore *m_gate;
    QSemaphore *m_entered;
    size_t m_samples;
};
