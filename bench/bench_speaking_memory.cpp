// What five speaking sittings with recordings leave on the heap: each sitting
// records its answers from the default microphone with the platform's
// recorder, plays each one back on the shared player as the debrief does,
// and is left (the recorder released, the player stopped). After each, the
// heap in use (mallinfo2) and the resident memory are printed; both should
// stay flat after the first sitting. Run it with a microphone, e.g. the
// test one of scripts/quillet (its start_pulse).
//
//   bench_speaking_memory [sittings=5] [moments=10] [seconds per answer=1]

#include "bench_support.h"

#include "core/audio/audio_player.h"
#include "core/audio/audio_source.h"
#include "core/audio/pulse_client.h"
#include "core/mocktest/speaking/speaking_recorder.h"

#include <QApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

namespace {

double heapMiB() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

int openFiles() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// Lets the event loop run for ms milliseconds.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <class T> T wait(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }
void wait(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

// One sitting; the number of answers recorded.
int sitting(int moments, int answerMs) {
    std::map<int, QString> recordings;
    {
        SpeakingRecorder recorder;
        if (!wait(recorder.prepare(QStringLiteral("speaking-1"))))
            return 0;
        // The first reading time, while the microphone opened by the prepare
        // sends its first sound.
        spin(2000);
        for (int i = 0; i < moments; ++i) {
            wait(recorder.startMoment(i));
            spin(answerMs);
            wait(recorder.stopMoment());
        }
        recorder.dispose();
        recordings = recorder.recordings();
    }
    // The debrief: each answer played for a moment, then stopped.
    AudioPlayer &player = appAudioPlayer();
    for (const auto &[index, path] : recordings) {
        try {
            wait(player.setSource(localAudio(path, QStringLiteral("Speaking"), QStringLiteral("Your recording"))));
            QCoro::Task<> playing = player.play();
            spin(300);
            wait(player.stop());
            wait(std::move(playing));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "playback of %d failed: %s\n", index, e.what());
        }
    }
    wait(player.stop());
    return int(recordings.size());
}

} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int sittings = bench::roundsArg(argc, argv, 5);
    const int moments = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const int answerMs = int(1000 * (argc > 3 ? std::max(0.1, atof(argv[3])) : 1.0));
    PulseClient &sound = PulseClient::instance();
    sound.waitReady(5000);
    for (int i = 0; i < 50 && !sound.devices().known; ++i)
        spin(100);
    if (!sound.hasMicrophone()) {
        std::puts("no audio input: run it with a microphone (scripts/quillet's start_pulse gives a test one)");
        return 1;
    }
    bench::ThrowAwayApp round;
    std::printf("speaking sittings with recordings: %d moments of %.1f s each\n", moments, answerMs / 1000.0);
    std::printf("before                   heap %6.1f MiB  RSS %6.1f MiB  open files %d\n", heapMiB(), bench::residentMiB(),
                openFiles());
    std::vector<double> heaps, rss;
    for (int i = 1; i <= sittings; ++i) {
        const int recorded = sitting(moments, answerMs);
        // What the event loop still had to tear down.
        spin(200);
        heaps.push_back(heapMiB());
        rss.push_back(bench::residentMiB());
        std::printf("sitting %d (%d recorded)  heap %6.1f MiB  RSS %6.1f MiB  open files %d\n", i, recorded, heaps.back(),
                    rss.back(), openFiles());
        std::fflush(stdout);
    }
    if (qEnvironmentVariableIsSet("BENCH_LIST_FILES"))
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            std::printf("  %s -> %s\n", qPrintable(fd.fileName()), qPrintable(fd.symLinkTarget()));
    if (sittings > 1)
        std::printf("growth per sitting after the first: heap %.2f MiB, RSS %.2f MiB\n",
                    (heaps.back() - heaps.front()) / (sittings - 1), (rss.back() - rss.front()) / (sittings - 1));
    releaseAppAudioPlayer();
    return 0;
}
