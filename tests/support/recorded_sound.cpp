/*
 * Test helpers for recorded sound: one writes a WAV file of silence, a 1 kHz tone and silence
 * again; two others ask ffmpeg where a file is loud and whether it holds a tone; the rest drive a
 * RealRecorder through prepare, start and stop of a moment and check the take it kept. The
 * RealRecorder methods share its recorder and backend, and hearing is prepared before a moment is
 * recorded.
 */
#include "support/recorded_sound.h"

#include "support/media_probe.h"
#include "support/test_files.h"
#include "support/wait_task.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

bool writeToneWav(const QString &path, int leadMs, int toneMs, int tailMs) {
    const int rate = 44100;
    QByteArray pcm;
    // Mono 16-bit at 44100 Hz: silence of ms milliseconds is rate*ms/1000 samples of two bytes
    // each, so 100 ms gives 4410 samples, or 8820 bytes.
    const auto silence = [&](int ms) { pcm.append(QByteArray(rate * ms / 1000 * 2, '\0')); };
    silence(leadMs);
    for (int i = 0; i < rate * toneMs / 1000; ++i) {
        // An amplitude of 16000, about half of full scale, stays above the 8000 that loudSpan
        // counts as loud.
        const auto v = qint16(16000 * std::sin(2 * M_PI * 1000 * i / rate));
        pcm.append(reinterpret_cast<const char *>(&v), 2);
    }
    silence(tailMs);
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
    // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk (8 + 16) and the data
    // chunk's header (8), which makes 36, plus the samples.
    u32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    // The fmt chunk: size 16, PCM format 1, one channel, the rate, a byte rate of rate*2, 2 bytes
    // per frame and 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    return writeFile(path, wav + pcm);
}

// Gives the first and last sample louder than 8000 in milliseconds, where sample 44100 is 1000 ms;
// {-1, -1} when ffmpeg does not finish in 30 s or nothing is loud.
std::pair<double, double> loudSpan(const QString &path) {
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar", "44100", "-"});
    if (!decode.waitForFinished(30000))
        return {-1, -1};
    const QByteArray pcm = decode.readAllStandardOutput();
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(samples[i]) > 8000) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return {-1, -1};
    return {first / 44.1, last / 44.1};
}

bool holdsTheTone(const QString &path) {
    QProcess volume;
    volume.setProcessChannelMode(QProcess::MergedChannels);
    volume.start(QStringLiteral("ffmpeg"), {"-v", "info", "-i", path, "-af", "volumedetect", "-f", "null", "-"});
    if (!volume.waitForFinished(30000))
        return false;
    const QString said = QString::fromLocal8Bit(volume.readAll());
    const auto max = QRegularExpression("max_volume: (-?[\\d.]+) dB").match(said);
    // Counts the file as holding a tone when volumedetect reports a peak above -30 dB; a missing
    // report counts as no tone.
    return max.hasMatch() && max.captured(1).toDouble() > -30;
}

QString onlyTake(const SpeakingRecorder &recorder, int moment) {
    const QString path = *recorder.folder() + QStringLiteral("/moment_%1.aac").arg(moment);
    // Empty unless the recorder kept exactly one take, the one for this moment, under that name.
    return recorder.recordings() == std::map<int, QString>{{moment, path}} ? path : QString();
}

bool RealRecorder::prepareHearing() {
    return waitTask(recorder.prepare(QStringLiteral("speaking-1"))) &&
           QTest::qWaitFor([this] { return backend->hearing(); }, backMs);
}

bool RealRecorder::recordAWhile(int moment) {
    waitTask(recorder.startMoment(moment));
    if (recorder.current() != moment)
        return false;
    // Held, not only pressed: a server that falls behind on a busy machine
    // delivers the sound a while after it is said.
    return QTest::qWaitFor([&] { return backend->takeMs() >= 700 || recorder.current() != moment; }, 5000) &&
           recorder.current() == moment;
}

QString RealRecorder::keptTakeFault(int moment) {
    const QString kept = onlyTake(recorder, moment);
    if (kept.isEmpty())
        return QStringLiteral("not the only take kept");
    const double seconds = probeMedia(kept).value("format_duration").toDouble();
    // Roughly a second of recording is expected, so anything of 0.5 s or less, or 2.5 s or more,
    // is reported with its length.
    if (seconds <= 0.5 || seconds >= 2.5)
        return QStringLiteral("%1 s long").arg(seconds);
    return holdsTheTone(kept) ? QString() : QStringLiteral("no tone in ") + kept;
}

bool RealRecorder::recordsASecond(int moment) {
    // Says why, beside the log the caller shows.
    const auto fails = [](const char *why) {
        qWarning("the take did not record a second: %s", why);
        return false;
    };
    waitTask(recorder.startMoment(moment));
    if (recorder.current() != moment)
        return fails("it did not start");
    QTest::qWait(1000);
    waitTask(recorder.stopMoment());
    if (!recorder.recordings().count(moment))
        return fails("it kept no file");
    const QString path = recorder.recordings().at(moment);
    // A take keeps what has reached it by the stop: on a busy machine
    // PipeWire's pulse server, falling behind, left 0.86-0.94 s of a second.
    const double seconds = probeMedia(path).value("format_duration").toDouble();
    if (seconds <= 0.8)
        return fails(qPrintable(QStringLiteral("it holds %1 s").arg(seconds)));
    if (!holdsTheTone(path))
        return fails("it holds no tone");
    return true;
}
