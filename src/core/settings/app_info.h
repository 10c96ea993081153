#pragma once

#include "core/base/observable.h"

#include <QCoroTask>
#include <QString>
#include <functional>

// The app's version and build number as the platform reports them.
struct PackageInfo {
    QString version;
    QString buildNumber;
};

// Filled once per run by loadAppInfo(); empty until then. The build number is
// padded to at least four digits ("0007").
Observable<QString> &appVersion();
Observable<QString> &appBuildNumber();

// "7" gives "0007"; a longer number stays as it is.
QString padBuildNumber(const QString &buildNumber);

// The values this build was made with.
PackageInfo buildPackageInfo();

// Reads the version values and publishes them. A failure is logged and both
// values keep what they had.
QCoro::Task<> loadAppInfo(std::function<PackageInfo()> read = buildPackageInfo);
