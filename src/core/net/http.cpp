#include "core/net/http.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace {
QNetworkRequest makeRequest(const QUrl &url, const HttpHeaders &headers, std::chrono::milliseconds timeout) {
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(int(timeout.count()));
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    return req;
}

// Stops the transfer once the announced or received body passes the limit.
void limitBody(QNetworkReply *reply, qint64 maxBodyBytes) {
    if (maxBodyBytes < 0)
        return;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBodyBytes](qint64 got, qint64 total) {
        if ((got > maxBodyBytes || total > maxBodyBytes) && !reply->property("quillet_tooLarge").toBool()) {
            reply->setProperty("quillet_tooLarge", true);
            reply->abort();
        }
    });
}

// Failures before any answer that mean no server could be reached.
bool unreachable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer time-out
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: // no route: network or host unreachable
        return true;
    default:
        return false;
    }
}

bool isOk(const QNetworkReply *reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200; }

// Hands what has arrived of a 200 body to the sink (another answer's body is
// kept on the reply); stops the transfer when the sink refuses a piece or the
// body passes the limit.
void feed(QNetworkReply *reply, const BodySink &sink, qint64 maxBodyBytes) {
    if (!reply->isOpen() || reply->property("quillet_sinkStopped").toBool() || reply->property("quillet_tooLarge").toBool())
        return;
    const QByteArray piece = reply->readAll();
    if (piece.isEmpty())
        return;
    const qint64 fed = reply->property("quillet_fed").toLongLong() + piece.size();
    reply->setProperty("quillet_fed", fed);
    if (maxBodyBytes >= 0 && fed > maxBodyBytes) {
        reply->setProperty("quillet_tooLarge", true);
        reply->abort();
    } else if (!isOk(reply)) {
        reply->setProperty("quillet_body", reply->property("quillet_body").toByteArray() + piece);
    } else if (!sink(piece)) {
        reply->setProperty("quillet_sinkStopped", true);
        reply->abort();
    }
}

// How far the transfer may run ahead of a sink. Without a bound, Qt reads
// all that a server faster than the event loop sends into memory and holds
// readyRead back while more keeps coming.
constexpr qint64 kSinkBufferBytes = 256 * 1024;

QCoro::Task<HttpResponse> finish(QNetworkReply *raw, qint64 maxBodyBytes = -1, BodySink sink = {}) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) { r->deleteLater(); });
    if (sink) {
        raw->setReadBufferSize(kSinkBufferBytes);
        // Qt 6.4 starts a request with a body (a POST) on a later turn, and
        // its network thread then reads the answer ahead, past this bound,
        // unless the bound is set again once the request has started.
        QTimer::singleShot(0, raw, [raw] { raw->setReadBufferSize(kSinkBufferBytes); });
        QObject::connect(raw, &QNetworkReply::readyRead, raw,
                         [raw, sink, maxBodyBytes] { feed(raw, sink, maxBodyBytes); });
    }
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw NetworkError(reply->errorString(), unreachable(reply->error()));
    HttpResponse res;
    res.status = status.toInt();
    for (const auto &pair : reply->rawHeaderPairs())
        res.headers.append(pair);
    if (reply->property("quillet_tooLarge").toBool()) {
        res.tooLarge = true;
        co_return res;
    }
    if (reply->property("quillet_sinkStopped").toBool()) {
        res.sinkStopped = true;
        co_return res;
    }
    if (sink) {
        feed(reply.get(), sink, maxBodyBytes);
        if (reply->property("quillet_tooLarge").toBool()) {
            res.tooLarge = true;
            co_return res;
        }
        if (reply->property("quillet_sinkStopped").toBool()) {
            res.sinkStopped = true;
            co_return res;
        }
        res.body = reply->property("quillet_body").toByteArray();
    } else {
        res.body = reply->readAll();
    }
    if (maxBodyBytes >= 0 && res.body.size() > maxBodyBytes) {
        res.body.clear();
        res.tooLarge = true;
    }
    // A connection dropped mid-body still carries a status; the body is not whole.
    const auto err = reply->error();
    if (err == QNetworkReply::RemoteHostClosedError || err == QNetworkReply::OperationCanceledError
        || err == QNetworkReply::TimeoutError || err == QNetworkReply::UnknownNetworkError)
        throw NetworkError(reply->errorString());
    co_return res;
}
} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QByteArray HttpResponse::charset() const {
    const QList<QByteArray> parts = header("Content-Type").split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

QString HttpResponse::text() const { return decodeText(body, charset()); }

QString decodeText(const QByteArray &bytes, const QByteArray &charset) {
    static const QSet<QByteArray> latin1{"iso-8859-1", "latin1", "l1", "iso_8859-1", "iso-ir-100", "ibm819",
                                         "cp819", "csisolatin1", "iso_8859-1:1987"};
    static const QSet<QByteArray> ascii{"us-ascii", "ascii", "iso-ir-6", "ansi_x3.4-1968", "ansi_x3.4-1986",
                                        "iso_646.irv:1991", "iso646-us", "us", "ibm367", "cp367", "csascii"};
    const QByteArray name = charset.trimmed().toLower();
    if (name.isEmpty() || latin1.contains(name))
        return QString::fromLatin1(bytes);
    if (ascii.contains(name)) {
        for (char c : bytes)
            if (static_cast<unsigned char>(c) > 0x7f)
                throw FormatError(QStringLiteral("Invalid US-ASCII text"));
        return QString::fromLatin1(bytes);
    }
    // Stateless: a sequence cut off at the end is an error, not state kept for more input.
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw FormatError(QStringLiteral("Unsupported charset \"%1\"").arg(QString::fromLatin1(name)));
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FormatError(QStringLiteral("Invalid %1 text").arg(QString::fromLatin1(name).toUpper()));
    return text;
}

QNetworkAccessManager &Http::manager() {
    static QNetworkAccessManager *nam = new QNetworkAccessManager();
    return *nam;
}

QCoro::Task<HttpResponse> Http::get(QUrl url, HttpHeaders headers, std::chrono::milliseconds timeout,
                                    qint64 maxBodyBytes, BodySink sink) {
    QNetworkReply *reply = manager().get(makeRequest(url, headers, timeout));
    limitBody(reply, maxBodyBytes);
    co_return co_await finish(reply, maxBodyBytes, std::move(sink));
}

QCoro::Task<HttpResponse> Http::post(QUrl url, QByteArray body, HttpHeaders headers,
                                     std::chrono::milliseconds timeout, qint64 maxBodyBytes, BodySink sink) {
    QNetworkReply *reply = manager().post(makeRequest(url, headers, timeout), body);
    limitBody(reply, maxBodyBytes);
    co_return co_await finish(reply, maxBodyBytes, std::move(sink));
}
