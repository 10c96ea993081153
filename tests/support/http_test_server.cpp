/*
 * Runs a loopback HTTP/1.1 server for tests. Each connection's bytes are gathered until a whole
 * request and its body have arrived, then the request is recorded and an answer is picked from the
 * queued answers, the fixed routes, the fallback or a 404. The answer goes out at once, after a
 * delay, or when releaseHeld() runs. A streamed answer is written in 64 KiB chunks only as the
 * client drains the socket, and every answer sent ends its connection.
 */
#include "support/http_test_server.h"

#include "core/net/endpoints.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
// Reason phrase for the status line; codes not listed get the word "Status", so status(418) goes
// out as "HTTP/1.1 418 Status".
QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

// The listener is parented so that moveToThread takes it along.
HttpTestServer::HttpTestServer(QObject *parent) : QObject(parent), m_server(this) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::onNewConnection);
}

HttpTestServer::~HttpTestServer() = default;

bool HttpTestServer::start() { return m_server.listen(QHostAddress::LocalHost, 0); }
quint16 HttpTestServer::port() const { return m_server.serverPort(); }
QString HttpTestServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

// The key joins method and path with a space, as answerFor builds it; a second route for the same
// key replaces the first.
void HttpTestServer::route(const QByteArray &method, const QByteArray &path, Response response) {
    m_routes.insert(method + ' ' + path, std::move(response));
}

void HttpTestServer::enqueue(const QByteArray &method, const QByteArray &path, Response response) {
    m_queued[method + ' ' + path].append(std::move(response));
}

void HttpTestServer::setFallback(Handler handler) { m_fallback = std::move(handler); }

int HttpTestServer::requestCount(const QByteArray &path) const {
    int n = 0;
    for (const auto &r : m_requests)
        if (r.path == path)
            ++n;
    return n;
}

HttpTestServer::Response HttpTestServer::ok(const QByteArray &body, const QByteArray &contentType) {
    Response r;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

HttpTestServer::Response HttpTestServer::status(int code, const QByteArray &body) {
    Response r;
    r.status = code;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
    return r;
}

void HttpTestServer::onNewConnection() {
    // One signal may stand for several connections, so every pending one is taken; each socket is
    // deleted after it disconnects.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Picks in order: the oldest queued answer for the key (consumed), the route, the fallback, then a
// 404. With one queued 500 and a route of 200 for GET /a, the first GET /a gets 500 and later ones
// get 200.
HttpTestServer::Response HttpTestServer::answerFor(const Request &r) {
    const QByteArray key = r.method + ' ' + r.path;
    auto q = m_queued.find(key);
    if (q != m_queued.end() && !q->isEmpty())
        return q->takeFirst();
    auto it = m_routes.constFind(key);
    if (it != m_routes.constEnd())
        return *it;
    if (m_fallback)
        return m_fallback(r);
    return status(404, "not found");
}

void HttpTestServer::handle(QTcpSocket *socket) {
    // Bytes of a partial request are kept on the socket as a dynamic property between readyRead
    // calls.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    Request req;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = first.value(1);
    req.path = req.target.left(req.target.indexOf('?') < 0 ? req.target.size() : req.target.indexOf('?'));
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        req.rawHeaders.append(qMakePair(name, value));
        req.headers.insert(name.toLower(), value);
    }
    // The request waits for its whole body: with headerEnd 100 the body starts at byte 104, so a
    // length of 10 needs a buffer of 114 bytes. A missing length means no body.
    const int length = req.headers.value("content-length", "0").toInt();
    if (buffer.size() - headerEnd - 4 < length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    req.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", QByteArray());
    // The request is recorded before it is answered, so held, delayed and dropped answers count
    // too.
    m_requests.append(req);

    const Response res = answerFor(req);
    // The socket may be gone by the time a delayed or held answer runs, so the lambda checks this
    // pointer first.
    QPointer<QTcpSocket> guard(socket);
    auto send = [this, guard, res] {
        if (!guard)
            return;
        if (res.dropConnection) {
            guard->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(res.status) + ' ' + reason(res.status) + "\r\n";
        for (const auto &h : res.headers)
            out += h.first + ": " + h.second + "\r\n";
        if (res.streamedBytes > 0) {
            out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            guard->write(out);
            stream(guard, res.body, res.streamedBytes);
            return;
        }
        out += "Content-Length: " + QByteArray::number(res.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += res.body;
        guard->write(out);
        guard->disconnectFromHost();
    };
    // A held answer ignores delayMs; the timer is tied to this server, so it does not fire after
    // the server is destroyed.
    if (res.held)
        m_held << send;
    else if (res.delayMs > 0)
        QTimer::singleShot(res.delayMs, this, send);
    else
        send();
}

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

void HttpTestServer::stream(QPointer<QTcpSocket> socket, const QByteArray &head, qint64 total) {
    auto left = std::make_shared<qint64>(total);
    auto first = std::make_shared<QByteArray>(head);
    // The next chunk goes out when the client has taken most of the last one.
    auto more = [this, socket, left, first] {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > kChunk)
            return;
        if (*left <= 0)
            return;
        // With total 153600 and a 3-byte head, the first chunk is the head plus 65533 zeros (65536
        // bytes, size line "10000"), the second is 65536 zeros and the third 22528, then the
        // zero-length chunk ends the body.
        QByteArray piece = first->left(int(std::min<qint64>(*left, kChunk)));
        first->clear();
        piece.append(QByteArray(int(std::min<qint64>(*left, kChunk) - piece.size()), '\0'));
        *left -= piece.size();
        m_streamedSent += piece.size();
        socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        if (*left <= 0) {
            socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    more();
}

void HttpTestServer::releaseHeld() {
    // The list is emptied before sending, so heldCount() is 0 afterwards and the loop works on its
    // own copy.
    const auto held = std::exchange(m_held, {});
    for (const auto &send : held)
        send();
}

void useAsStorage(const HttpTestServer &server, const QString &path) {
    Endpoints::set(Endpoint::StorageFirst, server.baseUrl() + path);
    Endpoints::set(Endpoint::StorageSecond, server.baseUrl() + path);
}

// The listener closes when gone is destroyed on return, so connections to that port are refused
// unless something else takes it; the result is empty when no port could be had.
QString refusedBaseUrl() {
    HttpTestServer gone;
    return gone.start() ? gone.baseUrl() : QString();
}
