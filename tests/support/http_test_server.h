#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A loopback HTTP/1.1 server for tests: answers with fixtures and records
// every request it receives.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;   // path and query as sent
        QByteArray path;     // without the query
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QList<QPair<QByteArray, QByteArray>> rawHeaders; // as sent, in order
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool dropConnection = false; // close without answering
        int delayMs = 0;
        bool held = false; // kept back until releaseHeld()
        // A body of this many bytes (`body` first, then zeros) sent in chunks
        // as the client takes them, never held whole; `body` alone when 0.
        qint64 streamedBytes = 0;
    };
    using Handler = std::function<Response(const Request &)>;

    explicit HttpTestServer(QObject *parent = nullptr);
    ~HttpTestServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool start();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // A fixed answer for one method and path (query ignored).
    void route(const QByteArray &method, const QByteArray &path, Response response);
    // A handler for every request no route matched.
    void setFallback(Handler handler);
    // Answers queued for one path, used in order before its route.
    void enqueue(const QByteArray &method, const QByteArray &path, Response response);

    // Sends every held answer now.
    void releaseHeld();
    int heldCount() const { return int(m_held.size()); }

    QList<Request> requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }
    int requestCount(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }
    // Body bytes of streamed answers written to clients so far.
    qint64 streamedBytesSent() const { return m_streamedSent; }

    static Response ok(const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
    static Response status(int code, const QByteArray &body = {});

private:
    void onNewConnection();
    void handle(class QTcpSocket *socket);
    void stream(QPointer<QTcpSocket> socket, const QByteArray &head, qint64 total);
    Response answerFor(const Request &r);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QHash<QByteArray, QList<Response>> m_queued;
    Handler m_fallback;
    QList<Request> m_requests;
    QList<std::function<void()>> m_held;
    qint64 m_streamedSent = 0;
};

// Both storage servers' addresses point at path on server.
void useAsStorage(const HttpTestServer &server, const QString &path = QStringLiteral("/media"));

// Base URLs where no server is reached, as a computer without a connection
// meets them: a refused connection (a loopback port nobody listens on), a
// name that never resolves (.invalid is reserved for that), and no route (a
// multicast address, which a TCP connection never reaches).
QString refusedBaseUrl();
inline const QString kUnknownHostBaseUrl = QStringLiteral("http://quillet-test.invalid");
inline const QString kNoRouteBaseUrl = QStringLiteral("http://224.0.0.1");
