/*
 * Exercises the Http get and post calls against a local HttpTestServer; each test starts its own
 * server, registers routes by method and path, and awaits the returned task with waitTask. HTTP
 * error statuses come back as ordinary responses. Refused, unresolvable, unroutable, timed-out or
 * dropped connections throw NetworkError, and each case checks its unreachable flag. Further tests
 * cover redirects, the per-request body limit, and how HttpResponse::text picks a decoding from
 * the content-type header.
 */
#include "core/net/http.h"
#include "support/http_test_server.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

class TestHttp : public QObject {
    Q_OBJECT
private slots:
    // A 404 is not an exception: get resolves with the status and body just as a 200 does.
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
        // requests() holds what the server received, in order; first() is the /ok call, so its
        // target keeps the ?x=1 query, and the header sent as User-Agent is read back under
        // user-agent.
        QCOMPARE(server.requests().first().target, QByteArray("/ok?x=1"));
        QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("t"));
    }

    void postSendsBody() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.route("POST", "/echo", HttpTestServer::ok("done"));
        // The body is passed as raw bytes and must reach the server byte for byte; the route
        // answers ok whatever was sent.
        auto r = waitTask(Http::post(QUrl(server.baseUrl() + "/echo"), "{\"a\":1}",
                                           {{"Content-Type", "application/json"}}));
        QCOMPARE(r.status, 200);
        QCOMPARE(server.requests().first().body, QByteArray("{\"a\":1}"));
    }

    // No answer at all throws; what a computer without a connection meets
    // counts as unreachable, a server that took the connection and then
    // failed does not.
    void transportFailuresThrow_data() {
        QTest::addColumn<QString>("base"); // empty: the test's own server
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("unreachable");
        // The first three rows aim at addresses outside the test's server; the last two use the
        // local server, so base stays empty.
        QTest::newRow("connection refused") << refusedBaseUrl() << QByteArray("/x") << true;
        QTest::newRow("host not found") << kUnknownHostBaseUrl << QByteArray("/x") << true;
        QTest::newRow("no route") << kNoRouteBaseUrl << QByteArray("/x") << true;
        // The /slow route waits 3000 ms while the request allows 500 ms, so the timeout fires
        // first and counts as unreachable.
        QTest::newRow("no answer in time") << QString() << QByteArray("/slow") << true;
        // /drop accepts the request and closes without an answer; this is the only row where
        // unreachable must be false.
        QTest::newRow("server drops the connection") << QString() << QByteArray("/drop") << false;
    }
    void transportFailuresThrow() {
        QFETCH(QString, base);
        QFETCH(QByteArray, path);
        QFETCH(bool, unreachable);
        HttpTestServer server;
        QVERIFY(server.start());
        HttpTestServer::Response drop;
        drop.dropConnection = true;
        server.route("GET", "/drop", drop);
        HttpTestServer::Response slow = HttpTestServer::ok("late");
        slow.delayMs = 3000;
        server.route("GET", "/slow", slow);
        // An empty base picks the server started in this test; path is appended to whichever base
        // applies.
        const QUrl url((base.isEmpty() ? server.baseUrl() : base) + QString::fromLatin1(path));
        try {
            waitTask(Http::get(url, {}, std::chrono::milliseconds(500)));
            // Reached only if get resolves, which every row treats as a failure.
            QFAIL("no failure");
        } catch (const NetworkError &e) {
            // The error's message is printed when the flag does not match, so the log shows which
            // failure was met.
            QVERIFY2(e.unreachable() == unreachable, qPrintable(e.message()));
        }
    }

    void timeoutThrowsAndRedirectsAreFollowed() {
        HttpTestServer server;
        QVERIFY(server.start());
        HttpTestServer::Response slow = HttpTestServer::ok("late");
        slow.delayMs = 3000;
        server.route("GET", "/slow", slow);
        // 200 ms against a 3000 ms delay: the wait ends in NetworkError long before the server
        // answers.
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitTask(Http::get(QUrl(server.baseUrl() + "/slow"), {},
                                                                  std::chrono::milliseconds(200))));
        // A 302 with a relative Location is followed to /target, so the caller sees only the final
        // 200 and its body.
        HttpTestServer::Response moved = HttpTestServer::status(302);
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/target")));
        server.route("GET", "/moved", moved);
        server.route("GET", "/target", HttpTestServer::ok("here"));
        const auto r = waitTask(Http::get(QUrl(server.baseUrl() + "/moved")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("here"));
    }

    void bodyLimit() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.route("GET", "/ten", HttpTestServer::ok("0123456789"));
        server.route("GET", "/big", HttpTestServer::ok(QByteArray(8 * 1024 * 1024, 'x')));
        // The fourth argument is the body limit in bytes; the 30-second timeout is passed only to
        // reach that argument.
        auto get = [&](const char *path, qint64 limit) {
            return waitTask(Http::get(QUrl(server.baseUrl() + path), {}, std::chrono::seconds(30), limit));
        };
        // A 10-byte body with a limit of 10 fits: the limit is inclusive.
        const auto atLimit = get("/ten", 10);
        QVERIFY(!atLimit.tooLarge);
        QCOMPARE(atLimit.body, QByteArray("0123456789"));
        // With a limit of 9 the same body is one byte over: the response keeps status 200, but
        // tooLarge is set and the body is dropped, not cut to nine bytes.
        const auto over = get("/ten", 9);
        QVERIFY(over.tooLarge);
        QCOMPARE(over.status, 200);
        QVERIFY(over.body.isEmpty());
        // 8 MiB against 1024 bytes still throws nothing; it only sets tooLarge and leaves an empty
        // body.
        const auto big = get("/big", 1024);
        QVERIFY(big.tooLarge);
        QVERIFY(big.body.isEmpty());
        // A limit of -1 lifts the cap, so all 8,388,608 bytes arrive.
        QCOMPARE(get("/big", -1).body.size(), 8 * 1024 * 1024);
    }

    void bodyText_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text"); // "error" when decoding must fail
        // Without a charset parameter, the two UTF-8 bytes of é are read as two ISO-8859-1
        // characters.
        QTest::newRow("no charset is ISO-8859-1") << QByteArray("text/html") << QByteArray("caf\xc3\xa9") << "cafÃ©";
        QTest::newRow("latin1 alias") << QByteArray("text/html; charset=latin1") << QByteArray("caf\xe9") << "café";
        QTest::newRow("quoted, any case") << QByteArray("text/html; Charset=\"UTF-8\"") << QByteArray("caf\xc3\xa9")
                                          << "café";
        // Rows marked error expect FormatError: bytes invalid in the named charset, a byte above
        // 127 under us-ascii, or a charset name that is not known.
        QTest::newRow("invalid UTF-8") << QByteArray("text/html; charset=utf-8") << QByteArray("caf\xe9") << "error";
        QTest::newRow("ASCII with a high byte") << QByteArray("text/plain; charset=us-ascii") << QByteArray("caf\xe9")
                                                << "error";
        QTest::newRow("unknown charset") << QByteArray("text/html; charset=x-none") << QByteArray("cafe") << "error";
    }
    void bodyText() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        // text() needs no request; it works only on the body and the content-type header set here
        // by hand.
        HttpResponse res;
        res.body = body;
        res.headers.append(qMakePair(QByteArray("content-type"), contentType));
        if (text == "error")
            QVERIFY_THROWS_EXCEPTION(FormatError, res.text());
        else
            QCOMPARE(res.text(), text);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestHttp)
#include "tst_net_http.moc"
