/*
 * Speaks text through an HTTP speech server and turns the MP3 it returns into samples. speak posts
 * a JSON request to the server's /v1/audio/speech path, blocks on a local event loop until the
 * reply finishes, throws on any status but 200, and passes the body to decode. decode pipes the
 * audio through an ffmpeg process and reads back mono 16-bit samples. Each call makes its own
 * network manager, event loop and process, so calls share only the fields set in the constructor.
 */
#include "audio_service/remote_voice.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>

#include <cstring>
#include <stdexcept>

RemoteVoice::RemoteVoice(QUrl server, QString name, QString remoteName)
    : m_url(server.resolved(QUrl(QStringLiteral("/v1/audio/speech")))), m_name(std::move(name)),
      m_remoteName(std::move(remoteName)) {}

Pcm RemoteVoice::speak(const QString &text, double speed) {
    // The same body the app sends, at the caller's speed and no extra volume.
    QJsonObject body{{QStringLiteral("model"), QStringLiteral("kokoro")},
                     {QStringLiteral("input"), text},
                     {QStringLiteral("voice"), m_remoteName},
                     {QStringLiteral("response_format"), QStringLiteral("mp3")},
                     {QStringLiteral("speed"), speed},
                     {QStringLiteral("stream"), false},
                     {QStringLiteral("lang_code"), QStringLiteral("en-us")}};
    // One manager per call: this runs on the recordings step's own threads.
    QNetworkAccessManager manager;
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // 120000 ms: the request is aborted after two minutes with no data moving.
    request.setTransferTimeout(120000);
    QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks this thread until the reply finishes; the manager, declared earlier, outlives the
    // reply it made.
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    const QString error = reply->errorString();
    reply->deleteLater();
    // Status is 0 when no HTTP answer came (refused connection, timeout), so the network error
    // text is reported then; otherwise up to 200 bytes of the server's body.
    if (status != 200)
        throw std::runtime_error("speech server answered " + std::to_string(status) + ": "
                                 + (status ? answer.left(200).toStdString() : error.toStdString()));
    return decode(answer);
}

Pcm RemoteVoice::decode(const QByteArray &audio, int rate) {
    QProcess ffmpeg;
    // ffmpeg, found on PATH, reads the audio from stdin and writes raw signed 16-bit little-endian
    // mono at `rate` to stdout.
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                             QStringLiteral("pipe:0"), QStringLiteral("-ac"), QStringLiteral("1"),
                                             QStringLiteral("-ar"), QString::number(rate), QStringLiteral("-f"),
                                             QStringLiteral("s16le"), QStringLiteral("pipe:1")});
    if (!ffmpeg.waitForStarted())
        throw std::runtime_error("ffmpeg did not start");
    ffmpeg.write(audio);
    // Closing stdin gives ffmpeg its end of input; without it ffmpeg would wait for more.
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not decode the speech server's answer");
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    Pcm pcm;
    pcm.sampleRate = rate;
    // Two bytes per sample, a trailing odd byte dropped: 48,000 bytes give 24,000 samples, one
    // second at the default rate.
    pcm.samples.resize(size_t(raw.size() / 2));
    std::memcpy(pcm.samples.data(), raw.constData(), pcm.samples.size() * 2);
    return pcm;
}
