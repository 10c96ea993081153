#include "core/audio/pulse_client.h"
#include "core/audio/pulse_recorder_backend.h"
#include "core/mocktest/speaking/speaking_recorder.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/private_sound_server.h"
#include "support/process_memory.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

namespace {
struct Held {
    int threads = threadCount();
    int descriptors = openDescriptors();
    double residentMiB = ::residentMiB();
    QString text() const {
        return QStringLiteral("%1 threads, %2 descriptors, %3 MiB").arg(threads).arg(descriptors).arg(residentMiB, 0, 'f', 1);
    }
};
} // namespace

class TstMocktestSpeakingRecorderRestarts : public QObject {
    Q_OBJECT

private slots:
    // The sound server killed and started again fifty times under an open
    // recorder, now and then during a take: each loss ends what it must and
    // keeps nothing of it (a loss used to keep 3 threads, 8 descriptors and
    // 0.6 MB for good). Threads, descriptors and resident memory end within
    // a few of where they began; the recorder still records.
    void fiftyRestartsKeepNothing() {
        AppFixture fx;
        PrivateSoundServer &server = PrivateSoundServer::instance();
        PulseClient &client = PulseClient::instance();
        if (!QTest::qWaitFor([&client] { return client.ready() && client.devices().known; }, 5000) ||
            !client.hasMicrophone())
            QSKIP("no audio input: run the tests with scripts/quillet test");
        auto *backend = new PulseRecorderBackend;
        SpeakingRecorder recorder{std::unique_ptr<AudioRecorderBackend>(backend)};
        QVERIFY(waitTask(recorder.prepare(QStringLiteral("speaking-1"))));
        const auto restart = [&] {
            server.kill();
            if (!QTest::qWaitFor([&client] { return !client.ready(); }, 5000))
                return false;
            return server.start() && QTest::qWaitFor([backend] { return backend->hearing(); }, 8000);
        };
        const auto take = [&](int moment) {
            waitTask(recorder.startMoment(moment));
            QTest::qWait(100);
        };
        // What the first losses and takes make once (the encoder's
        // libraries, the loop's buffers) is there before counting.
        for (int i = 0; i < 3; ++i) {
            take(i);
            QVERIFY2(restart(), qPrintable(server.why()));
        }
        const Held before;
        for (int i = 0; i < 50; ++i) {
            if (i % 5 == 0)
                take(10 + i);
            QVERIFY2(restart(), qPrintable(QStringLiteral("restart %1: ").arg(i) + server.why()));
        }
        QVERIFY(!recorder.current());
        LogCapture log;
        waitTask(recorder.startMoment(99));
        QVERIFY2(recorder.current() == 99, qPrintable(log.lines().join('\n')));
        QTest::qWait(300);
        waitTask(recorder.stopMoment());
        QVERIFY(recorder.recordings().count(99));
        QCOMPARE(PulseRecorderBackend::openStreams(), 1);
        const Held after;
        qInfo("before: %s; after 50 restarts: %s", qPrintable(before.text()), qPrintable(after.text()));
        QVERIFY2(after.threads <= before.threads + 2, qPrintable(after.text()));
        QVERIFY2(after.descriptors <= before.descriptors + 4, qPrintable(after.text()));
        if (kResidentMemoryTells)
            QVERIFY2(after.residentMiB <= before.residentMiB + 3, qPrintable(after.text()));
        recorder.dispose();
        QCOMPARE(PulseRecorderBackend::openStreams(), 0);
    }
};

QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TstMocktestSpeakingRecorderRestarts)
#include "tst_mocktest_speaking_recorder_restarts.moc"
