/*
 * Keeps the idiom list and its learning count in step with storage and with the daily learning
 * reminder. Each public method starts a static run* task holding a QPointer to the controller, so
 * work that finishes after the controller is gone can notice it and stop. Full loads and
 * single-row refreshes both end in publish. publish sets the list, then the count, then re-arms
 * the reminder.
 */
#include "core/idioms/idiom_controller.h"

#include "core/base/detach.h"
#include "core/base/errors.h"
#include "core/base/log.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_service.h"
#include "core/models/row_list.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"

#include <algorithm>

IdiomController::IdiomController(QObject *parent) : QObject(parent) {}

void IdiomController::onStart() {
    // The reminder fires once per arming, so each time the learning reminder is shown it is
    // scheduled again. Other notification ids are ignored.
    connect(&NotificationService::instance(), &NotificationService::shown, this, [this](qint64 id) {
        if (id == NotificationService::learningReminderId)
            detach(syncReminder(), QStringLiteral("Re-arming the idiom reminder failed"));
    });
    detach(load(), QStringLiteral("Loading idioms failed"));
}

QCoro::Task<> IdiomController::load() { return runLoad(QPointer(this)); }

QCoro::Task<> IdiomController::runLoad(QPointer<IdiomController> self) {
    auto rows = co_await IdiomService::getAllIdioms();
    if (self)
        co_await publish(self, std::move(rows));
}

QCoro::Task<> IdiomController::runRefreshRow(QPointer<IdiomController> self, std::int64_t originalId) {
    const auto row = co_await IdiomService::getByOriginalId(originalId);
    if (!self)
        co_return;
    // Only the one row is swapped in when that is possible. If storage no longer has the idiom, or
    // the list has no row for it, the whole list is read again.
    auto rows = row ? withRowReplaced(self->idioms.get(), *row, &IdiomModel::originalId) : std::nullopt;
    if (rows)
        co_await publish(self, std::move(*rows));
    else
        co_await runLoad(self);
}

QCoro::Task<> IdiomController::publish(QPointer<IdiomController> self, std::vector<IdiomModel> rows) {
    // Counted before the rows are moved into the observable. For example, three rows in learning
    // and two learned give a count of 3.
    const auto learning = std::count_if(rows.begin(), rows.end(), [](const IdiomModel &m) {
        return m.learningStatus == LearningStatus::learning;
    });
    // The list is set before the count, so an observer reacting to the count reads the matching
    // list.
    self->idioms.set(std::move(rows));
    self->learningCount.set(int(learning));
    try {
        co_await runSyncReminder(self);
    } catch (const std::exception &e) {
        logError(QStringLiteral("Re-arming the idiom reminder failed: ") + errorText(e));
    }
}

QCoro::Task<> IdiomController::syncReminder() { return runSyncReminder(QPointer(this)); }

QCoro::Task<> IdiomController::runSyncReminder(QPointer<IdiomController> self) {
    if (!self)
        co_return;
    // Counted where it is stored: the settings page may re-arm before the list
    // has been read, and the reminder must name what is really in learning.
    const int count = co_await IdiomService::countLearning();
    const auto &settings = Services::get<SettingsService>();
    co_await NotificationService::instance().updateLearningReminder(settings.idiomRemindersEnabled(),
                                                                     settings.idiomReminderHour(), count);
}

QCoro::Task<> IdiomController::cycleLearning(std::int64_t originalId) { return runCycle(QPointer(this), originalId); }

QCoro::Task<> IdiomController::runCycle(QPointer<IdiomController> self, std::int64_t originalId) {
    // The current status is read from the loaded list, so an idiom missing from the list is not
    // changed in storage.
    const auto &list = self->idioms();
    const auto it = std::find_if(list.begin(), list.end(), [originalId](const IdiomModel &m) {
        return m.originalId == originalId;
    });
    if (it == list.end())
        co_return;
    // The next status is stored first and the row is read back afterwards, so the list shows what
    // storage holds.
    co_await IdiomService::setLearningStatus(originalId, nextLearningStatus(it->learningStatus));
    if (self)
        co_await runRefreshRow(self, originalId);
}

QCoro::Task<> IdiomController::toggleFavorite(std::int64_t originalId) {
    return runToggleFavorite(QPointer(this), originalId);
}

QCoro::Task<> IdiomController::runToggleFavorite(QPointer<IdiomController> self, std::int64_t originalId) {
    // The toggle is stored first. If it fails, the exception reaches the caller before any
    // refresh.
    co_await IdiomService::toggleFavorite(originalId);
    if (self)
        co_await runRefreshRow(self, originalId);
}
