// Tap to first sound, and gaps in a long recording on a loaded machine, on
// the app's player and a PulseAudio server of the benchmark's own (a null
// sink alone, whose monitor is heard with parec).
//
//   bench_audio_player [taps] [recording seconds] [busy processes per core]
//
// Tap: a stored clip is loaded and played, as a card's tap does; its first
// sound is the first sample above a threshold on the monitor. The player is
// warmed up as the app's window does once it is up, two seconds before the
// first tap; that tap opens the first stream and decoder.
// Gaps: a tone recording (long media, so it keeps a long buffer) plays to its
// end while busy processes load every core; a gap is 10 ms or more of silence
// between its first and last sound.
#include "core/audio/audio_player.h"
#include "support/wait_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr int kThreshold = 600; // of 32767: the tones play at about a third of full scale

// Everything the monitor hears, stamped as it arrives.
class Monitor {
public:
    Monitor(const QString &server, int latencyMs) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server);
        m_parec.setProcessEnvironment(env);
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { take(); });
        m_clock.start();
        m_parec.start(QStringLiteral("parec"), {"--device=bench_null.monitor", "--raw", "--format=s16le",
                                                "--rate=44100", "--channels=1",
                                                QStringLiteral("--latency-msec=%1").arg(latencyMs)});
        m_parec.waitForStarted();
    }
    ~Monitor() {
        m_parec.kill();
        m_parec.waitForFinished();
    }
    // Milliseconds of the clock at which a sample at or after `sinceMs` was
    // first loud; -1 if none yet.
    double firstSoundAfter(double sinceMs) const {
        for (const Sample &s : m_loud)
            if (s.atMs >= sinceMs)
                return s.atMs;
        return -1;
    }
    double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }
    void record(bool on) {
        m_recording = on;
        if (on)
            m_samples.clear();
    }
    const std::vector<qint16> &samples() const { return m_samples; }

private:
    struct Sample {
        double atMs;
    };
    void take() {
        const double arrived = nowMs();
        QByteArray data = m_pending + m_parec.readAllStandardOutput();
        const qsizetype whole = data.size() / 2 * 2;
        m_pending = data.mid(whole);
        const auto *pcm = reinterpret_cast<const qint16 *>(data.constData());
        const qsizetype n = whole / 2;
        if (m_recording)
            m_samples.insert(m_samples.end(), pcm, pcm + n);
        for (qsizetype i = 0; i < n; ++i) {
            if (std::abs(int(pcm[i])) > kThreshold && (m_loud.empty() || arrived - m_loud.back().atMs > 50)) {
                // The sample was heard (n - i) samples before the read arrived.
                m_loud.push_back({arrived - double(n - i) * 1000 / kRate});
                break;
            }
        }
    }
    QProcess m_parec;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    std::vector<Sample> m_loud;
    std::vector<qint16> m_samples;
    bool m_recording = false;
};

void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int taps = argc > 1 ? std::max(2, atoi(argv[1])) : 11;
    const int seconds = argc > 2 ? std::max(10, atoi(argv[2])) : 120;
    const int perCore = argc > 3 ? std::max(0, atoi(argv[3])) : 3;

    QTemporaryDir dir(QStringLiteral("/tmp/quillet-bench-sound.XXXXXX"));
    const QString socket = dir.filePath(QStringLiteral("native"));
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("pulse")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("pulseaudio"),
                 {"-n", "--use-pid-file=no", "--daemonize=no", "--exit-idle-time=-1",
                  "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                  "--load=module-null-sink sink_name=bench_null"});
    const QString address = QStringLiteral("unix:") + socket;
    qputenv("PULSE_SERVER", address.toLocal8Bit());
    for (int i = 0; i < 100 && QProcess::execute(QStringLiteral("pactl"), {"-s", address, "info"}) != 0; ++i)
        QThread::msleep(50);
    QProcess::execute(QStringLiteral("pactl"), {"-s", address, "set-default-sink", "bench_null"});

    const QString clip = QStringLiteral(QUILLET_BENCH_DATA "/tone_3s.mp3");
    const QString recording = dir.filePath(QStringLiteral("recording.mp3"));
    QProcess::execute(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                                 QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                                                 "-b:a", "128k", "-y", recording});

    // Taps are timed to a few milliseconds; the recording is heard with a
    // longer buffer, which the busy machine cannot make it overrun.
    Monitor monitor(address, 5);
    spin(300);
    warmUpAppAudioPlayer();
    AudioPlayer &player = appAudioPlayer();
    spin(2000);

    std::vector<double> tapMs;
    for (int i = 0; i < taps; ++i) {
        const double at = monitor.nowMs();
        waitTask(player.setSource(localAudio(clip, "Sentences", "Tone")));
        auto play = player.play();
        QElapsedTimer waited;
        waited.start();
        while (monitor.firstSoundAfter(at) < 0 && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        tapMs.push_back(monitor.firstSoundAfter(at) - at);
        waitTask(player.stop());
        spin(300);
    }
    const std::vector<double> later(tapMs.begin() + 1, tapMs.end());
    std::printf("tap to first sound: first %.0f ms, later taps median %.0f ms, worst %.0f ms (%zu)\n", tapMs.front(),
                median(later), *std::max_element(later.begin(), later.end()), later.size());

    std::vector<QProcess *> busy;
    for (int i = 0; i < perCore * QThread::idealThreadCount(); ++i) {
        auto *p = new QProcess;
        p->start(QStringLiteral("sh"), {"-c", "while :; do :; done"});
        busy.push_back(p);
    }
    spin(2000);
    Monitor listener(address, 200);
    spin(300);
    listener.record(true);
    waitTask(player.setSource(localAudio(recording, "Listening", "Recording")));
    waitTask(player.play());
    spin(300);
    listener.record(false);
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    loadavg.open(QIODevice::ReadOnly);
    const QByteArray load = loadavg.readAll().split(' ').value(0);
    for (QProcess *p : busy) {
        p->kill();
        p->waitForFinished();
        delete p;
    }

    const std::vector<qint16> &heard = listener.samples();
    const auto loud = [](qint16 s) { return std::abs(int(s)) > kThreshold / 4; };
    const auto first = std::find_if(heard.begin(), heard.end(), loud);
    const auto last = std::find_if(heard.rbegin(), heard.rend(), loud).base();
    int gaps = 0;
    double longest = 0;
    qsizetype quiet = 0;
    for (auto it = first; it < last; ++it) {
        if (!loud(*it)) {
            ++quiet;
            continue;
        }
        // A sine crosses zero within a few samples; 10 ms of quiet is a gap.
        if (quiet >= kRate / 100) {
            ++gaps;
            longest = std::max(longest, double(quiet) * 1000 / kRate);
        }
        quiet = 0;
    }
    std::printf("recording of %d s at load %s (%d busy processes, %d cores): %.1f s heard, %d gaps, longest %.0f ms\n",
                seconds, load.constData(), int(perCore * QThread::idealThreadCount()), QThread::idealThreadCount(),
                double(last - first) / kRate, gaps, longest);
    releaseAllSound();
    server.kill();
    server.waitForFinished();
    return 0;
}
