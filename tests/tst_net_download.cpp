#include "core/audio/region_service.h"
#include "core/net/download.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/test_files.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Answers every request with a 200 header that promises more body than it sends.
class TruncatingServer : public QObject {
public:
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
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/clip.mp3").arg(server.serverPort()); }
    QTcpServer server;
};
} // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void storesExactBytesOn200();
    void failuresStoreNothing_data();
    void failuresStoreNothing();
    void regionUrlsReachTheLoopbackServer();
};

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

void TestDownload::failuresStoreNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("existing");
    for (const char *kind : {"404", "500", "dropped", "truncated"}) {
        QTest::addRow("%s, no file", kind) << QString(kind) << false;
        QTest::addRow("%s, existing file", kind) << QString(kind) << true;
    }
}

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

void TestDownload::regionUrlsReachTheLoopbackServer() {
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    server.route("GET", "/Quillet/Sentences/Good%20morning.mp3", HttpTestServer::ok("S", "audio/mpeg"));
    server.route("GET", "/Quillet/Vocabulary/abandon.mp3", HttpTestServer::ok("V", "audio/mpeg"));
    Endpoints::set(Endpoint::StorageFirst, server.baseUrl() + "/Ir/Quillet");
    Endpoints::set(Endpoint::StorageSecond, server.baseUrl() + "/Quillet");
    RegionService::setPlatform({[] { return QStringLiteral("Europe/London"); },
                                [] { return std::optional<QString>("GB"); }, [] { return QStringLiteral("en_GB"); }});
    waitTask(RegionService::initialize());

    QVERIFY(waitTask(downloadFile(RegionService::sentenceAudioUrl("Good morning"), fx.documents() + "/a.mp3")));
    QVERIFY(waitTask(downloadFile(RegionService::vocabAudioUrl("abandon"), fx.documents() + "/b.mp3")));
    QCOMPARE(readFile(fx.documents() + "/a.mp3"), QByteArray("S"));
    QCOMPARE(readFile(fx.documents() + "/b.mp3"), QByteArray("V"));
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_net_download.moc"
