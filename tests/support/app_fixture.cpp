#include "app_fixture.h"

#include "services/database_service.h"
#include "services/region_service.h"
#include "startup.h"
#include "util/app_paths.h"
#include "util/license_registry.h"
#include "util/service_locator.h"
#include "wait_task.h"

#include <QStandardPaths>

AppFixture::AppFixture() {
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::overrideRoot(m_dir.path());
    restart();
}

AppFixture::~AppFixture() {
    restart();
    AppPaths::overrideRoot(QString());
}

QString AppFixture::documents() const { return AppPaths::documents(); }

Database &AppFixture::openDatabase() {
    waitTask(DatabaseService::initialize());
    return DatabaseService::handle();
}

void AppFixture::restart() {
    Services::reset();
    DatabaseService::close();
    LicenseRegistry::reset();
    RegionService::reset();
    existingSentences.clear();
}
