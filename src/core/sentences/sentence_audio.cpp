#include "core/sentences/sentence_audio.h"

#include "core/audio/region_service.h"
#include "core/base/app_paths.h"
#include "core/base/files.h"
#include "core/base/log.h"
#include "core/net/download.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace SentenceAudio {
namespace {
// JSON numbers as a double's shortest form, keeping ".0" on whole values.
QByteArray number(double v) {
    QByteArray n = QByteArray::number(v, 'g', 15);
    if (!n.contains('.') && !n.contains('e') && !n.contains("inf") && !n.contains("nan"))
        n += ".0";
    return n;
}

// A JSON string literal, written by Qt's own JSON writer.
QByteArray jsonString(const QString &s) {
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QString mp3Path(const QString &tag) { return AppPaths::documents() + QStringLiteral("/") + tag + QStringLiteral(".mp3"); }

QCoro::Task<QString> getMp3File(QString tag) { co_return mp3Path(tag); }

QCoro::Task<std::optional<QString>> storedOrDownloadedMp3(QString tag) {
    const QString path = mp3Path(tag);
    if (QFile::exists(path) || co_await downloadFile(QUrl(RegionService::sentenceAudioUrl(tag)), path))
        co_return path;
    co_return std::nullopt;
}

QString speechFile() { return AppPaths::documents() + QStringLiteral("/speech.mp3"); }

QByteArray speechBody(const SpeechRequest &r) {
    // Built by hand: QJsonObject would sort the keys.
    QByteArray b = "{";
    b += "\"model\":" + jsonString(r.model);
    b += ",\"input\":" + jsonString(r.input);
    b += ",\"voice\":" + jsonString(r.voice);
    b += ",\"response_format\":\"mp3\"";
    b += ",\"download_format\":\"mp3\"";
    b += ",\"speed\":" + number(r.speed);
    b += ",\"stream\":true";
    b += ",\"return_download_link\":false";
    b += ",\"lang_code\":" + jsonString(r.langCode);
    b += ",\"volume_multiplier\":" + number(r.volumeMultiplier);
    return b + "}";
}

QCoro::Task<std::optional<QByteArray>> synthesize(SpeechRequest request) {
    QUrl url(Endpoints::url(Endpoint::SpeechServer));
    url.setPath(QStringLiteral("/v1/audio/speech"));
    HttpHeaders headers;
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    const HttpResponse res = co_await Http::post(url, speechBody(request), headers);
    if (res.status != 200) {
        logError(QStringLiteral("Failed to fetch MP3:") + QString::fromUtf8(res.body));
        co_return std::nullopt;
    }
    writeFileAtomically(speechFile(), res.body);
    co_return res.body;
}

QCoro::Task<std::optional<QString>> fetchSpeechMp3(SpeechRequest request) {
    const auto bytes = co_await synthesize(std::move(request));
    co_return bytes ? std::optional<QString>(speechFile()) : std::nullopt;
}

} // namespace SentenceAudio
