#include "core/base/next_turn.h"
#include "core/base/second_ticks.h"
#include "core/mocktest/test_clock.h"
#include "core/mocktest/timed_test_session.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using State = TimedTestSession::State;

namespace {
QCoro::Task<> waitThenMark(SecondTicks::Wait wait, std::shared_ptr<bool> done) {
    co_await wait();
    *done = true;
}
} // namespace

class TstMocktestTestClock : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<ManualTicks> ticks;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        ticks = std::make_unique<ManualTicks>();
    }
    void cleanup() {
        // The clocks that went end their runs at this second.
        if (ticks)
            ticks.reset();
        fx.reset();
    }

    void format_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("end") << 0 << "00:00";
        QTest::newRow("seconds") << 5 << "00:05";
        QTest::newRow("minutes and seconds") << 425 << "07:05";
        QTest::newRow("speaking test length") << 700 << "11:40";
        QTest::newRow("practice passage") << 1200 << "20:00";
        QTest::newRow("listening") << 2400 << "40:00";
        QTest::newRow("an hour") << 3600 << "60:00";
        QTest::newRow("never negative") << -3 << "00:00";
    }
    void format() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(TestClock::format(seconds), text);
    }

    // An hour-long paper runs to its end in milliseconds: the warning starts
    // at 04:59, the limit comes once and nothing is counted after it.
    void countsTicksToTheLimit() {
        TestClock clock(3600);
        QSignalSpy ticked(&clock, &TestClock::ticked);
        QSignalSpy reached(&clock, &TestClock::limitReached);
        QCOMPARE(clock.remainingText(), QStringLiteral("60:00"));
        QCOMPARE(clock.progress(), 0.0);
        QCOMPARE(ticks->pending(), 0);
        clock.start();
        clock.start();
        QCOMPARE(ticks->pending(), 1);
        ticks->tick();
        QCOMPARE(clock.remainingText(), QStringLiteral("59:59"));
        ticks->tick(3600 - 300 - 1);
        QCOMPARE(clock.remainingText(), QStringLiteral("05:00"));
        QVERIFY(!clock.warning());
        ticks->tick();
        QCOMPARE(clock.remainingText(), QStringLiteral("04:59"));
        QVERIFY(clock.warning());
        QCOMPARE(reached.count(), 0);
        ticks->tick(299);
        QCOMPARE(clock.remainingText(), QStringLiteral("00:00"));
        QCOMPARE(clock.progress(), 1.0);
        QCOMPARE(ticked.count(), 3600);
        QCOMPARE(reached.count(), 1);
        QVERIFY(!clock.running());
        // The run ends with its next wait: later seconds count nothing.
        ticks->tick(5);
        QCOMPARE(ticks->pending(), 0);
        QCOMPARE(clock.elapsed(), 3600);
        QCOMPARE(ticked.count(), 3600);
    }

    // The listening clock holds while the recording buffers; a stopped clock
    // counts no tick that was on its way, and goes on from its count.
    void holdsAndStops() {
        TestClock clock(2400);
        clock.start();
        ticks->tick(10);
        clock.setHeld(true);
        ticks->tick(7);
        QCOMPARE(clock.elapsed(), 10);
        clock.setHeld(false);
        ticks->tick();
        QCOMPARE(clock.elapsed(), 11);
        clock.stop();
        ticks->tick();
        QCOMPARE(clock.elapsed(), 11);
        clock.start();
        ticks->tick(2);
        QCOMPARE(clock.elapsed(), 13);
        QCOMPARE(clock.remainingText(), QStringLiteral("39:47"));
    }

    // The speaking ticker: no limit, no end of its own.
    void withoutLimitCountsOn() {
        TestClock clock;
        QSignalSpy reached(&clock, &TestClock::limitReached);
        clock.start();
        ticks->tick(5000);
        QCOMPARE(clock.elapsed(), 5000);
        QCOMPARE(clock.progress(), 0.0);
        QVERIFY(!clock.warning());
        QCOMPARE(reached.count(), 0);
    }

    void lateTickAfterTheClockWent() {
        auto clock = std::make_unique<TestClock>(60);
        clock->start();
        ticks->tick();
        clock.reset();
        ticks->tick();
        QCOMPARE(ticks->pending(), 0);
    }

    // Without a test's ticks the clock counts real seconds, never early, and
    // a short wait its milliseconds.
    void realSeconds() {
        ticks.reset();
        auto clock = std::make_unique<TestClock>(60);
        QElapsedTimer since;
        since.start();
        clock->start();
        QTRY_COMPARE_WITH_TIMEOUT(clock->elapsed(), 1, 5000);
        QVERIFY2(since.elapsed() >= 990, qPrintable(QString::number(since.elapsed())));
        clock.reset();
        // Its run ends with the second it is waiting for.
        QTest::qWait(1100);

        auto done = std::make_shared<bool>(false);
        since.restart();
        auto task = waitThenMark(SecondTicks::makeShort(500), done);
        QTRY_VERIFY_WITH_TIMEOUT(*done, 5000);
        QVERIFY2(since.elapsed() >= 490, qPrintable(QString::number(since.elapsed())));
    }

    // At quit a real second still being waited for ends at once, so no
    // clock's run is left suspended when the event loop is over.
    void quitWakesARealSecond() {
        ticks.reset();
        auto done = std::make_shared<bool>(false);
        auto task = waitThenMark(SecondTicks::make(), done);
        QVERIFY(!*done);
        SecondTicks::wakeSleeping();
        finishPendingTurns();
        QVERIFY(*done);
        // Its timer went with it: nothing is resumed a second time.
        QTest::qWait(1100);
    }

    // ------------------------------------------------ the timed sitting on it

    void confirmedSubmitEndsItOnce() {
        TimedTestSession session(2400);
        QSignalSpy ended(&session, &TimedTestSession::ended);
        QVERIFY(!session.running());
        QVERIFY(!session.ask());
        QVERIFY(!session.submit());
        session.start();
        ticks->tick(100);
        QVERIFY(session.ask());
        // A second dialog waits for the first.
        QVERIFY(!session.ask());
        QVERIFY(session.submit());
        QCOMPARE(session.state(), State::submitted);
        QVERIFY(!session.clock().running());
        // A second press, a late tick and the time that would have run out: nothing.
        QVERIFY(!session.ask());
        QVERIFY(!session.submit());
        QVERIFY(!session.abort());
        ticks->tick(2400);
        QCOMPARE(session.clock().elapsed(), 100);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).value<State>(), State::submitted);
    }

    // The time runs out while the submit dialog is open: the dialog is closed
    // first, the sitting ends as timed out, and the confirmation answered
    // after that submits nothing.
    void timeUpWhileAsking_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("lateAnswer");
        QTest::newRow("listening, Submit pressed late") << 2400 << true;
        QTest::newRow("writing, dialog closed") << 3600 << false;
    }
    void timeUpWhileAsking() {
        QFETCH(int, limit);
        QFETCH(bool, lateAnswer);
        TimedTestSession session(limit);
        QStringList events;
        connect(&session, &TimedTestSession::questionClosed, this, [&] { events << "closed"; });
        connect(&session, &TimedTestSession::ended, this, [&](State s) {
            events << (s == State::timeUp ? "timeUp" : "other");
        });
        session.start();
        ticks->tick(limit - 1);
        QVERIFY(session.ask());
        QCOMPARE(session.clock().remainingText(), QStringLiteral("00:01"));
        ticks->tick();
        QCOMPARE(events, (QStringList{"closed", "timeUp"}));
        QVERIFY(session.submitted());
        QVERIFY(!session.asking());
        if (lateAnswer)
            QVERIFY(!session.submit());
        else
            session.dismissed();
        QCOMPARE(events.size(), 2);
        QCOMPARE(session.state(), State::timeUp);
    }

    void abortAfterAQuestion() {
        TimedTestSession session(1200);
        QSignalSpy closed(&session, &TimedTestSession::questionClosed);
        session.start();
        QVERIFY(session.ask());
        session.dismissed();
        QVERIFY(session.running());
        QVERIFY(session.ask());
        QVERIFY(session.abort());
        QCOMPARE(session.state(), State::aborted);
        QVERIFY(!session.submitted());
        // The clock stopped with the abort: no time-up follows.
        ticks->tick(1200);
        QCOMPARE(session.state(), State::aborted);
        QCOMPARE(closed.count(), 0);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstMocktestTestClock)
#include "tst_mocktest_test_clock.moc"
