#include "audio_service/audio_server.h"

#include "audio_service/mp3_encoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <exception>

namespace {
qint64 nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    }
    return "Status";
}

QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    default: return QStringLiteral("OTHER");
    }
}

const QString kPrefix = QStringLiteral("/Quillet/");
const QString kSpeechPath = QStringLiteral("/v1/audio/speech");
// The voice the speech request's own default names.
const QString kRequestDefaultVoice = QStringLiteral("af_heart");
} // namespace

AudioServer::AudioServer(QString root, VoiceFactory factory, QObject *parent)
    : QAbstractHttpServer(parent), m_root(std::move(root)), m_voices(std::move(factory)) {
    // One voice speaks at a time; the rest wait their turn.
    m_workers.setMaxThreadCount(1);
}

AudioServer::~AudioServer() { m_workers.waitForDone(); }

std::optional<QString> AudioServer::resolve(const QString &root, const QString &decodedPath) {
    if (!decodedPath.startsWith(kPrefix))
        return std::nullopt;
    const QStringList segments = decodedPath.mid(kPrefix.size()).split(QLatin1Char('/'));
    for (const QString &s : segments) {
        // No empty, dot or hidden segment, no second kind of separator, no NUL.
        if (s.isEmpty() || s.startsWith(QLatin1Char('.')) || s.contains(QLatin1Char('\\'))
            || s.contains(QChar(0)))
            return std::nullopt;
    }
    if (!segments.last().endsWith(QLatin1String(".mp3")))
        return std::nullopt;
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty())
        return std::nullopt;
    const QFileInfo info(base + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString real = info.canonicalFilePath(); // empty when missing
    // Containment after every link is followed: a link out of the folder is refused.
    if (real.isEmpty() || !real.startsWith(base + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return std::nullopt;
    return real;
}

std::optional<std::optional<AudioServer::Range>> AudioServer::parseRange(const QByteArray &header, qint64 size) {
    const QByteArray h = header.trimmed();
    if (!h.startsWith("bytes="))
        return std::nullopt;
    const QByteArray ranges = h.mid(6).trimmed();
    if (ranges.contains(',')) // several ranges: the whole file is a valid answer
        return std::nullopt;
    const qsizetype dash = ranges.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArray a = ranges.left(dash).trimmed(), b = ranges.mid(dash + 1).trimmed();
    bool okA = true, okB = true;
    Range r;
    if (a.isEmpty()) { // the last N bytes
        const qint64 n = b.toLongLong(&okB);
        if (!okB || n < 0)
            return std::nullopt;
        if (n == 0 || size == 0)
            return std::optional<Range>{};
        r.first = std::max<qint64>(0, size - n);
        r.last = size - 1;
        return std::optional<Range>(r);
    }
    r.first = a.toLongLong(&okA);
    r.last = b.isEmpty() ? r.first : b.toLongLong(&okB);
    if (!okA || !okB || r.first < 0 || r.last < r.first)
        return std::nullopt;
    if (b.isEmpty())
        r.last = size - 1;
    if (r.first >= size)
        return std::optional<Range>{};
    r.last = std::min(r.last, size - 1);
    return std::optional<Range>(r);
}

AudioServer::Reply AudioServer::text(int status, const QByteArray &reason) {
    Reply r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    r.body = reason + '\n';
    return r;
}

AudioServer::Reply AudioServer::serveFile(const QHttpServerRequest &request) const {
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    if (request.method() != QHttpServerRequest::Method::Get && !head) {
        Reply r = text(405, "only GET and HEAD");
        r.headers.emplaceBack("Allow", "GET, HEAD");
        return r;
    }
    const auto path = resolve(m_root, request.url().path(QUrl::FullyDecoded));
    if (!path)
        return text(404, "not found");
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return text(404, "not found");
    const qint64 size = file.size();
    Reply r;
    r.headOnly = head;
    r.headers = {{"Content-Type", "audio/mpeg"}, {"Accept-Ranges", "bytes"}};
    const auto range = parseRange(request.value("Range"), size);
    if (range && !*range) {
        r = text(416, "range not satisfiable");
        r.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
        return r;
    }
    qint64 first = 0, length = size;
    if (range) {
        first = (*range)->first;
        length = (*range)->last - first + 1;
        r.status = 206;
        r.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(first) + '-'
                                               + QByteArray::number((*range)->last) + '/'
                                               + QByteArray::number(size));
    }
    if (head) {
        r.headers.emplaceBack("Content-Length", QByteArray::number(length));
        return r;
    }
    if (!file.seek(first))
        return text(500, "could not read the recording");
    r.body = file.read(length);
    if (r.body.size() != length)
        return text(500, "could not read the recording");
    return r;
}

bool AudioServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    const qint64 started = nowMs();
    const QString path = request.url().path(QUrl::FullyDecoded);
    const QString line = request.remoteAddress().toString() + QLatin1Char(' ')
                         + methodName(request.method())
                         + QLatin1Char(' ') + QString::fromUtf8(request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    const bool close = request.value("Connection").toLower() == "close";
    if (path == kSpeechPath) {
        if (request.method() != QHttpServerRequest::Method::Post) {
            Reply r = text(405, "only POST");
            r.headers.emplaceBack("Allow", "POST");
            send(socket, r, line, started, close);
        } else {
            speech(request, socket, line, started);
        }
        return true;
    }
    send(socket, serveFile(request), line, started, close);
    return true;
}

void AudioServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) {
    send(socket, text(404, "not found"), request.url().path(), nowMs(), false);
}

