/*
 * Names the offline voices, describes their engines and makes them. It also keeps a pool that
 * makes each named voice once and then hands the same PreparedVoice to every caller, and it
 * peak-levels synthesised PCM. VoicePool::voice makes one voice at a time under m_making and
 * guards the map with m_lock, so interruptAll can run while a slow voice is being made.
 */
#include "audio_service/voices.h"

#include "audio_service/festival_voice.h"
#include "audio_service/flite_voice.h"
#include "audio_service/prepared_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

QStringList Voices::names() {
    QStringList out{kDefault, QStringLiteral("flite-awb"), QStringLiteral("flite-slt"), QStringLiteral("flite-kal16")};
    // Festival's voice is listed second, after the default, and only where it is available.
    if (FestivalVoice::available())
        out.insert(1, FestivalVoice::kName);
    return out;
}

bool Voices::known(const QString &name) { return FliteVoice::knows(name) || name == FestivalVoice::kName; }

QString Voices::engine(const QString &name) {
    if (name == FestivalVoice::kName)
        return QStringLiteral("festival 2.5 cmu_us_slt_arctic_hts");
    // mid(6) drops the "flite-" prefix, so "flite-awb" gives "cmu_us_awb".
    return QStringLiteral("flite 2.2 cmu_us_") + name.mid(6);
}

std::unique_ptr<SpeechVoice> Voices::make(const QString &name) {
    if (name == FestivalVoice::kName)
        return std::make_unique<FestivalVoice>();
    if (FliteVoice::knows(name))
        return std::make_unique<FliteVoice>(name);
    throw std::runtime_error("no voice named " + name.toStdString());
}

PreparedVoice &VoicePool::voice(const QString &name) {
    // A second caller for the same name waits here and then finds the first caller's voice in the
    // map. Entries are only ever added, and each is held by a shared_ptr, so the returned
    // reference stays valid.
    std::lock_guard making(m_making);
    {
        std::lock_guard guard(m_lock);
        if (const auto it = m_voices.find(name); it != m_voices.end())
            return **it;
    }
    // Made outside m_lock: festival takes seconds to start, and a stop must
    // not wait for it to interrupt the others.
    auto made = std::make_shared<PreparedVoice>(m_factory(name));
    std::lock_guard guard(m_lock);
    return **m_voices.insert(name, std::move(made));
}

void VoicePool::interruptAll() {
    std::lock_guard guard(m_lock);
    for (const auto &voice : std::as_const(m_voices))
        voice->interrupt();
}

void levelPeak(Pcm &pcm, double peak) {
    int loudest = 0;
    for (int16_t s : pcm.samples)
        loudest = std::max(loudest, std::abs(int(s)));
    if (loudest < 64) // silence stays silence
        return;
    // Scales the loudest sample to peak × 32767: a loudest sample of 16384 at peak 0.89 gives a
    // gain of about 1.78 and a new peak of about 29163.
    const double gain = peak * 32767.0 / loudest;
    for (int16_t &s : pcm.samples)
        s = int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L));
}
