/*
 * Drives Http::get and Http::post against a local HttpTestServer and awaits each task through
 * waitTask. Any status the server answers, 404 included, comes back as a response holding its
 * status and body. A dropped connection or a port with no server behind it instead throws
 * NetworkError out of the awaited task. The server records each request it receives, so the tests
 * can check the target, headers and body that went out.
 */
#include "http_test_server.h"
#include "util/http.h"

#include "wait_task.h"
#include <QtTest>

class TestHttp : public QObject {
    Q_OBJECT
private slots:
    void statusesAreAnswers() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.route("GET", "/ok", HttpTestServer::ok("hello"));
        server.route("GET", "/missing", HttpTestServer::status(404, "nope"));
        auto ok = waitTask(Http::get(QUrl(server.baseUrl() + "/ok?x=1"), {{"User-Agent", "t"}}));
        QCOMPARE(ok.status, 200);
        QCOMPARE(ok.body, QByteArray("hello"));
        auto missing = waitTask(Http::get(QUrl(server.baseUrl() + "/missing")));
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.body, QByteArray("nope"));
        // Requests are recorded in arrival order, so first() is the /ok call; the header is looked
        // up by its lower-case name although it was sent as User-Agent.
        QCOMPARE(server.requests().first().target, QByteArray("/ok?x=1"));
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("t"));
    }

    void postSendsBody() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.route("POST", "/echo", HttpTestServer::ok("done"));
        auto r = waitTask(Http::post(QUrl(server.baseUrl() + "/echo"), "{\"a\":1}",
                                           {{"Content-Type", "application/json"}}));
        QCOMPARE(r.status, 200);
        QCOMPARE(server.requests().first().body, QByteArray("{\"a\":1}"));
    }

    void transportFailuresThrow() {
        HttpTestServer server;
        QVERIFY(server.start());
        HttpTestServer::Response drop;
        drop.dropConnection = true;
        server.route("GET", "/drop", drop);
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitTask(Http::get(QUrl(server.baseUrl() + "/drop"))));
        const quint16 closedPort = server.port();
        // Destroying the server frees its port, so the next request meets a closed port; a new
        // server is built in the same storage so the destructor at scope end runs on a live
        // object.
        server.~HttpTestServer();
        new (&server) HttpTestServer;
        QVERIFY_THROWS_EXCEPTION(NetworkError,
                                 waitTask(Http::get(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)))));
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
