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

QCoro::Task<bool> synthesize(SpeechRequest request, QString path) {
    QUrl url(Endpoints::url(Endpoint::SpeechServer));
    url.setPath(QStringLiteral("/v1/audio/speech"));
    HttpHeaders headers;
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    // The answer streams straight into the caller's file: a synthesis running
    // at the same time cannot mix its answer in.
    // A named request, moved in: GCC 12 destroys a braced temporary passed
    // to a coroutine twice.
    ClipRequest ask{url, speechBody(request), headers};
    const ClipAnswer answer = co_await fetchClip(std::move(ask), path);
    if (answer.status != 200) {
        logError(QStringLiteral("Failed to fetch MP3:") + QString::fromUtf8(answer.errorBody));
        co_return false;
    }
    if (!answer.stored)
        co_return false;
    if (path != speechFile()) {
        // speech.mp3 keeps the last answer; the clip is stored whatever becomes of this copy.
        try {
            QFile clip(path);
            if (!clip.open(QIODevice::ReadOnly))
                throw AppError(QStringLiteral("Cannot read %1: %2").arg(path, clip.errorString()));
            writeFileAtomically(speechFile(), clip.readAll());
        } catch (const std::exception &e) {
            logWarning(QStringLiteral("speech.mp3 not updated: ") + errorText(e));
        }
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> fetchSpeechMp3(SpeechRequest request) {
    const bool stored = co_await synthesize(std::move(request), speechFile());
    co_return stored ? std::optional<QString>(speechFile()) : std::nullopt;
}

} // namespace SentenceAudio
