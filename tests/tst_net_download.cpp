/*
 * Tests the clip downloader, downloadFile and fetchClip, against local servers. A fetched answer
 * is stored at the target path only when it fully arrives with status 200, looks like an MP3
 * through looksLikeMp3, and stays under kMaxClipBytes. HttpTestServer serves routed answers.
 * TruncatingServer sends a body shorter than promised, and FloodingServer, on a thread of its own,
 * sends far more than any clip. Every failure must leave an earlier file byte-for-byte intact and
 * no stray files, and oversize answers are checked for peak memory and for how much the server got
 * to send. Other tests check that RegionService addresses built from Endpoints bases reach the
 * server with a word kept as one escaped path segment.
 */
#include "core/audio/region_service.h"
#include "core/net/download.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QDir>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Answers every request with a 200 header that promises more body than it sends.
class TruncatingServer : public QObject {
public:
    // Each accepted socket waits for request data and discards it. It then sends a header
    // promising 100000 body bytes, writes only 1000 and closes, so the client sees the connection
    // end 99000 bytes short.
    TruncatingServer() {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: 100000\r\n\r\n");
                    s->write(QByteArray(1000, 'a'));
                    s->flush();
                    s->disconnectFromHost();
                });
                // Each socket deletes itself once disconnected; the server object keeps no list of
                // them.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free port, which url() reads back through serverPort().
        server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/clip.mp3").arg(server.serverPort()); }
    QTcpServer server;
};

// Answers one request with a 200 of 300 MB (no length announced) from a
// thread of its own, as fast as the client takes it, and counts what it got
// to send before the client stopped reading and closed.
class FloodingServer {
public:
    // finish joins the serving thread, so serve never runs after the members it uses are
    // destroyed.
    ~FloodingServer() { finish(); }
    // Creates a loopback listener with a backlog of 1, learns the port the system chose through
    // getsockname, and only then starts the thread. If any step fails it returns false with no
    // thread started; finish still closes a socket that was opened.
    bool start() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
            || ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
            return false;
        m_port = ntohs(addr.sin_port);
        // The thread captures this, so the object must outlive it; finish and the destructor
        // ensure that by joining.
        m_thread = std::thread([this] { serve(); });
        return true;
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/v1/audio/speech").arg(m_port); }
    // Waits for the answer to end; the body bytes sent.
    qint64 finish() {
        // Wakes an accept that no client came for.
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR);
        // The join comes after the listener shutdown so a thread still blocked in accept wakes up,
        // and before the return so m_sent is final.
        if (m_thread.joinable())
            m_thread.join();
        // std::exchange leaves -1 behind, so the destructor's second finish neither shuts down nor
        // closes the descriptor again.
        if (m_listener >= 0)
            ::close(std::exchange(m_listener, -1));
        return m_sent;
    }

private:
    // Serves exactly one client. It reads until the headers are followed by the exact JSON body
    // the speech test sends, or until recv reports close or error, then streams its answer.
    void serve() {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray request;
        char buf[4096];
        while (!request.contains("\r\n\r\n{\"input\":\"Hello\"}")) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, n);
        }
        // There is no Content-Length and the connection closes afterwards, so the client can only
        // find the body's end by reading until close.
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nConnection: close\r\n\r\n";
        ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        // The first block is built by mp3Clip, so the answer begins like a clip and passes the
        // header check. Every later block is plain zeros.
        QByteArray block = mp3Clip(QByteArray(64 * 1024 - 4, '\0'));
        // Stops at 300 MiB or at the first failed send, which happens once the client closes.
        // m_sent counts bytes the kernel accepted, including bytes still in socket buffers, so it
        // bounds how far the client let the transfer run.
        while (m_sent < 300LL * 1024 * 1024) {
            const ssize_t n = ::send(client, block.constData(), size_t(block.size()), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            m_sent += n;
            block = QByteArray(64 * 1024, '\0');
        }
        ::close(client);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // Atomic because the serving thread writes it and finish reads it from the test thread.
    std::atomic<qint64> m_sent{0};
};
} // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void storesExactBytesOn200();
    void failuresStoreNothing_data();
    void failuresStoreNothing();
    void regionUrlsReachTheLoopbackServer();
    void answersThatAreNoClipStoreNothing_data();
    void answersThatAreNoClipStoreNothing();
    void aHugeAnswerIsCutOffNotHeld();
    void aHugeSpeechAnswerIsNotReadAhead();
    void clipHeaders_data();
    void clipHeaders();
    void wordsAreOnePathSegment_data();
    void wordsAreOnePathSegment();
};

