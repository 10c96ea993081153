#pragma once

#include "core/base/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

// A transport failure: no HTTP answer at all (refused, dropped, timed out).
class NetworkError : public AppError {
public:
    explicit NetworkError(const QString &message, bool unreachable = false)
        : AppError(message), m_unreachable(unreachable) {}
    // No server was reached at all, as on a computer without a connection:
    // the name was not found, the connection was refused, there was no route,
    // or nothing came back in time. False when a server was reached and then
    // failed (a dropped connection, a broken TLS handshake, a cut-off body).
    bool unreachable() const { return m_unreachable; }

private:
    bool m_unreachable;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The body went past the caller's size limit; the transfer stopped and `body` is empty.
    bool tooLarge = false;
    // The caller's sink refused a piece of the body; the transfer stopped there.
    bool sinkStopped = false;
    QByteArray header(const QByteArray &name) const; // case-insensitive, first match
    // The charset parameter of the Content-Type header, lower-case; empty when none.
    QByteArray charset() const;
    // The body decoded by its charset, ISO-8859-1 when none is named. Throws
    // FormatError for an unknown charset or bytes that charset cannot hold.
    QString text() const;
};

// Decodes bytes by a charset name; throws FormatError as HttpResponse::text does.
QString decodeText(const QByteArray &bytes, const QByteArray &charset);

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Takes the body of a status-200 answer piece by piece as it arrives (so a
// large answer is never held whole); false stops the transfer.
using BodySink = std::function<bool(const QByteArray &piece)>;

// The app's one HTTP client. Any status is a response; only a failed
// transport throws NetworkError. Redirects are followed.
class Http {
public:
    static QNetworkAccessManager &manager();

    // A body longer than `maxBodyBytes` (when not negative) is not read: the
    // answer comes back with `tooLarge` set instead. With a sink, the body of
    // a 200 answer goes to the sink and `body` stays empty; other answers
    // keep their body in `body`.
    static QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders headers = {},
                                         std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                         qint64 maxBodyBytes = -1, BodySink sink = {});
    static QCoro::Task<HttpResponse> post(QUrl url, QByteArray body, HttpHeaders headers = {},
                                          std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                          qint64 maxBodyBytes = -1, BodySink sink = {});
};
