#include "audio_service/recording_assembler.h"
#include "support/test_main.h"

#include <QtTest>

#include <cmath>

// Joining a script's turns into one recording, with scripted voices that each
// hum one tone at their own rate and level: what comes out must be at one
// rate, one loudness, in script order, with the script's silences.

namespace {

constexpr double kPi = 3.14159265358979323846;

// Says each word as 0.2 s of its tone, "|" as 0.4 s of silence, and pads the
// turn with silence of its own as engines do.
class ToneVoice : public SpeechVoice {
public:
    ToneVoice(QString name, int rate, double hz, double amplitude, double overtoneHz = 0)
        : m_name(std::move(name)), m_rate(rate), m_hz(hz), m_amplitude(amplitude), m_overtoneHz(overtoneHz) {}
    QString name() const override { return m_name; }
    Pcm speak(const QString &text, double speed) override {
        said << text;
        speeds << speed;
        if (text.contains(QLatin1String("FAIL")))
            throw std::runtime_error("engine stopped");
        Pcm pcm;
        pcm.sampleRate = m_rate;
        const auto silence = [&](double s) { pcm.samples.insert(pcm.samples.end(), size_t(s * m_rate), 0); };
        silence(0.15);
        for (const auto &word : text.split(u' ', Qt::SkipEmptyParts)) {
            if (word == QLatin1String("|")) {
                silence(0.4);
                continue;
            }
            for (int i = 0; i < int(0.2 * m_rate); ++i, ++m_phase) {
                const double t = double(m_phase) / m_rate;
                const double v = std::sin(2 * kPi * m_hz * t) + (m_overtoneHz ? std::sin(2 * kPi * m_overtoneHz * t) : 0);
                pcm.samples.push_back(int16_t(std::lround(m_amplitude * 32767 * v)));
            }
        }
        silence(0.15);
        return pcm;
    }
    QStringList said;
    QList<double> speeds;

private:
    QString m_name;
    int m_rate;
    double m_hz;
    double m_amplitude;
    double m_overtoneHz;
    long m_phase = 0;
};

double dbfs(double rms) { return 20 * std::log10(rms); }

// RMS of the 20 ms frames that hold sound, as the assembler measures a turn.
double voicedRms(const int16_t *s, size_t n, int rate) {
    const size_t frame = size_t(rate / 50);
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i + frame <= n; i += frame) {
        double p = 0;
        for (size_t k = i; k < i + frame; ++k)
            p += double(s[k]) * s[k];
        p /= frame * 32768.0 * 32768.0;
        if (p > 1e-6) {
            sum += p;
            ++count;
        }
    }
    return count ? std::sqrt(sum / double(count)) : 0;
}

// Zero crossings per second / 2: the frequency of a pure tone.
double toneHz(const int16_t *s, size_t n, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < n; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0) && s[i] != 0)
            ++crossings;
    return crossings / 2.0 / (double(n) / rate);
}

// Amplitude of one frequency in a stretch of samples.
double goertzel(const int16_t *s, size_t n, int rate, double hz) {
    const double w = 2 * kPi * hz / rate;
    double re = 0, im = 0;
    for (size_t k = 0; k < n; ++k) {
        re += s[k] * std::cos(w * double(k));
        im += s[k] * std::sin(w * double(k));
    }
    return std::hypot(re, im) / double(n);
}

} // namespace

class TestRecordingAssembler : public QObject {
    Q_OBJECT
private slots:
    void joinsTurnsAtOneRateAndLoudness();
    void removesWhatTheOutputRateCannotCarry();
    void failuresNameTheLine();
};

