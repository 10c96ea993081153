#include "core/base/files.h"

#include "core/base/clock.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void writeFileAtomically(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

QString setFileAside(const QString &path) {
    const QString stamp = AppClock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (QFile::rename(path, target))
        return target;
    // Renaming can fail where copying works (for example across a locked file).
    if (QFile::copy(path, target))
        return target;
    return QString();
}
