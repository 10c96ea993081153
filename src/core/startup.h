#pragma once

#include "core/base/license_registry.h"
#include "core/storage/sqlite.h"

#include <QCoroTask>
#include <functional>
#include <vector>

// Licence texts of the app's fonts, read from the assets when asked for.
std::vector<LicenseEntry> fontLicenses();

// Asked when the database turns out to be damaged: true to keep the damaged
// files aside and start with a new database, false to quit.
using DamagedDatabaseHandler = std::function<QCoro::Task<bool>(DamagedDatabaseError)>;

// The learner chose to quit instead of starting with a new database.
class StartupCancelled : public AppError {
public:
    using AppError::AppError;
};

// Start-up after the toolkit exists: registers services, opens storage,
// syncs and seeds the built-in lists, creates the controllers. A failing
// step throws and the later steps do not run. A damaged database goes to
// onDamaged (none: it fails like any step); a database that can only be read
// is opened without syncing or seeding, which would have to write.
QCoro::Task<> runStartup(DamagedDatabaseHandler onDamaged = {});
