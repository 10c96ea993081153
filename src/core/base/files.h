#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file in one rename, so a crash or failure mid-write never
// leaves a truncated file behind. Creates the folder; throws AppError.
void writeFileAtomically(const QString &path, const QByteArray &bytes);
