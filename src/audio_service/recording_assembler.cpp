#include "audio_service/recording_assembler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

constexpr double kFullScale = 32768.0;
constexpr double kPi = 3.14159265358979323846;

// Windowed sinc over this many zero crossings each side; finer table steps
// are interpolated.
constexpr int kZeroCrossings = 16;
constexpr int kStepsPerCrossing = 256;

const std::vector<float>& sincTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(kZeroCrossings * kStepsPerCrossing + 2, 0.0f);
        for (int i = 0; i <= kZeroCrossings * kStepsPerCrossing; ++i) {
            const double u = double(i) / kStepsPerCrossing;
            const double sinc = i == 0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
            const double w = u / kZeroCrossings; // Blackman window, 0 at the edge
            const double window = 0.42 + 0.5 * std::cos(kPi * w) + 0.08 * std::cos(2 * kPi * w);
            t[i] = float(sinc * window);
        }
        return t;
    }();
    return table;
}

double kernel(double u) {
    u = std::abs(u) * kStepsPerCrossing;
    const int i = int(u);
    if (i >= kZeroCrossings * kStepsPerCrossing)
        return 0.0;
    const auto& t = sincTable();
    const double f = u - i;
    return t[i] + f * (t[i + 1] - t[i]);
}

// Band-limited resampling: below the lower of the two Nyquist rates nothing
// aliases when a 32 kHz voice goes down to the output rate.
std::vector<float> resample(const std::vector<float>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty())
        return in;
    const double step = double(fromRate) / toRate; // input samples per output sample
    const double cutoff = std::min(1.0, double(toRate) / fromRate) * 0.95;
    const double reach = kZeroCrossings / cutoff; // input samples each side
    const auto outCount = size_t(std::llround(in.size() / step));
    std::vector<float> out(outCount);
    const auto last = ptrdiff_t(in.size()) - 1;
    for (size_t n = 0; n < outCount; ++n) {
        const double t = n * step;
        const auto from = std::max<ptrdiff_t>(0, ptrdiff_t(std::ceil(t - reach)));
        const auto to = std::min<ptrdiff_t>(last, ptrdiff_t(std::floor(t + reach)));
        double sum = 0;
        for (ptrdiff_t k = from; k <= to; ++k)
            sum += in[size_t(k)] * kernel((t - k) * cutoff);
        out[n] = float(sum * cutoff);
    }
    return out;
}

// Engines pad their output with silence of their own; the script decides the
// silences, so each turn is cut to its sound with a short margin.
std::vector<float> trimmed(const std::vector<float>& in, int rate) {
    float peak = 0;
    for (float s : in)
        peak = std::max(peak, std::abs(s));
    if (peak <= 0)
        return {};
    const float floor = peak * 0.01f; // 40 dB under the peak
    const auto isSound = [floor](float s) { return std::abs(s) > floor; };
    const auto first = size_t(std::find_if(in.begin(), in.end(), isSound) - in.begin());
    const auto last = size_t(std::find_if(in.rbegin(), in.rend(), isSound).base() - in.begin());
    const auto margin = size_t(rate / 50);
    return {in.begin() + ptrdiff_t(first > margin ? first - margin : 0),
            in.begin() + ptrdiff_t(std::min(in.size(), last + margin))};
}

// Loudness of the voiced part: the mean power of the 20 ms frames within 30 dB
// of the loudest one, so pauses inside a turn do not make it seem quieter.
double voicedRms(const std::vector<float>& s, int rate) {
    const size_t frame = std::max<size_t>(1, size_t(rate / 50));
    std::vector<double> powers;
    for (size_t i = 0; i < s.size(); i += frame) {
        const size_t end = std::min(s.size(), i + frame);
        double sum = 0;
        for (size_t k = i; k < end; ++k)
            sum += double(s[k]) * s[k];
        powers.push_back(sum / double(end - i));
    }
    if (powers.empty())
        return 0;
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int count = 0;
    for (double p : powers)
        if (p >= loudest * 1e-3) {
            sum += p;
            ++count;
        }
    return count ? std::sqrt(sum / count) : 0;
}

