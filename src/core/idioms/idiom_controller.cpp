#include "core/idioms/idiom_controller.h"

#include "core/base/service_locator.h"
#include "core/idioms/idiom_service.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"

QCoro::Task<> IdiomController::syncReminder() {
    const int count = co_await IdiomService::countLearning();
    const auto &settings = Services::get<SettingsService>();
    co_await NotificationService::instance().updateLearningReminder(settings.idiomRemindersEnabled(),
                                                                     settings.idiomReminderHour(), count);
}
