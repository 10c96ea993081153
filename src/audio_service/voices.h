#pragma once

#include "audio_service/prepared_voice.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

// The offline voices by name. Chosen by intelligibility to an offline
// recogniser: "flite-rms" speaks words, sentences and the speech API;
// "hts-slt", "flite-rms" and "flite-awb" are the listening paper's
// three speakers. "flite-slt" and "flite-kal16" are there to compare.
namespace Voices {

inline const QString kDefault = QStringLiteral("flite-rms");

// Every name this machine can speak with, the default first.
QStringList names();
bool known(const QString &name);
// The engine and its version, part of a recording's cache key.
QString engine(const QString &name);
// Makes the voice; throws std::runtime_error for an unknown name or an
// engine that cannot start.
std::unique_ptr<SpeechVoice> make(const QString &name);

} // namespace Voices

using VoiceFactory = std::function<std::unique_ptr<SpeechVoice>(const QString &name)>;

// Voices made on first use and kept, for any number of threads: a voice
// serialises its own engine. Each is a PreparedVoice, so no engine hears a
// text before it is in words and in the normal form.
class VoicePool {
public:
    explicit VoicePool(VoiceFactory factory = &Voices::make) : m_factory(std::move(factory)) {}
    PreparedVoice &voice(const QString &name);
    // Interrupts every voice made so far (SpeechVoice::interrupt), for a
    // stop; a voice still being made is not waited for.
    void interruptAll();

private:
    VoiceFactory m_factory;
    std::mutex m_making; // one voice made at a time
    std::mutex m_lock;   // the voices made
    QHash<QString, std::shared_ptr<PreparedVoice>> m_voices;
};

// Peak-levels speech to about -1 dBFS, so every voice and turn is equally loud.
void levelPeak(Pcm &pcm, double peak = 0.89);
