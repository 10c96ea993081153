#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What ffprobe says of a media file's first stream, with the format's name
// and duration in seconds added ("format_name", "format_duration"); empty
// when ffprobe cannot read the file.
inline QJsonObject probeMedia(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-print_format", "json", "-show_streams", "-show_format", path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QJsonObject all = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject format = all.value("format").toObject();
    QJsonObject out = all.value("streams").toArray().at(0).toObject();
    out.insert("format_name", format.value("format_name"));
    out.insert("format_duration", format.value("duration").toString().toDouble());
    return out;
}
