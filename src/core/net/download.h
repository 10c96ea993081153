#pragma once

#include "core/audio/audio_source.h"
#include "core/net/http.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class AudioPlayer;

// A clip (a sentence or a word) is well under 1 MB; an answer larger than
// this is no clip and is not stored.
inline constexpr qint64 kMaxClipBytes = 4 * 1024 * 1024;

// Whether an answer's body can be an MP3 clip: its Content-Type is audio, a
// generic binary type or missing (not an HTML or text page), and its first
// bytes are an ID3 tag or an MPEG audio frame header.
bool isAudioContentType(const QByteArray &contentType);
bool looksLikeMp3(const QByteArray &head);

// A request for a clip: a GET, or a POST with a body (speech synthesis).
struct ClipRequest {
    QUrl url;
    std::optional<QByteArray> postBody;
    HttpHeaders headers;
};

// What came of it: stored in the path, or the answer's status and, for a
// status other than 200, its body.
struct ClipAnswer {
    bool stored = false;
    int status = 0;
    QByteArray errorBody;
};

// Fetches a clip into a local path. Only a 200 answer that is an MP3 of at
// most kMaxClipBytes is kept: it streams into a temporary file beside path,
// which replaces path in one rename once it is complete, so an interrupted
// or refused answer never leaves a partial file behind. Anything else stores
// nothing (a refused 200 is logged). A transport failure throws
// NetworkError, a failed write AppError; neither touches an existing file.
// No retries; the transfer gives up after 30 s without data.
QCoro::Task<ClipAnswer> fetchClip(ClipRequest request, QString path);

// fetchClip for a GET (the audio storage server): true when stored.
QCoro::Task<bool> downloadFile(QUrl url, QString path);

// Loads a stored clip on the player. A clip that the engine cannot decode
// (AudioFailure::Media: an error page stored by an older version) is removed,
// so the next play fetches it again; a clip that failed for any other reason,
// the sound system's above all, is kept. The AudioLoadError still reaches the
// caller.
QCoro::Task<qint64> loadStoredClip(AudioPlayer &player, AudioSource source);
