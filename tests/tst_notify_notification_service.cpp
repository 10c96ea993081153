/*
 * Tests NotificationService's scheduling rules against a recording backend that logs each cancel
 * and schedule call by notification id. The learning reminder uses the fixed id 1001, and word
 * reviews use 20000 plus the word id. Every scheduling call first cancels that id, then schedules
 * only if the request still stands. A settable clock gives the present time, and main sets TZ to a
 * zone with clock changes so the daily reminder hour is checked across them. init builds a fresh
 * fixture and backend for each test, and everyCallInitialisesOnce relies on the service starting
 * uninitialised.
 */
#include "core/base/clock.h"
#include "core/notify/notification_service.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/recording_notification_backend.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <ctime>

namespace {
// Parsed without an offset, so the result is in the local zone set in main.
QDateTime local(const QString &text) { return QDateTime::fromString(text, Qt::ISODate); }
// Reads the same wall time as UTC; setTimeZone keeps the clock fields and changes the zone, so
// 08:00 stays 08:00 UTC.
QDateTime utc(const QString &text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

const QString kOneIdiom = "You have 1 idiom to review. Keep going until you've fully learned it!";
NotificationService &service() { return NotificationService::instance(); }
} // namespace

class TestNotificationService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Non-owning; the service owns the backend after setBackend.
    RecordingNotificationBackend *backend = nullptr;
    QDateTime now;

    void setNow(const QDateTime &t) {
        now = t;
        AppClock::set([this] { return now; });
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        auto fake = std::make_unique<RecordingNotificationBackend>();
        backend = fake.get();
        service().setBackend(std::move(fake));
        setNow(local("2026-06-10T08:30:00"));
    }
    void cleanup() { fx.reset(); }

