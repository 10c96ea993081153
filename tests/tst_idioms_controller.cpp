#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/models/database_service.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/idiom_rows.h"
#include "support/log_capture.h"
#include "support/recording_notification_backend.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
using Status = LearningStatus;

// Throws on the next cancel, once: the reminder cannot be re-armed.
class FailingBackend : public RecordingNotificationBackend {
public:
    bool failNextCancel = false;
    QCoro::Task<> cancel(qint64 id) override {
        if (std::exchange(failNextCancel, false))
            throw AppError(QStringLiteral("notification service gone"));
        co_await RecordingNotificationBackend::cancel(id);
    }
};

QList<std::int64_t> idsOf(const std::vector<IdiomModel> &rows) {
    QList<std::int64_t> out;
    for (const auto &r : rows)
        out << r.originalId;
    return out;
}
} // namespace

Q_DECLARE_METATYPE(std::vector<LearningStatus>)

class TestIdiomController : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    FailingBackend *backend = nullptr;
    SettingsService *settings = nullptr;

    // Not registered: no first load runs by itself.
    std::unique_ptr<IdiomController> controller() { return std::make_unique<IdiomController>(); }

    // The idiom reminder as scheduled now, or none.
    std::optional<NotificationRequest> reminder() const {
        const auto it = backend->scheduled.find(NotificationService::learningReminderId);
        if (it == backend->scheduled.end())
            return std::nullopt;
        return it->second;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        auto fake = std::make_unique<FailingBackend>();
        backend = fake.get();
        NotificationService::instance().setBackend(std::move(fake));
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        AppFixture::openDatabase();
        const QDateTime pinned(QDate(2030, 5, 6), QTime(8, 30), Qt::LocalTime);
        AppClock::set([pinned] { return pinned; });
    }
    void cleanup() { fx.reset(); }

    // Every load lists the idioms by originalId, counts those in learning and
    // re-arms the reminder with that count.
    void loadCountsAndReArms_data() {
        QTest::addColumn<std::vector<Status>>("statuses");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("learning");
        QTest::addColumn<QString>("body"); // empty: nothing scheduled
        QTest::newRow("no idioms") << std::vector<Status>{} << true << 0 << "";
        QTest::newRow("none in learning") << std::vector<Status>{Status::none, Status::learned} << true << 0 << "";
        QTest::newRow("one in learning")
            << std::vector<Status>{Status::learned, Status::learning, Status::none} << true << 1
            << "You have 1 idiom to review. Keep going until you've fully learned it!";
        QTest::newRow("three in learning")
            << std::vector<Status>{Status::learning, Status::learning, Status::none, Status::learning} << true << 3
            << "You have 3 idioms to review. Keep going until you've fully learned them!";
        QTest::newRow("switched off") << std::vector<Status>{Status::learning, Status::learning} << false << 2 << "";
    }
    void loadCountsAndReArms() {
        QFETCH(std::vector<Status>, statuses);
        QFETCH(bool, enabled);
        QFETCH(int, learning);
        QFETCH(QString, body);
        // Stored in reverse, so the list order is not the row order.
        std::vector<IdiomModel> rows;
        for (std::size_t i = statuses.size(); i-- > 0;) {
            auto m = idiomRow(std::int64_t(i + 1));
            m.learningStatus = statuses[i];
            rows.push_back(m);
        }
        storeIdioms(rows);
        settings->idiomRemindersEnabled.set(enabled);
        settings->idiomReminderHour.set(9);
        // A reminder armed before is replaced either way.
        NotificationRequest earlier;
        earlier.id = NotificationService::learningReminderId;
        backend->scheduled[earlier.id] = earlier;

        auto c = controller();
        waitTask(c->load());
        QList<std::int64_t> expected;
        for (std::size_t i = 0; i < statuses.size(); ++i)
            expected << std::int64_t(i + 1);
        QCOMPARE(idsOf(c->idioms()), expected);
        QCOMPARE(c->learningCount(), learning);
        QCOMPARE(backend->calls.first(), QStringLiteral("cancel 1001"));
        if (body.isEmpty()) {
            QVERIFY(!reminder());
            QCOMPARE(backend->calls.size(), 1);
        } else {
            QCOMPARE(reminder()->body, body);
            QCOMPARE(reminder()->title, QStringLiteral("Idiom practice"));
            // The next full reminder hour: today at 9:00, as it is 8:30 now.
            QCOMPARE(reminder()->when, QDateTime(QDate(2030, 5, 6), QTime(9, 0), Qt::LocalTime));
        }
    }

    // The chip's three taps: each step is stored, reloads the list, moves the
    // badge count and re-arms the reminder.
    void cycleStepsThroughTheStatuses() {
        storeIdioms({Status::none, Status::learning});
        auto c = controller();
        waitTask(c->load());
        QSignalSpy counts(c->learningCount.notifier(), &ChangeNotifier::changed);
        const struct {
            Status stored;
            int count;
            bool armed;
        } steps[] = {{Status::learning, 2, true}, {Status::learned, 1, true}, {Status::none, 1, true}};
        for (const auto &step : steps) {
            backend->calls.clear();
            waitTask(c->cycleLearning(1));
            QCOMPARE(storedIdiom(1).learningStatus, step.stored);
            QCOMPARE(c->idioms().front().learningStatus, step.stored);
            QCOMPARE(c->learningCount(), step.count);
            // Counted where it is stored too (by its indexed column), as the reminder is.
            QCOMPARE(waitTask(IdiomService::countLearning()), step.count);
            QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        }
        // 1 -> 2 -> 1; the last step leaves the count as it was.
        QCOMPARE(counts.size(), 2);
        QCOMPARE(storedIdiom(2).learningStatus, Status::learning);
    }

    void favouriteTogglesAndReloads() {
        storeIdioms({Status::none, Status::none});
        auto c = controller();
        waitTask(c->load());
        waitTask(c->toggleFavorite(2));
        QVERIFY(storedIdiom(2).isFavorite);
        QVERIFY(c->idioms()[1].isFavorite);
        QVERIFY(!c->idioms()[0].isFavorite);
        waitTask(c->toggleFavorite(2));
        QVERIFY(!storedIdiom(2).isFavorite);
        QVERIFY(!c->idioms()[1].isFavorite);
    }

    void unknownIdiomChangesNothing() {
        storeIdioms({Status::none});
        auto c = controller();
        waitTask(c->load());
        backend->calls.clear();
        waitTask(c->cycleLearning(99));
        QCOMPARE(storedIdiom(1).learningStatus, Status::none);
        // Nothing stored, so no reload and no re-arming.
        QVERIFY(backend->calls.isEmpty());
    }

    // A reminder that cannot be re-armed is logged; the list still shows.
    void failedReArmingKeepsTheLoad() {
        storeIdioms({Status::learning});
        backend->failNextCancel = true;
        LogCapture log;
        auto c = controller();
        waitTask(c->load());
        QCOMPARE(c->learningCount(), 1);
        QCOMPARE(c->idioms().size(), std::size_t(1));
        QVERIFY(log.contains(LogCapture::red("Re-arming the idiom reminder failed: notification service gone")));
        // The settings page hears of the failure itself.
        backend->failNextCancel = true;
        QCOMPARE(failureOf(c->syncReminder()), QStringLiteral("notification service gone"));
    }

    void failedReadKeepsTheValues() {
        storeIdioms({Status::learning});
        auto c = controller();
        waitTask(c->load());
        backend->calls.clear();
        DatabaseService::close();
        QVERIFY(!failureOf(c->load()).isEmpty());
        QCOMPARE(c->learningCount(), 1);
        QCOMPARE(c->idioms().size(), std::size_t(1));
        QVERIFY(backend->calls.isEmpty());
    }

    // Registration starts the first load; a shown idiom reminder is armed again
    // for the next day, other reminders leave it alone.
    void registrationLoadsAndShownReminderReArms() {
        storeIdioms({Status::learning, Status::learning});
        auto &c = Services::put(controller());
        QTRY_COMPARE(c.learningCount(), 2);
        QTRY_VERIFY(reminder());
        backend->calls.clear();
        emit backend->shown(NotificationService::wordReviewBaseId + 1);
        QTest::qWait(0);
        QVERIFY(backend->calls.isEmpty());
        // Fired at 9:00: the next one is tomorrow's.
        AppClock::set([] { return QDateTime(QDate(2030, 5, 6), QTime(9, 0, 1), Qt::LocalTime); });
        backend->scheduled.clear();
        emit backend->shown(NotificationService::learningReminderId);
        QTRY_VERIFY(reminder());
        QCOMPARE(backend->calls, (QStringList{"cancel 1001", "schedule 1001"}));
        QCOMPARE(reminder()->when, QDateTime(QDate(2030, 5, 7), QTime(9, 0), Qt::LocalTime));
    }

    // The settings page re-arms on its own, maybe before the list was read:
    // the reminder counts what is stored.
    void syncReminderFollowsTheSettings() {
        storeIdioms({Status::learning, Status::none, Status::learning});
        auto c = controller();
        settings->idiomReminderHour.set(20);
        waitTask(c->syncReminder());
        QCOMPARE(reminder()->when, QDateTime(QDate(2030, 5, 6), QTime(20, 0), Qt::LocalTime));
        QCOMPARE(reminder()->body, "You have 2 idioms to review. Keep going until you've fully learned them!");
        // Switched off: cancelled, nothing scheduled, whatever the count.
        settings->idiomRemindersEnabled.set(false);
        backend->calls.clear();
        waitTask(c->syncReminder());
        QCOMPARE(backend->calls, QStringList{"cancel 1001"});
        QVERIFY(!reminder());
    }
};

QUILLET_TEST_MAIN(TestIdiomController)
#include "tst_idioms_controller.moc"
