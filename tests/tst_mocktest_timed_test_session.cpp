#include "core/mocktest/timed_test_session.h"
#include "support/app_fixture.h"
#include "support/manual_ticks.h"

#include <QSignalSpy>
#include <QtTest>

using State = TimedTestSession::State;

class TstMocktestTimedTestSession : public QObject {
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
            ticks->tick();
        ticks.reset();
        fx.reset();
    }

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

QTEST_GUILESS_MAIN(TstMocktestTimedTestSession)
#include "tst_mocktest_timed_test_session.moc"
