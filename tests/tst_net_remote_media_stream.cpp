#include "core/audio/growing_file_device.h"
#include "core/base/app_paths.h"
#include "core/net/remote_media_stream.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/test_files.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <sys/resource.h>

namespace {
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A read of the device on a thread of its own, as the media engine reads.
class EngineRead {
public:
    explicit EngineRead(GrowingFileDevice &device)
        : m_thread(QThread::create([this, &device] {
              m_got = device.read(64);
              m_done = true;
          })) {
        m_thread->start();
    }
    ~EngineRead() { m_thread->wait(); }
    bool done() const { return m_done; }
    QByteArray got() {
        m_thread->wait();
        return m_got;
    }

private:
    std::unique_ptr<QThread> m_thread;
    QByteArray m_got;
    std::atomic<bool> m_done = false;
};

QStringList streamFiles() { return QDir(AppPaths::cache() + QStringLiteral("/streams")).entryList(QDir::Files); }
} // namespace

class TestRemoteMediaStream : public QObject {
    Q_OBJECT
private slots:
    void engineReadsWaitForTheDownload();
    void aNeverEndingAnswerStopsAtTheCap();
    void failuresKeepNoFile_data();
    void failuresKeepNoFile();
};

// The engine's reads past the download wait for it on their own thread, and
// end when the download ends or the device is interrupted; on the UI thread
// a read never waits.
void TestRemoteMediaStream::engineReadsWaitForTheDownload() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.part"));
    QVERIFY(writeFile(path, "abcdef"));
    GrowingFileDevice device(path);
    QVERIFY(device.open(QIODevice::ReadOnly));
    device.setArrived(3);
    QCOMPARE(device.size(), 3);
    QCOMPARE(device.read(64), QByteArray("abc"));
    QCOMPARE(device.read(64), QByteArray());
    QVERIFY(!device.atEnd());

    QSignalSpy waiting(&device, &GrowingFileDevice::waitingChanged);
    {
        EngineRead read(device);
        QTRY_VERIFY(device.waiting());
        QVERIFY(!read.done());
        device.setArrived(6);
        QCOMPARE(read.got(), QByteArray("def"));
    }
    QCOMPARE(waiting.size(), 2);
    {
        EngineRead read(device);
        QTRY_VERIFY(device.waiting());
        device.finish();
        QCOMPARE(read.got(), QByteArray());
        QVERIFY(device.atEnd());
    }

    GrowingFileDevice other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    {
        EngineRead read(other);
        QTRY_VERIFY(other.waiting());
        other.interrupt();
        QCOMPARE(read.got(), QByteArray());
    }
    other.setArrived(6);
    QCOMPARE(other.read(64), QByteArray());
}

// An answer that never ends is written to the cache folder as it comes, up to
// the cap that fits a 40-minute recording, and then cut off: memory stays
// flat, the stream ends there, and its file goes with it. A file that a
// killed run left behind goes with the first stream.
void TestRemoteMediaStream::aNeverEndingAnswerStopsAtTheCap() {
    AppFixture fx;
    const QString leftover = AppPaths::cache() + QStringLiteral("/streams/AbCdEf.part");
    QVERIFY(writeFile(leftover, "killed run"));
    HttpTestServer server;
    QVERIFY(server.start());
    HttpTestServer::Response endless = HttpTestServer::ok(mp3Clip(), "audio/mpeg");
    endless.streamedBytes = 1024LL * 1024 * 1024;
    server.route("GET", "/Listening/Listening.Test.1.mp3", endless);

    const long before = peakRssKb();
    auto stream = std::make_unique<RemoteMediaStream>(QUrl(server.baseUrl() + "/Listening/Listening.Test.1.mp3"));
    QSignalSpy openable(stream.get(), &RemoteMediaStream::openable);
    QSignalSpy complete(stream.get(), &RemoteMediaStream::complete);
    stream->start();
    QVERIFY(!QFile::exists(leftover));
    QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 1, 60000);
    QCOMPARE(openable.size(), 1);
    QVERIFY(stream->device()->finished());
    const qint64 kept = QFileInfo(stream->path()).size();
    QVERIFY2(kept > kMaxStreamBytes - 1024 * 1024 && kept <= kMaxStreamBytes, qPrintable(QString::number(kept)));
    QCOMPARE(stream->device()->arrived(), kept);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed pieces back for a while: its peak says nothing here.
    const long growthKb = peakRssKb() - before;
    QVERIFY2(growthKb < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(growthKb)));
#else
    Q_UNUSED(before);
#endif
    QVERIFY2(server.streamedBytesSent() < 2 * kMaxStreamBytes, qPrintable(QString::number(server.streamedBytesSent())));

    const QString path = stream->path();
    stream.reset();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(streamFiles(), QStringList());
}

// Nothing playable: the stream fails with the reason and keeps no file.
void TestRemoteMediaStream::failuresKeepNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("404") << "404" << "The server answered with status 404";
    QTest::newRow("empty 200") << "empty" << "The server sent no data";
    QTest::newRow("no server") << "refused" << "Connection refused";
}

void TestRemoteMediaStream::failuresKeepNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    AppFixture fx;
    HttpTestServer server;
    QVERIFY(server.start());
    server.route("GET", "/empty.mp3", HttpTestServer::ok(QByteArray(), "audio/mpeg"));
    QString url = server.baseUrl() + "/" + kind + ".mp3";
    if (kind == "refused")
        url = refusedBaseUrl() + "/a.mp3";
    RemoteMediaStream stream{QUrl(url)};
    QSignalSpy failed(&stream, &RemoteMediaStream::failed);
    QSignalSpy openable(&stream, &RemoteMediaStream::openable);
    stream.start();
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY2(failed.first().first().toString().contains(message), qPrintable(failed.first().first().toString()));
    QCOMPARE(openable.size(), 0);
    QCOMPARE(streamFiles(), QStringList());
}

QUILLET_TEST_MAIN(TestRemoteMediaStream)
#include "tst_net_remote_media_stream.moc"
