#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Replaces the file in one rename, so a crash or failure mid-write never
// leaves a truncated file behind. Creates the folder; throws AppError, which
// names a folder that cannot be written to and says when the disk is full.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Whether the disk holding folder has (next to) no room left: a failed write
// there is taken for a full disk.
bool diskNearlyFull(const QString &folder);

// Moves a file that cannot be used out of the way as `<path>.broken-<time>`
// (a name not taken yet). Returns the new path, or "" when it stayed put.
QString setFileAside(const QString &path);

// A free name beside path for a file kept aside after it could not be used:
// path + ".broken-<time>", with a counter when that name, or that name with
// one of the companion suffixes ("-wal"), is taken.
QString asideName(const QString &path, const QStringList &companionSuffixes = {});
