#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QSaveFile>
#include <functional>
#include <memory>

// Replaces the file in one rename, so a crash or failure mid-write never
// leaves a truncated file behind. Creates the folder; throws AppError, which
// names a folder that cannot be written to and says when the disk is full.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same for a file written piece by piece (a download as it arrives): the
// pieces go to a temporary file beside path, which replaces path only on
// commit(). Dropped without commit, it leaves path as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(QString path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // False once a piece could not be written (the reason comes with commit()).
    bool write(const QByteArray &piece);
    // Puts the file in place; throws AppError as writeFileAtomically does.
    void commit();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_failed = false;
};

// Whether the disk holding folder has (next to) no room left: a failed write
// there is taken for a full disk.
bool diskNearlyFull(const QString &folder);

// The bytes free on the disk holding a folder, -1 when unknown. Tests give
// their own probe (a disk that fills up); none restores the system's.
using FreeSpaceProbe = std::function<qint64(const QString &folder)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);

// Moves a file that cannot be used out of the way as `<path>.broken-<time>`
// (a name not taken yet). Returns the new path, or "" when it stayed put.
QString setFileAside(const QString &path);

// A free name beside path for a file kept aside after it could not be used:
// path + ".broken-<time>", with a counter when that name, or that name with
// one of the companion suffixes ("-wal"), is taken.
QString asideName(const QString &path, const QStringList &companionSuffixes = {});