// The body is a real MP3 with a NUL and a blank-line sequence appended, so the stored file must
// match byte for byte, binary and header-like bytes included. The old file at the path is
// replaced, and only S1.mp3 remains afterwards.
void TestDownload::storesExactBytesOn200() {
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    QByteArray body = testData(QStringLiteral("tone_3s.mp3"));
    QVERIFY(body.size() > 1000);
    body.append('\0').append("\r\n\r\n");
    server.route("GET", "/Sentences/S1.mp3", HttpTestServer::ok(body, "audio/mpeg"));

    const QString path = fx.documents() + "/S1.mp3";
    QVERIFY(writeFile(path, "old audio"));
    QVERIFY(waitTask(downloadFile(QUrl(server.baseUrl() + "/Sentences/S1.mp3"), path)));
    QCOMPARE(readFile(path), body);
    QCOMPARE(QDir(fx.documents()).entryList(QDir::Files), QStringList{"S1.mp3"}); // no temporary left
    QCOMPARE(server.requestCount("/Sentences/S1.mp3"), 1);
}

// Four failure kinds, each with and without an earlier file, make eight rows.
void TestDownload::failuresStoreNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("existing");
    for (const char *kind : {"404", "500", "dropped", "truncated"}) {
        QTest::addRow("%s, no file", kind) << QString(kind) << false;
        QTest::addRow("%s, existing file", kind) << QString(kind) << true;
    }
}

// HTTP error statuses (kinds starting with a digit) make downloadFile return false. A dropped or
// truncated connection throws NetworkError instead. Either way the earlier file must survive
// unchanged and nothing else may be left in the folder.
void TestDownload::failuresStoreNothing() {
    QFETCH(QString, kind);
    QFETCH(bool, existing);
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    TruncatingServer truncating;
    HttpTestServer::Response dropped;
    dropped.dropConnection = true;
    server.route("GET", "/404.mp3", HttpTestServer::status(404, "missing"));
    server.route("GET", "/500.mp3", HttpTestServer::status(500, "oops"));
    server.route("GET", "/dropped.mp3", dropped);

    const QString path = fx.documents() + "/clip.mp3";
    if (existing)
        QVERIFY(writeFile(path, "earlier download"));
    // "truncated" goes to TruncatingServer; the other kinds map to "/<kind>.mp3" on the routed
    // server.
    const QUrl url = kind == "truncated" ? QUrl(truncating.url()) : QUrl(server.baseUrl() + "/" + kind + ".mp3");
    if (kind.front().isDigit()) {
        QCOMPARE(waitTask(downloadFile(url, path)), false);
    } else {
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitTask(downloadFile(url, path)));
    }
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(readFile(path), QByteArray("earlier download"));
    QCOMPARE(QDir(fx.documents()).entryList(QDir::Files).size(), existing ? 1 : 0);
    // No retry of our own; Qt's HTTP stack sends once more when a connection
    // closes before any answer (a stale keep-alive guard).
    if (kind.front().isDigit())
        QCOMPARE(server.requestCount(), 1);
    else if (kind == "dropped")
        QVERIFY(server.requestCount() <= 2);
}

// Two storage bases are set, but routes exist only under the StorageSecond base. With a platform
// reporting a London time zone, country GB and locale en_GB, both downloads can succeed only if
// RegionService picks that base.
void TestDownload::regionUrlsReachTheLoopbackServer() {
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    // The route is the escaped form, so the space in "Good morning" must reach the server as %20.
    server.route("GET", "/Quillet/Sentences/Good%20morning.mp3", HttpTestServer::ok(mp3Clip("S"), "audio/mpeg"));
    server.route("GET", "/Quillet/Vocabulary/abandon.mp3", HttpTestServer::ok(mp3Clip("V"), "audio/mpeg"));
    Endpoints::set(Endpoint::StorageFirst, server.baseUrl() + "/Ir/Quillet");
    Endpoints::set(Endpoint::StorageSecond, server.baseUrl() + "/Quillet");
    RegionService::setPlatform({[] { return QStringLiteral("Europe/London"); },
                                [] { return std::optional<QString>("GB"); }, [] { return QStringLiteral("en_GB"); }});
    // initialize runs after setPlatform, so the region is decided from the platform values just
    // given.
    waitTask(RegionService::initialize());

    QVERIFY(waitTask(downloadFile(RegionService::sentenceAudioUrl("Good morning"), fx.documents() + "/a.mp3")));
    QVERIFY(waitTask(downloadFile(RegionService::vocabAudioUrl("abandon"), fx.documents() + "/b.mp3")));
    QCOMPARE(readFile(fx.documents() + "/a.mp3"), mp3Clip("S"));
    QCOMPARE(readFile(fx.documents() + "/b.mp3"), mp3Clip("V"));
}

