#include "core/base/after_first_frame.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <algorithm>

namespace {
void busy(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
    }
}

// A 1 ms timer's ticks and the longest wait between two of them.
struct Probe {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    double longestMs = 0;
    int ticks = 0;

    Probe() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longestMs = std::max(longestMs, (now - last) / 1e6);
            last = now;
            ++ticks;
        });
        clock.start();
        timer.start();
    }
};
} // namespace

class TestAfterFirstFrame : public QObject {
    Q_OBJECT
private slots:
    // Held work waits for the release and then runs in the order it came:
    // work given in steps holds back what came after it until its last step,
    // work added meanwhile goes last and work whose context is gone is dropped.
    void workRunsInOrderAfterTheRelease() {
        QStringList ran;
        QObject context;
        auto gone = std::make_unique<QObject>();
        AfterFirstFrame::hold();
        AfterFirstFrame::run(&context, [&] { ran << "a"; });
        int steps = 0;
        AfterFirstFrame::runInSteps(&context, [&] {
            ran << QStringLiteral("step %1").arg(++steps);
            if (steps == 1)
                AfterFirstFrame::run(&context, [&] { ran << "added"; });
            return steps == 3;
        });
        AfterFirstFrame::run(gone.get(), [&] { ran << "gone"; });
        AfterFirstFrame::run(&context, [&] { ran << "b"; });
        QTest::qWait(20);
        QVERIFY(ran.isEmpty());
        gone.reset();
        AfterFirstFrame::release();
        QTRY_COMPARE(ran, QStringList({"a", "step 1", "step 2", "step 3", "b", "added"}));
    }

    // Each piece has a turn of its own: a due timer runs between any two, so
    // three pieces of 20 ms never keep it waiting for all three. Several
    // trials, as a loaded machine can stretch any one gap.
    void timersRunBetweenPieces() {
        constexpr int kTrials = 5, kPieces = 3;
        int quick = 0;
        QStringList seen;
        for (int trial = 0; trial < kTrials; ++trial) {
            Probe probe;
            QTest::qWait(5);
            QObject context;
            std::vector<int> ticksBefore, ticksAfter;
            AfterFirstFrame::hold();
            for (int i = 0; i < kPieces; ++i)
                AfterFirstFrame::run(&context, [&] {
                    ticksBefore.push_back(probe.ticks);
                    busy(20);
                    ticksAfter.push_back(probe.ticks);
                });
            probe.longestMs = 0;
            AfterFirstFrame::release();
            QTRY_COMPARE(int(ticksAfter.size()), kPieces);
            QTest::qWait(5);
            for (int i = 1; i < kPieces; ++i)
                QVERIFY2(ticksBefore[i] > ticksAfter[i - 1], qPrintable(QStringLiteral("no tick before piece %1").arg(i)));
            seen << QString::number(probe.longestMs, 'f', 1);
            if (probe.longestMs < 30)
                ++quick;
        }
        QVERIFY2(quick > kTrials / 2, qPrintable("longest gaps (ms): " + seen.join(' ')));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestAfterFirstFrame)
#include "tst_base_after_first_frame.moc"
