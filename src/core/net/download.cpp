/*
 * Downloads an audio clip over HTTP, streaming each body piece into an atomic file writer while
 * keeping the first four bytes. The file is committed only when the answer is a 200 within
 * kMaxClipBytes, has an audio, binary or missing Content-Type, and starts like an MP3.
 * downloadFile is a GET-only wrapper over fetchClip. loadStoredClip gives a stored clip to the
 * player and deletes a local file the engine fails to decode, so a later fetch replaces it.
 */
#include "core/net/download.h"

#include "core/audio/audio_player.h"
#include "core/base/files.h"
#include "core/base/log.h"

#include <QFile>
#include <memory>

// Only the media type before any ';' parameters counts, trimmed and lowercased. "Audio/MPEG;
// charset=x" becomes "audio/mpeg" and is accepted, "text/html" is refused, and an empty header is
// accepted.
bool isAudioContentType(const QByteArray &contentType) {
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type.isEmpty() || type.startsWith("audio/") || type == "application/octet-stream"
           || type == "binary/octet-stream";
}

bool looksLikeMp3(const QByteArray &head) {
    // Fewer than four bytes cannot hold the header fields checked below.
    if (head.size() < 4)
        return false;
    const auto b = [&head](int i) { return static_cast<unsigned char>(head[i]); };
    // With an ID3 prefix, the only further check is that the fourth byte is not 0xFF.
    if (head.startsWith("ID3"))
        return b(3) != 0xFF;
    // Frame sync, then a version, layer, bitrate and sample rate that exist.
    return b(0) == 0xFF && (b(1) & 0xE0) == 0xE0 && ((b(1) >> 3) & 3) != 1 && ((b(1) >> 1) & 3) != 0
           && (b(2) >> 4) != 0xF && ((b(2) >> 2) & 3) != 3;
}

namespace {
// Where the pieces of a 200 body go while they arrive.
struct ClipSink {
    explicit ClipSink(const QString &path) : file(path) {}
    AtomicFileWriter file;
    // Collects the first four bytes even when pieces are tiny: pieces of 1, 2 and 5 bytes add 1,
    // then 2, then 1.
    QByteArray head;
    bool writeFailed = false;

    // Once a write fails, writeFailed stays set and take returns false for that piece and every
    // later one.
    bool take(const QByteArray &piece) {
        if (head.size() < 4)
            head += piece.left(4 - head.size());
        if (!file.write(piece))
            writeFailed = true;
        return !writeFailed;
    }
};
} // namespace

QCoro::Task<ClipAnswer> fetchClip(ClipRequest request, QString path) {
    // The BodySink lambda and this coroutine both hold the sink, so it lives as long as either
    // still uses it after the await.
    auto sink = std::make_shared<ClipSink>(path);
    BodySink take = [sink](const QByteArray &piece) { return sink->take(piece); };
    const auto timeout = std::chrono::seconds(30);
    HttpResponse res;
    if (request.postBody)
        res = co_await Http::post(request.url, *request.postBody, request.headers, timeout, kMaxClipBytes, take);
    else
        res = co_await Http::get(request.url, request.headers, timeout, kMaxClipBytes, take);
    ClipAnswer answer;
    answer.status = res.status;
    // A non-200 answer returns before any commit, with stored left false and the body kept for the
    // caller.
    if (res.status != 200) {
        answer.errorBody = res.body;
        co_return answer;
    }
    if (sink->writeFailed)
        sink->file.commit(); // throws what kept the file from being written
    const QString from = request.url.toDisplayString();
    // An answer cut off at kMaxClipBytes is reported with status 200 but not stored.
    if (res.tooLarge) {
        logWarning(QStringLiteral("Not stored: %1 sent more than %2 bytes, which is no clip").arg(from).arg(kMaxClipBytes));
        co_return answer;
    }
    const QByteArray type = res.header("Content-Type");
    // Both the header and the leading bytes must pass; either one alone rejects the answer.
    if (!isAudioContentType(type) || !looksLikeMp3(sink->head)) {
        logWarning(QStringLiteral("Not stored: %1 answered with %2, not an MP3 clip")
                       .arg(from, type.isEmpty() ? QStringLiteral("no content type") : QString::fromLatin1(type)));
        co_return answer;
    }
    // Committed only after every check has passed, so a refused 200 never replaces an existing
    // file.
    sink->file.commit();
    answer.stored = true;
    co_return answer;
}

QCoro::Task<bool> downloadFile(QUrl url, QString path) {
    // A GET with no post body and no extra headers.
    ClipRequest request{std::move(url), std::nullopt, {}};
    const ClipAnswer answer = co_await fetchClip(std::move(request), std::move(path));
    co_return answer.stored;
}

QCoro::Task<qint64> loadStoredClip(AudioPlayer &player, AudioSource source) {
    // A file is removed only when all three hold: the failure is Media, the source is a local
    // file, and QFile::remove succeeds. The warning is logged only when the removal happened.
    try {
        co_return co_await player.setSource(source);
    } catch (const AudioLoadInterrupted &) {
        throw; // a newer source came first; nothing is wrong with this one
    } catch (const AudioLoadError &e) {
        // Only a file the engine cannot decode is worth fetching again; without
        // a sound system (or for any other reason) it stays as it is.
        if (e.failure() == AudioFailure::Media && source.kind == AudioSource::Kind::File &&
            QFile::remove(source.location))
            logWarning(QStringLiteral("Removed %1: it cannot be played (%2); it will be fetched again")
                           .arg(source.location, errorText(e)));
        // Rethrown whether or not the file was removed, so the caller always sees the load
        // failure.
        throw;
    }
}
