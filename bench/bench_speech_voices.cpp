// The offline voices: real-time factor of synthesis (seconds of speech made
// per second of CPU, on one core) for the three chosen voices on 30 built-in
// sentences, and of MP3 encoding. With --wav-dir DIR it also
// writes each voice's WAVs of those sentences and of the first 40 built-in
// words, with the reference texts, for bench/speech_intelligibility.sh.
// Usage: bench_speech_voices [--wav-dir DIR]
#include "audio_service/mp3_encoder.h"
#include "audio_service/prepared_voice.h"
#include "audio_service/voices.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/models/sentence_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <ctime>

namespace {
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

QByteArray wav(const Pcm &pcm) {
    QByteArray out;
    auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    const quint32 bytes = quint32(pcm.samples.size() * 2);
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(quint32(pcm.sampleRate));
    u32(quint32(pcm.sampleRate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    out.append(reinterpret_cast<const char *>(pcm.samples.data()), bytes);
    return out;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--wav-dir"));
    const QString wavDir = at > 0 && at + 1 < args.size() ? args[at + 1] : QString();

    QStringList sentences, words;
    // The first sentence of each of the first 30 built-in texts (some are
    // whole model answers).
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    for (const BuiltInEntry &e : appSentences().mid(0, 30))
        sentences << SentenceModel::fromEntry(e).english.simplified().split(end).first();
    for (const BuiltInEntry &e : appVocab().mid(0, 40))
        words << entry::text(e, QStringLiteral("Word")).value_or(QString()).trimmed();

    QTextStream out(stdout);
    out << "voice            speech s   cpu s   real-time factor\n";
    Pcm sample;
    for (const QString &name : {QStringLiteral("flite-rms"), QStringLiteral("flite-awb"), QStringLiteral("hts-slt")}) {
        // The service's path: numbers in words, the normal form, pieces.
        VoicePool pool;
        SpeechVoice *voice = &pool.voice(name);
        voice->speak(QStringLiteral("Warm up.")); // a voice's first use loads it
        double speech = 0;
        const double start = cpuSeconds();
        std::vector<Pcm> spoken;
        for (const QString &s : sentences) {
            spoken.push_back(voice->speak(s));
            speech += spoken.back().seconds();
        }
        // festival works in its own process; its CPU is counted from there
        // as the wall time of this single-threaded loop.
        double cpu = cpuSeconds() - start;
        QElapsedTimer wall;
        if (name == QLatin1String("hts-slt")) {
            wall.start();
            speech = 0;
            for (const QString &s : sentences)
                speech += voice->speak(s).seconds();
            cpu = wall.nsecsElapsed() / 1e9;
        }
        out << QStringLiteral("%1 %2 %3 %4x\n")
                   .arg(name, -16)
                   .arg(speech, 8, 'f', 1)
                   .arg(cpu, 7, 'f', 2)
                   .arg(speech / cpu, 10, 'f', 1);
        out.flush();
        if (name == Voices::kDefault)
            sample = spoken.front();
        if (!wavDir.isEmpty()) {
            QDir dir(wavDir + QLatin1Char('/') + name);
            dir.mkpath(QStringLiteral("."));
            auto write = [&dir](const QString &file, const QByteArray &bytes) {
                QFile f(dir.filePath(file));
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            };
            for (int i = 0; i < sentences.size(); ++i)
                write(QStringLiteral("s%1.wav").arg(i, 2, 10, QLatin1Char('0')), wav(spoken[size_t(i)]));
            for (int i = 0; i < words.size(); ++i)
                write(QStringLiteral("w%1.wav").arg(i, 2, 10, QLatin1Char('0')), wav(voice->speak(words[i])));
        }
    }
    if (!wavDir.isEmpty()) {
        QFile refs(wavDir + QStringLiteral("/references.tsv"));
        refs.open(QIODevice::WriteOnly);
        for (int i = 0; i < sentences.size(); ++i)
            refs.write(QStringLiteral("s%1\t%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(PreparedVoice::prepared(sentences[i])).toUtf8());
        for (int i = 0; i < words.size(); ++i)
            refs.write(QStringLiteral("w%1\t%2\n").arg(i, 2, 10, QLatin1Char('0')).arg(PreparedVoice::prepared(words[i])).toUtf8());
    }

    // Encoding: a minute of speech at 16 kHz, ten times.
    Pcm minute;
    minute.sampleRate = sample.sampleRate;
    while (minute.seconds() < 60)
        minute.samples.insert(minute.samples.end(), sample.samples.begin(), sample.samples.end());
    const double start = cpuSeconds();
    qsizetype bytes = 0;
    for (int i = 0; i < 10; ++i)
        bytes = encodeMp3(minute).size();
    const double cpu = cpuSeconds() - start;
    out << QStringLiteral("MP3 encoding: %1x real time, %2 KB a minute\n")
               .arg(10 * minute.seconds() / cpu, 0, 'f', 0)
               .arg(bytes / 1024.0 * 60 / minute.seconds(), 0, 'f', 0);
    return 0;
}
