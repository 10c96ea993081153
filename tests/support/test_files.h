#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The file's bytes, or empty when it cannot be read.
inline QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as they are (folder created); false when that fails.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The smallest body that passes for an MP3 clip (the app stores nothing
// else): an MPEG-1 Layer III frame header, then tail.
inline QByteArray mp3Clip(const QByteArray &tail = {}) { return QByteArray("\xFF\xFB\x90\x64", 4) + tail; }

#ifdef QUILLET_TEST_DATA
// The project's checkout (tests/data is two folders below it).
inline QString sourceRoot() { return QDir::cleanPath(QStringLiteral(QUILLET_TEST_DATA "/../..")); }

// A fixture file under tests/data; a missing one stops the test run.
inline QByteArray testData(const QString &name) {
    QFile f(QStringLiteral(QUILLET_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}
#endif
