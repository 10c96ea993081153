#include "core/base/app_paths.h"

#include "core/base/errors.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &rootOverride() {
    static QString root;
    return root;
}

QString ensure(const QString &path) {
    if (path.isEmpty() || !QDir().mkpath(path))
        throw AppError(QStringLiteral("Folder not available: %1").arg(path));
    return path;
}
} // namespace

QString AppPaths::documents() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Documents"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString AppPaths::downloads() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Downloads"));
    QString dl = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return dl.isEmpty() ? documents() : ensure(dl);
}

QString AppPaths::config() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Config"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppPaths::data() {
    if (!rootOverride().isEmpty())
        return ensure(rootOverride() + QStringLiteral("/Data"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void AppPaths::overrideRoot(const QString &root) { rootOverride() = root; }
