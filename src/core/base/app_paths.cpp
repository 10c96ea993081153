/*
 * Resolves the app's folders and creates each one on demand. With a root override set, each folder
 * is a fixed subfolder of that root; otherwise it is the platform's writable location. Documents,
 * config, data and cache throw an AppError when their folder cannot be named or made, while
 * downloads falls back to documents instead.
 */
#include "core/base/app_paths.h"

#include "core/base/errors.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &rootOverride() {
    static QString root;
    return root;
}

// Returns the path only once it exists on disk; mkpath also succeeds when the folder is already
// there.
QString ensure(const QString &path) {
    if (path.isEmpty())
        throw AppError(QStringLiteral("The platform names no folder for Quillet's files"));
    if (!QDir().mkpath(path))
        throw AppError(QStringLiteral("The folder %1 does not exist and cannot be created").arg(QDir::toNativeSeparators(path)));
    return path;
}

// Without HOME the platform's folders fall back to the filesystem root.
QString platformFolder(QStandardPaths::StandardLocation location) {
#ifndef Q_OS_WIN
    // An empty HOME counts the same as an unset one, so both stop here before Qt is asked.
    if (qEnvironmentVariableIsEmpty("HOME"))
        throw AppError(QStringLiteral("HOME is not set, so Quillet cannot find your home folder to keep its study "
                                      "database and settings in. Start Quillet from your desktop session or set HOME."));
#endif
    return QStandardPaths::writableLocation(location);
}
} // namespace

QString AppPaths::documents() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Documents"));
    return ensure(platformFolder(QStandardPaths::DocumentsLocation));
}

QString AppPaths::downloads() {
    const QString dl = rootOverride().isEmpty() ? platformFolder(QStandardPaths::DownloadLocation)
                                                : rootOverride() + QStringLiteral("/Downloads");
    // An empty name or a failed mkpath falls through to documents, which throws where downloads
    // alone would only have given up.
    if (!dl.isEmpty() && QDir().mkpath(dl))
        return dl;
    return documents();
}

QString AppPaths::config() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Config"));
    return ensure(platformFolder(QStandardPaths::AppConfigLocation));
}

QString AppPaths::data() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Data"));
    return ensure(platformFolder(QStandardPaths::AppDataLocation));
}

QString AppPaths::cache() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Cache"));
    return ensure(platformFolder(QStandardPaths::CacheLocation));
}

void AppPaths::overrideRoot(const QString &root) { rootOverride() = root; }
