#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file in one rename, so a crash or failure mid-write never
// leaves a truncated file behind. Creates the folder; throws AppError.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Moves a file that cannot be used out of the way as `<path>.broken-<time>`
// (a name not taken yet). Returns the new path, or "" when it stayed put.
QString setFileAside(const QString &path);
