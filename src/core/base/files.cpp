#include "core/base/files.h"

#include "core/base/clock.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

void writeFileAtomically(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isWritable())
        throw AppError(QStringLiteral("The folder %1 cannot be written to, so %2 cannot be saved")
                           .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)));
    if (diskNearlyFull(folder))
        throw AppError(QStringLiteral("The disk is full: %1 cannot be saved").arg(QDir::toNativeSeparators(path)));
    throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

bool diskNearlyFull(const QString &folder) {
    const QStorageInfo info(folder);
    return info.isValid() && info.bytesAvailable() < 256 * 1024;
}

QString asideName(const QString &path, const QStringList &companionSuffixes) {
    const QString stamp = AppClock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    auto taken = [&](const QString &name) {
        if (QFileInfo::exists(name))
            return true;
        for (const QString &suffix : companionSuffixes)
            if (QFileInfo::exists(name + suffix))
                return true;
        return false;
    };
    QString target = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; taken(target); ++n)
        target = path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    return target;
}

QString setFileAside(const QString &path) {
    const QString target = asideName(path);
    if (QFile::rename(path, target))
        return target;
    // Renaming can fail where copying works (for example across a locked file).
    if (QFile::copy(path, target))
        return target;
    return QString();
}
