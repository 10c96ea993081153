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

// POSTs the request; a 200 answer is stored in speech.mp3 and its bytes are
// returned, any other status gives none (logged). Transport failures throw.
QCoro::Task<std::optional<QByteArray>> synthesize(SpeechRequest request);

// Synthesizes and stores the answer in speech.mp3; its path, or none.
QCoro::Task<std::optional<QString>> fetchSpeechMp3(SpeechRequest request);

} // namespace SentenceAudio