void AudioServer::speech(const QHttpServerRequest &request, QTcpSocket *socket, QString line, qint64 started) {
    const bool close = request.value("Connection").toLower() == "close";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return send(socket, text(400, "the body is not a JSON object"), line, started, close);
    const QJsonObject body = doc.object();
    const QJsonValue input = body.value(QLatin1String("input"));
    if (!input.isString() || input.toString().trimmed().isEmpty())
        return send(socket, text(400, "input must be text to speak"), line, started, close);
    if (input.toString().size() > m_limits.maxInputChars)
        return send(socket,
                    text(413, "input is longer than " + QByteArray::number(m_limits.maxInputChars) + " characters"),
                    line, started, close);
    double speed = 1.0;
    if (body.contains(QLatin1String("speed"))) {
        const QJsonValue v = body.value(QLatin1String("speed"));
        speed = v.toDouble(-1);
        if (!v.isDouble() || speed < 0.25 || speed > 4.0)
            return send(socket, text(400, "speed must be a number from 0.25 to 4"), line, started, close);
    }
    QString voice = Voices::kDefault;
    if (body.contains(QLatin1String("voice"))) {
        const QJsonValue v = body.value(QLatin1String("voice"));
        if (!v.isString())
            return send(socket, text(400, "voice must be text"), line, started, close);
        const QString asked = v.toString();
        if (!asked.isEmpty() && asked != kRequestDefaultVoice) {
            if (!Voices::known(asked))
                return send(socket, text(400, "unknown voice: " + asked.toUtf8().left(64)), line, started, close);
            voice = asked;
        }
    }
    const QJsonValue format = body.value(QLatin1String("response_format"));
    if (!format.isUndefined() && format.toString() != QLatin1String("mp3"))
        return send(socket, text(400, "response_format must be mp3"), line, started, close);
    if (m_waiting > m_limits.maxWaiting) {
        Reply r = text(503, "busy, try again shortly");
        r.headers.emplaceBack("Retry-After", "2");
        return send(socket, r, line, started, close);
    }
    ++m_waiting;
    QPointer<QTcpSocket> client(socket);
    const QString sentence = input.toString();
    m_workers.start([this, client, sentence, voice, speed, line, started, close] {
        Reply r;
        try {
            Pcm pcm = m_voices.voice(voice).speak(sentence, speed);
            levelPeak(pcm);
            r.headers = {{"Content-Type", "audio/mpeg"}};
            r.body = encodeMp3(pcm);
        } catch (const std::exception &e) {
            r = text(500, QByteArray("synthesis failed: ") + e.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, client, r = std::move(r), line, started, close] {
                --m_waiting;
                send(client, r, line, started, close);
            },
            Qt::QueuedConnection);
    });
}

void AudioServer::send(QTcpSocket *socket, const Reply &reply, const QString &line, qint64 started, bool close) {
    qsizetype length = reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bool hasLength = false;
    for (const auto &[name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        hasLength = hasLength || name == "Content-Length";
    }
    if (!hasLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (close)
        head += "Connection: close\r\n";
    head += "\r\n";
    const bool gone = !socket || socket->state() != QAbstractSocket::ConnectedState;
    if (!gone) {
        socket->write(head);
        if (!reply.headOnly)
            socket->write(reply.body);
        if (close)
            socket->disconnectFromHost();
    }
    qInfo().noquote() << QStringLiteral("%1 %2 %3 %4ms%5")
                             .arg(line)
                             .arg(reply.status)
                             .arg(reply.headOnly ? 0 : length)
                             .arg(nowMs() - started)
                             .arg(gone ? QStringLiteral(" (client gone)") : QString());
}
