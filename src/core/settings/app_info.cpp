/*
 * Holds the version and build number as process-wide observables, filled from a reader that by
 * default returns the values compiled into the build.
 */
#include "core/settings/app_info.h"

#include "core/base/errors.h"
#include "core/base/log.h"

Observable<QString> &appVersion() {
    static Observable<QString> value;
    return value;
}

Observable<QString> &appBuildNumber() {
    static Observable<QString> value;
    return value;
}

// rightJustified pads but does not truncate, so "12345" stays as it is.
QString padBuildNumber(const QString &buildNumber) { return buildNumber.rightJustified(4, QLatin1Char('0')); }

PackageInfo buildPackageInfo() {
    return {QStringLiteral(QUILLET_VERSION), QString::number(QUILLET_BUILD_NUMBER)};
}

QCoro::Task<> loadAppInfo(std::function<PackageInfo()> read) {
    try {
        // The reader runs before either value is set, so a reader that throws leaves both values
        // untouched.
        const PackageInfo info = read();
        appVersion().set(info.version);
        appBuildNumber().set(padBuildNumber(info.buildNumber));
    } catch (const std::exception &e) {
        logError(QStringLiteral("Failed to read package info: ") + errorText(e));
    }
    co_return;
}