namespace {
// Fixed seed 11 makes every run send the same pseudo-random body.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator rng(11);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    bytes[0] = 'R'; // whatever the seed gives, no frame header
    return bytes;
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. It never falls, so a
// difference between two readings shows how far the peak rose in between.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

// A 200 answer that is not an MP3 clip (a captive portal's page, a proxy's
// error page, random bytes) is never kept: a clip stored once is played for
// good and never fetched again.
void TestDownload::answersThatAreNoClipStoreNothing_data() {
    // Six bodies, each with and without an earlier file. Rows cover an HTML page both under its
    // own type and under audio/mpeg, and a real clip labelled text/html, so both the content type
    // and the bytes are checked. An empty body and a clip whose payload alone is kMaxClipBytes are
    // refused as well.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("existing");
    const QByteArray page = "<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>";
    for (bool existing : {false, true}) {
        const char *e = existing ? ", existing file" : "";
        QTest::addRow("HTML page%s", e) << page << QByteArray("text/html; charset=utf-8") << existing;
        QTest::addRow("HTML page sent as audio%s", e) << page << QByteArray("audio/mpeg") << existing;
        QTest::addRow("random bytes%s", e) << randomBytes(50000) << QByteArray("application/octet-stream") << existing;
        QTest::addRow("a clip sent as a web page%s", e) << mp3Clip("x") << QByteArray("text/html") << existing;
        QTest::addRow("empty%s", e) << QByteArray() << QByteArray("audio/mpeg") << existing;
        QTest::addRow("larger than a clip%s", e) << mp3Clip(QByteArray(kMaxClipBytes, 'a')) << QByteArray("audio/mpeg")
                                                 << existing;
    }
}

// Every row must return false, leave the earlier file untouched, and log exactly one "Not stored:"
// line naming the address.
void TestDownload::answersThatAreNoClipStoreNothing() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    QFETCH(bool, existing);
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    server.route("GET", "/clip.mp3", HttpTestServer::ok(body, type));
    const QString path = fx.documents() + "/clip.mp3";
    if (existing)
        QVERIFY(writeFile(path, "earlier download"));
    LogCapture log;
    QCOMPARE(waitTask(downloadFile(QUrl(server.baseUrl() + "/clip.mp3"), path)), false);
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(readFile(path), QByteArray("earlier download"));
    QCOMPARE(QDir(fx.documents()).entryList(QDir::Files).size(), existing ? 1 : 0);
    QCOMPARE(log.lines().filter("Not stored: " + server.baseUrl() + "/clip.mp3").size(), 1);
}

// 300 MB sent in chunks (no length announced): the transfer stops at the
// clip limit, nothing is stored and the answer is never held in memory.
void TestDownload::aHugeAnswerIsCutOffNotHeld() {
    // streamedBytes makes the server follow the clip start with 300 MiB sent in chunks with no
    // length. The same answer is routed for both the GET download and the POST speech request.
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Response huge = HttpTestServer::ok(mp3Clip(), "audio/mpeg");
    huge.streamedBytes = 300LL * 1024 * 1024;
    server.route("GET", "/clip.mp3", huge);
    server.route("POST", "/v1/audio/speech", huge);
    const long before = peakRssKb();
    const QString path = fx.documents() + "/clip.mp3";
    LogCapture log;
    QCOMPARE(waitTask(downloadFile(QUrl(server.baseUrl() + "/clip.mp3"), path)), false);
    // A download is read as it arrives: a few read buffers, not the answer.
    const long downloadGrowthKb = peakRssKb() - before;
    // A growth below 64 MiB against a 300 MiB answer shows the body is read as it arrives rather
    // than collected whole.
    QVERIFY2(downloadGrowthKb < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(downloadGrowthKb)));
    // fetchClip posts the JSON body "{}" with no extra headers. The status still comes back as
    // 200, but stored must be false.
    const ClipAnswer speech =
        waitTask(fetchClip(ClipRequest{QUrl(server.baseUrl() + "/v1/audio/speech"), QByteArray("{}"), {}}, path));
    QCOMPARE(speech.status, 200);
    QVERIFY(!speech.stored);
    QVERIFY(QDir(fx.documents()).entryList(QDir::Files).isEmpty());
    // One "which is no clip" line per transfer: the download and the speech request.
    QCOMPARE(log.lines().filter("which is no clip").size(), 2);
    // Both ended before the server had sent its answers.
    QVERIFY2(server.streamedBytesSent() < 2 * 300LL * 1024 * 1024, qPrintable(QString::number(server.streamedBytesSent())));
}