// Brings a turn to the target loudness. The rare peak a quiet voice would push
// past full scale is bent under it instead of clipped.
void level(std::vector<float>& s, int rate, double targetDb) {
    const double rms = voicedRms(s, rate);
    if (rms <= 0)
        return;
    const double gain = std::pow(10.0, targetDb / 20.0) / rms;
    constexpr double knee = 0.8;
    for (float& x : s) {
        double y = x * gain;
        const double a = std::abs(y);
        if (a > knee)
            y = std::copysign(knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)), y);
        x = float(y);
    }
}

} // namespace

Pcm assembleRecording(const RecordingScript& script, const VoiceLookup& voices, const AssemblyOptions& options,
                      std::vector<PlacedItem>* placed) {
    if (options.sampleRate <= 0)
        throw std::runtime_error("the output rate must be positive");
    Pcm out;
    out.sampleRate = options.sampleRate;
    const auto silence = [&](double seconds) {
        out.samples.insert(out.samples.end(), size_t(std::llround(seconds * options.sampleRate)), int16_t(0));
    };
    const auto now = [&] { return double(out.samples.size()) / options.sampleRate; };

    // Every voice is found before the first is heard: a missing one should not
    // cost the minutes of speech before its first line.
    std::map<QString, SpeechVoice*> found;
    int total = 0;
    for (const auto& item : script.items) {
        if (item.kind != ScriptItem::Kind::Speech)
            continue;
        ++total;
        const auto* voiceLine = script.voiceOf(item.speaker);
        const QString voiceName = voiceLine ? voiceLine->voice : QString();
        if (found.count(voiceName))
            continue;
        SpeechVoice* voice = voices ? voices(voiceName) : nullptr;
        if (!voice)
            throw std::runtime_error(QStringLiteral("line %1: no voice \"%2\" for %3")
                                         .arg(item.line).arg(voiceName, item.speaker).toStdString());
        found[voiceName] = voice;
    }
    int done = 0;
    bool lastWasSpeech = false;
    for (const auto& item : script.items) {
        const double start = now();
        if (item.kind == ScriptItem::Kind::Pause) {
            silence(item.seconds);
            lastWasSpeech = false;
        } else {
            const auto* voiceLine = script.voiceOf(item.speaker);
            const QString voiceName = voiceLine->voice;
            SpeechVoice* voice = found.at(voiceName);
            Pcm turn;
            try {
                turn = voice->speak(item.spoken, voiceLine->speed);
            } catch (const std::exception& e) {
                throw std::runtime_error(QStringLiteral("line %1: %2 failed: %3")
                                             .arg(item.line).arg(voiceName, QString::fromUtf8(e.what())).toStdString());
            }
            if (turn.sampleRate <= 0)
                throw std::runtime_error(QStringLiteral("line %1: %2 gave no sample rate")
                                             .arg(item.line).arg(voiceName).toStdString());
            std::vector<float> s(turn.samples.size());
            std::transform(turn.samples.begin(), turn.samples.end(), s.begin(),
                           [](int16_t v) { return float(v / kFullScale); });
            s = resample(trimmed(s, turn.sampleRate), turn.sampleRate, options.sampleRate);
            level(s, options.sampleRate, options.turnLoudnessDb);
            if (lastWasSpeech)
                silence(options.turnGapSeconds);
            const double spokenFrom = now();
            for (float x : s)
                out.samples.push_back(int16_t(std::clamp(std::lround(x * kFullScale), -32768L, 32767L)));
            lastWasSpeech = true;
            if (placed)
                placed->push_back({item.line, spokenFrom, now()});
            if (options.progress)
                options.progress(++done, total);
            continue;
        }
        if (placed)
            placed->push_back({item.line, start, now()});
    }
    return out;
}
