#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// Sentence audio files and the speech-synthesis request.
namespace SentenceAudio {

// <documents>/<tag>.mp3, whether or not it exists.
QString mp3Path(const QString &tag);
QCoro::Task<QString> getMp3File(QString tag);
// The stored file, downloaded first when it is missing; none when the server
// has no clip for the tag. Transport failures throw.
QCoro::Task<std::optional<QString>> storedOrDownloadedMp3(QString tag);
// <documents>/speech.mp3: the last synthesis answer.
QString speechFile();

struct SpeechRequest {
    QString input;
    QString langCode;
    QString model = QStringLiteral("kokoro");
    double speed = 0.9;
    QString voice = QStringLiteral("af_heart");
    double volumeMultiplier = 3.0;
};


// The request body, keys in the server's expected order.
QByteArray speechBody(const SpeechRequest &request);

// POSTs the request; a 200 answer that is an MP3 clip is stored in path and
// in speech.mp3 (true). Any other status gives false (logged with the body),
// as does a 200 answer that is no clip (see fetchClip). Transport failures
// and failed writes throw.
QCoro::Task<bool> synthesize(SpeechRequest request, QString path);

// Synthesizes and stores the answer in speech.mp3; its path, or none.
QCoro::Task<std::optional<QString>> fetchSpeechMp3(SpeechRequest request);

} // namespace SentenceAudio
