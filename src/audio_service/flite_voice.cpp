/*
 * Drives flite as a C library linked into this process. Voices are registered on first use by
 * their short name and cached in static slots. Both synthesis and the phone-count length estimate
 * run under one process-wide mutex. The constructor maps a "flite-" name to its registered voice.
 * speak() normalises the text, sets the voice's duration stretch from the speed and copies flite's
 * wave into a Pcm. spokenSeconds() runs only flite's analysis steps on the rms voice and counts
 * the phones and pauses they produce. Every caller of registered() holds fliteLock(), because its
 * static slots have no lock of their own.
 */
#include "audio_service/flite_voice.h"

#include "audio_service/speech_input.h"

#include <QStringList>

#include <cstring>
#include <mutex>
#include <stdexcept>

extern "C" {
#include <flite/flite.h>
cst_voice *register_cmu_us_rms(const char *voxdir);
cst_voice *register_cmu_us_awb(const char *voxdir);
cst_voice *register_cmu_us_slt(const char *voxdir);
cst_voice *register_cmu_us_kal16(const char *voxdir);
}

namespace {
// A function-local static, so the mutex is constructed on first use and does not depend on the
// order of static initialisation.
std::mutex &fliteLock() {
    static std::mutex lock;
    return lock;
}

// flite registers a voice once and hands the same one out afterwards.
cst_voice *registered(const QString &name) {
    // The static initialiser calls flite_init once, on the first call. The comma expression only
    // gives the static a value.
    static bool started = (flite_init(), true);
    (void)started;
    static cst_voice *rms = nullptr, *awb = nullptr, *slt = nullptr, *kal16 = nullptr;
    // On the first request for a name, this calls its register function with a null voxdir and
    // stores the result in the slot. Later calls return the cached pointer.
    auto once = [](cst_voice *&slot, cst_voice *(*reg)(const char *)) {
        if (!slot)
            slot = reg(nullptr);
        return slot;
    };
    if (name == QLatin1String("rms"))
        return once(rms, register_cmu_us_rms);
    if (name == QLatin1String("awb"))
        return once(awb, register_cmu_us_awb);
    if (name == QLatin1String("slt"))
        return once(slt, register_cmu_us_slt);
    if (name == QLatin1String("kal16"))
        return once(kal16, register_cmu_us_kal16);
    // Any other short name gives nullptr, which the constructor turns into an exception.
    return nullptr;
}
} // namespace

bool FliteVoice::knows(const QString &name) {
    static const QStringList names{QStringLiteral("flite-rms"), QStringLiteral("flite-awb"),
                                   QStringLiteral("flite-slt"), QStringLiteral("flite-kal16")};
    return names.contains(name);
}

FliteVoice::FliteVoice(const QString &name) : m_name(name) {
    std::lock_guard guard(fliteLock());
    // mid(6) drops the six-character "flite-" prefix, so "flite-kal16" becomes "kal16". knows() is
    // checked first, so registered() only ever sees a listed name.
    m_voice = knows(name) ? registered(name.mid(6)) : nullptr;
    if (!m_voice)
        throw std::runtime_error("flite has no voice " + name.toStdString());
}

double FliteVoice::spokenSeconds(const QString &text) {
    const QByteArray utf8 = SpeechInput::normalised(text).toUtf8();
    if (utf8.isEmpty())
        return 0;
    // flite's own steps up to the phones, without durations or waveform.
    static const cst_synth_module analysis[] = {{"tokenizer_func", default_tokenization},
                                                {"textanalysis_func", default_textanalysis},
                                                {"pos_tagger_func", default_pos_tagger},
                                                {"phrasing_func", default_phrasing},
                                                {"lexical_insertion_func", default_lexical_insertion},
                                                {"pause_insertion_func", default_pause_insertion},
                                                {nullptr, nullptr}};
    std::lock_guard guard(fliteLock());
    cst_utterance *utt = new_utterance();
    utt_set_input_text(utt, utf8.constData());
    // The rms voice is used for every estimate, whichever voice will speak, so the count is the
    // same for all flite voices.
    utt_init(utt, registered(QStringLiteral("rms")));
    apply_synth_method(utt, analysis);
    double seconds = 0;
    // A segment counts 0.1 s and a "pau" segment 0.4 s. For example, three phones and one pause
    // give 0.3 + 0.4 = 0.7 s. Without a Segment relation the result stays 0.
    if (cst_relation *segments = utt_relation(utt, "Segment"))
        for (const cst_item *s = relation_head(segments); s; s = item_next(s))
            seconds += std::strcmp(item_name(s), "pau") == 0 ? 0.4 : 0.1;
    delete_utterance(utt);
    return seconds;
}

Pcm FliteVoice::speak(const QString &text, double speed) {
    // Zero, negative and NaN speeds all fail `> 0` and fall back to 1.0, so the stretch below
    // never divides by zero.
    if (!(speed > 0))
        speed = 1.0;
    // flite corrupts its heap on some texts (see SpeechInput): it hears
    // nothing outside the normal form, whoever calls it.
    const QByteArray utf8 = SpeechInput::normalised(text).toUtf8();
    if (utf8.isEmpty())
        throw std::runtime_error("the text has nothing flite can say");
    std::lock_guard guard(fliteLock());
    // Slower than 1 stretches every duration.
    feat_set_float(m_voice->features, "duration_stretch", float(1.0 / speed));
    cst_wave *wave = flite_text_to_wave(utf8.constData(), m_voice);
    if (!wave)
        throw std::runtime_error("flite could not speak the text");
    Pcm pcm;
    pcm.sampleRate = wave->sample_rate;
    // The copy covers num_samples times num_channels values, as flite lays them out, and is made
    // before the wave is freed.
    pcm.samples.assign(wave->samples, wave->samples + size_t(wave->num_samples) * size_t(wave->num_channels));
    delete_wave(wave);
    return pcm;
}
