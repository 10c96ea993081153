#pragma once

#include "core/base/license_registry.h"

#include <QCoroTask>
#include <vector>

// Licence texts of the app's fonts, read from the assets when asked for.
std::vector<LicenseEntry> fontLicenses();

// Start-up after the toolkit exists: registers services, opens storage,
// syncs and seeds the built-in lists, creates the controllers. A failing
// step throws and the later steps do not run.
QCoro::Task<> runStartup();