// The same from a server on a thread of its own, as fast as loopback goes,
// while the app's thread is busy: the answer to a speech request (a POST) is
// read no further ahead than a download's, so the server gets to send little
// more than the clip limit before the transfer stops.
void TestDownload::aHugeSpeechAnswerIsNotReadAhead() {
    // The timer fires every 5 ms and sleeps 100 ms each time, so the app's event loop is mostly
    // blocked. Any reading ahead outside the loop would let the flood pile up in memory.
    AppFixture fx;
    FloodingServer server;
    QVERIFY(server.start());
    QTimer busy;
    connect(&busy, &QTimer::timeout, [] { QThread::msleep(100); });
    busy.start(5);
    const QString path = fx.documents() + "/speech.mp3";
    // The body must be exactly this JSON, because FloodingServer stops reading the request only
    // once it sees it.
    const ClipRequest request{QUrl(server.url()), QByteArray("{\"input\":\"Hello\"}"),
                              {{"Content-Type", "application/json"}}};
    LogCapture log;
    const ClipAnswer speech = waitTask(fetchClip(request, path));
    busy.stop();
    QCOMPARE(speech.status, 200);
    QVERIFY(!speech.stored);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(log.lines().filter("which is no clip").size(), 1);
    // Called after the fetch. The client has closed by then, so the send loop fails, the thread
    // ends and the count is final.
    const qint64 sent = server.finish();
    QVERIFY2(sent < 64LL * 1024 * 1024, qPrintable(QStringLiteral("the server sent %1 bytes").arg(sent)));
}

void TestDownload::clipHeaders_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("clip");
    // Each row pairs the first bytes of a body with whether looksLikeMp3 should accept them; the
    // row names tell what each stands for.
    QTest::newRow("ID3 tag") << QByteArray("ID3\x04\x00", 5) << true;
    QTest::newRow("MPEG-1 Layer III frame") << QByteArray("\xFF\xFB\x90\x64", 4) << true;
    QTest::newRow("MPEG-2 Layer III frame (the test tone)") << QByteArray("\xFF\xF3\x40\xC4", 4) << true;
    QTest::newRow("AAC frame") << QByteArray("\xFF\xF1\x50\x80", 4) << false;
    QTest::newRow("bad bitrate") << QByteArray("\xFF\xFB\xF0\x64", 4) << false;
    QTest::newRow("HTML") << QByteArray("<htm") << false;
    QTest::newRow("too short") << QByteArray("\xFF\xFB", 2) << false;
}

void TestDownload::clipHeaders() {
    QFETCH(QByteArray, head);
    QFETCH(bool, clip);
    QCOMPARE(looksLikeMp3(head), clip);
    // The real test tone file must pass on every row, so the check is not satisfied by rejecting
    // everything.
    QCOMPARE(looksLikeMp3(testData(QStringLiteral("tone_3s.mp3"))), true);
}

// A word's address holds the word as one path segment: "#" and "?" do not
// cut it short or add a query, and "%2e" is not decoded on the way.
void TestDownload::wordsAreOnePathSegment_data() {
    // Each expected target is the raw request path the server saw. "#", "?" and "=" are
    // percent-encoded, and "%" itself becomes %25, so "%2e" arrives as %252e instead of being
    // decoded. Non-ASCII text is sent as UTF-8 bytes in upper-case hex.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("hash") << "x#y" << QByteArray("/Quillet/Vocabulary/x%23y.mp3");
    QTest::newRow("query") << "x?y=1" << QByteArray("/Quillet/Vocabulary/x%3Fy%3D1.mp3");
    QTest::newRow("encoded dots") << "%2e%2e%2f" << QByteArray("/Quillet/Vocabulary/%252e%252e%252f.mp3");
    QTest::newRow("space and accent") << QString::fromUtf8("caf\xc3\xa9 au lait")
                                      << QByteArray("/Quillet/Vocabulary/caf%C3%A9%20au%20lait.mp3");
    QTest::newRow("plain") << "abandon" << QByteArray("/Quillet/Vocabulary/abandon.mp3");
}

void TestDownload::wordsAreOnePathSegment() {
    QFETCH(QString, word);
    QFETCH(QByteArray, path);
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    // The fallback answers every path with a clip, so the download succeeds even on an unexpected
    // address and the target comparison below shows the actual difference.
    server.setFallback([](const HttpTestServer::Request &) { return HttpTestServer::ok(mp3Clip(), "audio/mpeg"); });
    // Only the StorageSecond base is set, and every expected target starts with its path.
    Endpoints::set(Endpoint::StorageSecond, server.baseUrl() + "/Quillet");
    QVERIFY(waitTask(downloadFile(QUrl(RegionService::vocabAudioUrl(word)), fx.documents() + "/w.mp3")));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.requests().first().target, path);
}

QUILLET_GUILESS_TEST_MAIN(TestDownload)
#include "tst_net_download.moc"
