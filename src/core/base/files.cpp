/*
 * Writes files through QSaveFile, so the target is replaced only when a commit succeeds. On a
 * failure it throws an AppError, and the reason is chosen by checking the folder's write
 * permission and then its free space. Free space comes from a test probe when one is set, else
 * from QStorageInfo. The probe is kept in a function-local static. Files that cannot be used are
 * renamed, or copied, to a timestamped name that is not yet taken.
 */
#include "core/base/files.h"

#include "core/base/clock.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {
[[noreturn]] void throwWriteFailure(const QString &path, const QString &detail) {
    const QString folder = QFileInfo(path).absolutePath();
    // The folder check comes first, then the disk check, and only then Qt's own error detail.
    if (!QFileInfo(folder).isWritable())
        throw AppError(QStringLiteral("The folder %1 cannot be written to, so %2 cannot be saved")
                           .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)));
    if (diskNearlyFull(folder))
        throw AppError(QStringLiteral("The disk is full: %1 cannot be saved").arg(QDir::toNativeSeparators(path)));
    throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, detail));
}
} // namespace

void writeFileAtomically(const QString &path, const QByteArray &bytes) {
    AtomicFileWriter file(path);
    file.write(bytes);
    file.commit();
}

AtomicFileWriter::AtomicFileWriter(QString path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (m_file)
        m_file->cancelWriting();
}

bool AtomicFileWriter::write(const QByteArray &piece) {
    if (m_failed)
        return false;
    if (!m_file) {
        // The folder and the file are created on the first write. A failed open marks the writer
        // as failed for good, so later writes return false without touching the file.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        m_file = std::make_unique<QSaveFile>(m_path);
        if (!m_file->open(QIODevice::WriteOnly))
            m_failed = true;
    }
    if (!m_failed && m_file->write(piece) != piece.size())
        m_failed = true;
    return !m_failed;
}

void AtomicFileWriter::commit() {
    // A commit with no write opens the file with an empty piece, so an empty file is still
    // written.
    if (!m_file)
        write(QByteArray());
    if (!m_failed && m_file->commit()) {
        // The reset comes after a successful commit, so the destructor does not cancel a file that
        // is already in place.
        m_file.reset();
        return;
    }
    // The error text is taken before cancelWriting and reset, which destroy the file object that
    // holds it.
    const QString detail = m_file->errorString();
    m_file->cancelWriting();
    m_file.reset();
    throwWriteFailure(m_path, detail);
}

namespace {
FreeSpaceProbe &freeSpaceProbe() {
    static FreeSpaceProbe probe;
    return probe;
}
} // namespace

void setFreeSpaceProbe(FreeSpaceProbe probe) { freeSpaceProbe() = std::move(probe); }

bool diskNearlyFull(const QString &folder) {
    qint64 free = -1;
    if (freeSpaceProbe()) {
        free = freeSpaceProbe()(folder);
    } else {
        const QStorageInfo info(folder);
        free = info.isValid() ? info.bytesAvailable() : -1;
    }
    // The threshold is 262144 bytes. An unknown amount (-1) never counts as a full disk.
    return free >= 0 && free < 256 * 1024;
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
    // On success the file's new path is returned. An empty QString means both the rename and the
    // copy failed.
    if (QFile::rename(path, target))
        return target;
    // Renaming can fail where copying works (for example across a locked file).
    if (QFile::copy(path, target))
        return target;
    return QString();
}