    void learningReminder_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QDateTime>("expected"); // invalid: nothing scheduled
        QTest::addColumn<QString>("body");
        const QString fiveIdioms = "You have 5 idioms to review. Keep going until you've fully learned them!";
        const QString twoIdioms = "You have 2 idioms to review. Keep going until you've fully learned them!";
        // A zero count only cancels, with nothing scheduled.
        QTest::newRow("no idiom in learning") << true << 9 << 0 << "2026-06-10T08:30:00" << QDateTime() << "";
        QTest::newRow("switched off") << false << 9 << 5 << "2026-06-10T08:30:00" << QDateTime() << "";
        // Local 09:00 in summer time is 08:00 UTC; at 08:30 the hour is still ahead, so the
        // reminder is today.
        QTest::newRow("before the hour: today, singular")
            << true << 9 << 1 << "2026-06-10T08:30:00" << utc("2026-06-10T08:00:00") << kOneIdiom;
        // At exactly 09:00 the reminder still lands today, on the current instant, unlike word
        // reviews, which need a strictly later time.
        QTest::newRow("on the hour: today")
            << true << 9 << 1 << "2026-06-10T09:00:00" << utc("2026-06-10T08:00:00") << kOneIdiom;
        QTest::newRow("after the hour: tomorrow")
            << true << 9 << 1 << "2026-06-10T09:30:00" << utc("2026-06-11T08:00:00") << kOneIdiom;
        QTest::newRow("evening, plural")
            << true << 21 << 5 << "2026-06-10T08:30:00" << utc("2026-06-10T20:00:00") << fiveIdioms;
        // Clocks go forward at 01:00 GMT on 29 March and back at 01:00 GMT on 25 October 2026.
        QTest::newRow("into the spring change: 09:00 summer time")
            << true << 9 << 2 << "2026-03-28T09:30:00" << utc("2026-03-29T08:00:00") << twoIdioms;
        // The reminder falls on the day clocks go back, so 09:00 winter time is 09:00 UTC; the
        // hour is kept in local time, not as a fixed offset from the day before.
        QTest::newRow("into the autumn change: 09:00 winter time")
            << true << 9 << 2 << "2026-10-24T09:30:00" << utc("2026-10-25T09:00:00") << twoIdioms;
        // Local 01:00 does not exist that night because clocks jump to 02:00, so the reminder is
        // 01:00 UTC, which is 02:00 summer time, the first instant after the jump.
        QTest::newRow("an hour the spring change skips: right after the jump")
            << true << 1 << 2 << "2026-03-28T23:00:00" << utc("2026-03-29T01:00:00") << twoIdioms;
    }
    void learningReminder() {
        QFETCH(bool, enabled);
        QFETCH(int, hour);
        QFETCH(int, count);
        QFETCH(QString, at);
        QFETCH(QDateTime, expected);
        QFETCH(QString, body);
        // Three days earlier a reminder at 12 for 3 idioms is set up, so each row starts with id
        // 1001 pending.
        setNow(local(at).addDays(-3));
        waitTask(service().updateLearningReminder(true, 12, 3)); // an earlier reminder to replace
        // Drops the setup's calls so only the row's own calls are compared.
        backend->calls.clear();

        setNow(local(at));
        waitTask(service().updateLearningReminder(enabled, hour, count));
        if (!expected.isValid()) {
            // Even when nothing is scheduled, the earlier reminder is cancelled.
            QCOMPARE(backend->calls, QStringList{"cancel 1001"});
            QVERIFY(backend->scheduled.empty());
            return;
        }
        QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        const NotificationRequest &n = backend->scheduled.at(1001);
        QCOMPARE(n.when.toUTC(), expected);
        // The reminder always lands on a whole local hour, also across clock changes.
        QCOMPARE(n.when.toLocalTime().time().minute(), 0);
        QCOMPARE(n.title, "Idiom practice");
        QCOMPARE(n.body, body);
        QCOMPARE(n.channelId, "idiom_learning_reminders");
        QCOMPARE(n.channelName, "Idiom Reminders");
        QCOMPARE(n.channelDescription, "Daily reminders to review idioms you are still learning");
    }

    void wordReviewIdsAndReplacement() {
        const QDateTime day1 = local("2026-06-11T09:00:00");
        // A UTC time and a local time for the same instant must give the same result.
        waitTask(service().scheduleWordReview(7, day1.toUTC(), "florist"));
        waitTask(service().scheduleWordReview(8, day1.addDays(1), "meticulous"));
        // Word 7 maps to 20007 and word 8 to 20008, each cancelled before it is scheduled.
        QCOMPARE(backend->calls, (QStringList{"cancel 20007", "schedule 20007", "cancel 20008", "schedule 20008"}));
        const NotificationRequest &seven = backend->scheduled.at(20007);
        QCOMPARE(seven.when, day1); // same instant, whatever zone it came in
        QCOMPARE(seven.title, "Time to review");
        QCOMPARE(seven.body, "Do you still remember \"florist\"? Tap to review it and lock it into memory.");
        QCOMPARE(seven.channelId, "vocab_review_reminders");
        QCOMPARE(seven.channelName, "Vocabulary Reminders");
        QCOMPARE(seven.channelDescription, "Reminders to review vocabulary words you are learning");

        // Rescheduling word 7 replaces its notification instead of adding one; 20008 keeps its
        // time.
        waitTask(service().scheduleWordReview(7, day1.addDays(13), "florist"));
        QCOMPARE(backend->scheduled.size(), 2u);
        QCOMPARE(backend->scheduled.at(20007).when, day1.addDays(13));
        QCOMPARE(backend->scheduled.at(20008).when, day1.addDays(1));
    }

    void wordReviewOnlyInTheFuture_data() {
        QTest::addColumn<int>("secondsFromNow");
        QTest::addColumn<bool>("scheduled");
        QTest::newRow("a minute ago") << -60 << false;
        // Now itself does not count as the future, so only the cancel happens.
        QTest::newRow("now") << 0 << false;
        QTest::newRow("in a second") << 1 << true;
    }
    void wordReviewOnlyInTheFuture() {
        QFETCH(int, secondsFromNow);
        QFETCH(bool, scheduled);
        // A review pending two days out makes each row's cancel observable.
        waitTask(service().scheduleWordReview(7, now.addDays(2), "florist"));
        backend->calls.clear();
        waitTask(service().scheduleWordReview(7, now.addSecs(secondsFromNow), "florist"));
        const QStringList expected =
            scheduled ? QStringList{"cancel 20007", "schedule 20007"} : QStringList{"cancel 20007"};
        QCOMPARE(backend->calls, expected);
        QCOMPARE(backend->scheduled.count(20007), scheduled ? 1u : 0u);
    }

    void cancelWordReview() {
        waitTask(service().scheduleWordReview(7, now.addDays(1), "florist"));
        waitTask(service().cancelWordReview(7));
        waitTask(service().cancelWordReview(42)); // nothing pending: harmless
        // mid(2) skips the cancel and schedule made by the first call.
        QCOMPARE(backend->calls.mid(2), (QStringList{"cancel 20007", "cancel 20042"}));
        QVERIFY(backend->scheduled.empty());
    }

    void everyCallInitialisesOnce() {
        // Nothing is initialised until the first call, and requestPermissions starts it.
        QVERIFY(!service().isInitialized());
        QVERIFY(waitTask(service().requestPermissions()));
        QVERIFY(service().isInitialized());
        waitTask(service().init());
        waitTask(service().cancelWordReview(1));
        // init and later calls reuse the earlier initialisation, so the backend's initialize ran
        // only once.
        QCOMPARE(backend->initializeCount, 1);
    }

    void failedInitReachesTheCallerAndIsRetried() {
        backend->failNextInitialize = "no notification plugin";
        // The init error reaches the caller as the task's failure, and no cancel or schedule is
        // sent.
        QCOMPARE(failureOf(service().updateLearningReminder(true, 9, 2)), "no notification plugin");
        QVERIFY(!service().isInitialized());
        QVERIFY(backend->calls.isEmpty());
        // The next call tries init again instead of keeping the failure.
        waitTask(service().updateLearningReminder(true, 9, 2));
        QVERIFY(service().isInitialized());
        QCOMPARE(backend->initializeCount, 2);
        QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
    }

    void unknownZoneComputesInUtc() {
        // TZ is set to an unknown zone name and tzset applies it; the scope guard restores the old
        // value when the test returns, even after a failed check.
        const QByteArray oldTz = qgetenv("TZ");
        qputenv("TZ", "Nowhere/Land");
        tzset();
        auto restore = qScopeGuard([&] {
            qputenv("TZ", oldTz);
            tzset();
        });
        // Now is 08:30 UTC; with the zone unresolved, hour 9 is taken as 09:00 UTC, half an hour
        // away.
        setNow(utc("2026-06-10T08:30:00"));
        LogCapture log;
        waitTask(service().updateLearningReminder(true, 9, 1));
        QCOMPARE(log.lines(), QStringList{"NotificationService: could not resolve local timezone: "
                                          "unknown time zone \"Nowhere/Land\""});
        QCOMPARE(backend->scheduled.at(1001).when.toUTC(), utc("2026-06-10T09:00:00"));
    }
};

int main(int argc, char **argv) {
    // A zone with clock changes, so the reminder hour is tested across them.
    qputenv("TZ", "Europe/London");
    // tzset makes the C library apply the new TZ at once.
    tzset();
    QCoreApplication app(argc, argv);
    endTests(runTests<TestNotificationService>(argc, argv));
}
#include "tst_notify_notification_service.moc"