void TestRecordingAssembler::joinsTurnsAtOneRateAndLoudness() {
    // Three voices 19 dB apart, at three rates, none of them the output's.
    ToneVoice low("low", 16000, 300, 0.05);
    ToneVoice mid("mid", 32000, 500, 0.2);
    ToneVoice high("high", 48000, 700, 0.45);
    const QMap<QString, SpeechVoice *> voices{{"low", &low}, {"mid", &mid}, {"high", &high}};
    const auto script = parseRecordingScript(QStringLiteral("voice A low\nvoice B mid 0.9\nvoice C high\n"
                                                            "A: one two three\n"      // 4
                                                            "B: one | two\n"          // 5: a pause inside the turn
                                                            "C: one two three four\n" // 6
                                                            "pause 2\n"               // 7
                                                            "B: one\n"                // 8
                                                            "A: one two\n"));         // 9
    AssemblyOptions options;
    options.sampleRate = 22050;
    options.turnLoudnessDb = -20;
    options.turnGapSeconds = 0.5;
    QList<int> progress;
    options.progress = [&](int done, int total) { progress << done * 100 + total; };
    std::vector<PlacedItem> placed;
    const Pcm out = assembleRecording(script, [&](const QString &name) { return voices.value(name); }, options, &placed);

    QCOMPARE(out.sampleRate, 22050);
    QCOMPARE(low.said, (QStringList{"one two three", "one two"}));
    QCOMPARE(mid.said, (QStringList{"one | two", "one"}));
    QCOMPARE(mid.speeds, (QList<double>{0.9, 0.9}));
    QCOMPARE(progress, (QList<int>{105, 205, 305, 405, 505}));

    struct Expect {
        int line;
        double hz;     // 0 for a pause
        double sound;  // seconds of tone (and of silence inside the turn)
    };
    const Expect expected[] = {{4, 300, 0.6}, {5, 500, 0.8}, {6, 700, 0.8}, {7, 0, 2.0}, {8, 500, 0.2}, {9, 300, 0.4}};
    QCOMPARE(placed.size(), std::size(expected));
    const int rate = out.sampleRate;
    const auto at = [&](double seconds) { return size_t(std::llround(seconds * rate)); };
    double previousEnd = 0;
    bool previousSpeech = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto &p = placed[i];
        const auto &e = expected[i];
        const QByteArray where = QByteArray::number(e.line);
        QCOMPARE(p.line, e.line);
        // Between two turns the gap, around a pause nothing more: all silence.
        const double gap = previousSpeech && e.hz ? 0.5 : 0.0;
        QVERIFY2(std::abs(p.start - previousEnd - gap) < 1.5 / rate, where);
        for (size_t k = at(previousEnd); k < at(p.start); ++k)
            QVERIFY2(out.samples[k] == 0, where);
        const size_t from = at(p.start);
        const size_t n = at(p.end) - from;
        if (!e.hz) {
            QVERIFY2(std::abs(p.end - p.start - e.sound) < 1.5 / rate, where);
            QVERIFY2(std::all_of(out.samples.begin() + from, out.samples.begin() + from + n, [](int16_t v) { return !v; }),
                     where);
        } else {
            // The engine's padding is cut to a short margin; the sound keeps its length.
            QVERIFY2(p.end - p.start >= e.sound && p.end - p.start <= e.sound + 0.05, where);
            // The first word's tone, past the margin the cut leaves.
            QVERIFY2(std::abs(toneHz(&out.samples[from + at(0.03)], at(0.15), rate) - e.hz) < e.hz * 0.02, where);
            QVERIFY2(std::abs(dbfs(voicedRms(&out.samples[from], n, rate)) + 20) < 0.5, where);
        }
        previousEnd = p.end;
        previousSpeech = e.hz != 0;
    }
    QCOMPARE(out.samples.size(), at(placed.back().end));
}

void TestRecordingAssembler::removesWhatTheOutputRateCannotCarry() {
    // A 48 kHz voice whose 1 kHz tone carries a 15 kHz whistle as loud: the
    // whistle has no place in a 22.05 kHz recording, and folded back it would
    // be heard as a 7.05 kHz tone.
    ToneVoice voice("voice", 48000, 1000, 0.3, 15000);
    const auto script = parseRecordingScript(QStringLiteral("voice V voice\nV: a b c d e\n"));
    std::vector<PlacedItem> placed;
    const Pcm out = assembleRecording(script, [&](const QString &) -> SpeechVoice * { return &voice; }, {}, &placed);
    QCOMPARE(out.sampleRate, 22050);
    const auto from = size_t(placed[0].start * out.sampleRate) + 2000; // away from the turn's edges
    const auto n = size_t((placed[0].end - placed[0].start) * out.sampleRate) - 4000;
    const double tone = goertzel(&out.samples[from], n, out.sampleRate, 1000);
    const double folded = goertzel(&out.samples[from], n, out.sampleRate, 22050 - 15000);
    QVERIFY2(dbfs(folded / tone) < -40, qPrintable(QString::number(dbfs(folded / tone))));
}

void TestRecordingAssembler::failuresNameTheLine() {
    ToneVoice voice("v", 16000, 440, 0.3);
    const auto lookup = [&](const QString &name) -> SpeechVoice * { return name == "v" ? &voice : nullptr; };
    const struct {
        QString script;
        QString says;
    } cases[] = {
        {"voice A v\nvoice B gone\nA: hello\nB: hello\n", "line 4: no voice \"gone\" for B"},
        {"voice A v\n\nA: hello\nA: FAIL now\n", "line 4: v failed: engine stopped"},
    };
    for (const auto &c : cases) {
        try {
            assembleRecording(parseRecordingScript(c.script), lookup);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QVERIFY2(QString::fromUtf8(e.what()) == c.says, e.what());
        }
    }
    // A missing voice is found before anything is spoken.
    QCOMPARE(voice.said, (QStringList{"hello", "FAIL now"}));
}

QUILLET_GUILESS_TEST_MAIN(TestRecordingAssembler)
#include "tst_speech_recording_assembler.moc"
