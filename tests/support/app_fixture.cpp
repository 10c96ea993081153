/*
 * Gives each test its own app root in a temporary directory and puts the process-wide state back
 * to its start. The constructor points AppPaths there and restarts; the destructor restarts again
 * before dropping the override. restart empties the service lookup, closes the database and resets
 * the other shared services, clock, free-space probe and second ticks; registerServices fills the
 * lookup as start-up does.
 */
#include "support/app_fixture.h"

#include "core/audio/region_service.h"
#include "core/base/app_paths.h"
#include "core/base/clock.h"
#include "core/base/files.h"
#include "core/base/license_registry.h"
#include "core/base/second_ticks.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/sentences/sentence_sync.h"
#include "core/settings/settings_service.h"
#include "core/startup.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "support/wait_task.h"

#include <QStandardPaths>

AppFixture::AppFixture() {
    // Qt's standard locations move to its test folders before the root is overridden and state is
    // reset.
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::overrideRoot(m_dir.path());
    restart();
}

AppFixture::~AppFixture() {
    // Runs while the root still points at the temporary directory, so the database closes there.
    restart();
    AppPaths::overrideRoot(QString());
}

QString AppFixture::documents() const { return AppPaths::documents(); }

Database &AppFixture::openDatabase() {
    // Blocks until the database is initialized; only then is its handle read.
    waitTask(DatabaseService::initialize());
    return DatabaseService::handle();
}

void AppFixture::registerServices() {
    // The store goes in first because the settings service is built from it.
    auto &store = Services::put(KeyValueStore::open(KeyValueStore::defaultPath()));
    Services::put(std::make_unique<SettingsService>(store));
    Services::put(std::make_unique<IdiomController>());
    Services::put(std::make_unique<VocabController>());
    Services::put(std::make_unique<NotebookController>());
}

void AppFixture::restart() {
    Services::reset();
    DatabaseService::close();
    LicenseRegistry::reset();
    RegionService::reset();
    Endpoints::reset();
    NotificationService::instance().reset();
    AppClock::set({});
    setFreeSpaceProbe({});
    SecondTicks::install({});
    existingSentences.clear();
}
