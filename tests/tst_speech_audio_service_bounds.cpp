// The audio service under unkind clients, over raw loopback sockets: heads
// and bodies refused as they arrive, idle and half-sent connections closed,
// requests that trickle in cut at their deadline, idle and slow clients
// unable to lock anyone out (slow readers give way, young and kept-alive
// connections of other clients are spared), two body lengths refused,
// HTTP/1.0 closed after its answer, memory bounded
// under stalled readers, no file served through a folder swapped for a link,
// a stop that does not wait for the speech queue and leaves no festival
// behind; and the service's own request parsing under hostile input.
#include "audio_service/audio_server.h"
#include "support/gated_voice.h"
#include "support/log_capture.h"
#include "support/process_memory.h"
#include "support/raw_http.h"
#include "support/test_files.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

namespace {
QByteArray get(const QByteArray &target, const QByteArray &version = "HTTP/1.1", const QByteArray &extra = {}) {
    return "GET " + target + ' ' + version + "\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

QByteArray speech(const QString &input, const QString &voice, double speed) {
    return speechPost(QJsonDocument(QJsonObject{{"input", input}, {"voice", voice}, {"speed", speed}})
                          .toJson(QJsonDocument::Compact));
}

// A process's parent and state ('Z': ended, not yet reaped) from /proc.
struct ProcessEntry {
    qint64 pid = 0;
    QByteArray name;
    char state = 0;
    qint64 parent = 0;
};
std::optional<ProcessEntry> processEntry(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = f.readAll();
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
    if (open < 0 || close < open || rest.size() < 2)
        return std::nullopt;
    return ProcessEntry{pid, stat.mid(open + 1, close - open - 1), rest[0].at(0), rest[1].toLongLong()};
}
QList<qint64> childrenNamed(qint64 parent, const QByteArray &name) {
    QList<qint64> out;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const auto e = processEntry(entry.toLongLong());
        if (e && e->parent == parent && e->name == name)
            out << e->pid;
    }
    return out;
}
bool running(qint64 pid) {
    const auto e = processEntry(pid);
    return e && e->state != 'Z';
}

// The library's lines and the service's lines about connections shut to
// make room, each kind at most once in an interval of 10 s: no more than
// one for every 10 s a test took, and one more.
void verifyThrottled(const QStringList &lines, qint64 elapsedMs) {
    QHash<QString, int> seen;
    static const QRegularExpression shut("^(\\S+) connection shut to make room");
    for (const QString &line : lines) {
        if (line.startsWith("libmicrohttpd: ") && !line.contains(" more like "))
            ++seen[line];
        else if (const auto m = shut.match(line); m.hasMatch())
            ++seen[m.captured(1) + " shut"];
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() <= elapsedMs / 10000 + 1, qPrintable(QStringLiteral("%1 times: %2").arg(it.value()).arg(it.key())));
}
} // namespace

class TstSpeechAudioServiceBounds : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString folder;
    QByteArray clip;
    std::unique_ptr<AudioServer> server;
    quint16 port = 0;

    void serve(AudioServer::Limits limits = {}, VoiceFactory voices = &Voices::make) {
        server = std::make_unique<AudioServer>(folder, std::move(voices));
        server->setLimits(limits);
        port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
    }

private slots:
    void initTestCase() {
        folder = dir.path() + "/recordings";
        clip = QByteArray(6600, 'c');
        QVERIFY(writeFile(folder + "/Vocabulary/word.mp3", clip));
    }
    void cleanup() { server.reset(); }

    // The head never ends and the body never comes: the answer does.
    void oversizedRequestsAreRefusedAsTheyArrive_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QList<int>>("statuses");
        const QByteArray speech = "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("header line over 16 KiB")
            << "GET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + QByteArray(17 * 1024, 'x')
            << QList<int>{431, 400};
        QTest::newRow("many headers over 16 KiB")
            << "GET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\n" + QByteArray("X-Many: 0123456789abcdef\r\n").repeated(700)
            << QList<int>{431, 400};
        QTest::newRow("a 100 MB body announced")
            << speech + "Content-Type: application/json\r\nContent-Length: 100000000\r\n\r\n{\"input\":\""
            << QList<int>{413};
        QTest::newRow("a chunked body past the limit")
            << speech + "Transfer-Encoding: chunked\r\n\r\n" + "10000\r\n" + QByteArray(0x10000, 'a')
            << QList<int>{413, 0}; // libmicrohttpd cannot answer half-way through a body: it closes
    }
    void oversizedRequestsAreRefusedAsTheyArrive() {
        QFETCH(QByteArray, request);
        QFETCH(QList<int>, statuses);
        serve();
        RawClient c(port);
        c.send(request);
        const RawClient::Read r = c.read(10000);
        QVERIFY2(statuses.contains(r.status()), r.bytes.left(200).constData());
        QVERIFY(r.closed);
        // An ordinary request with a few KiB of headers still passes.
        RawClient ordinary(port);
        QVERIFY(ordinary.send(get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1",
                                  "Cookie: " + QByteArray(6 * 1024, 'k') + "\r\nConnection: close\r\n")));
        QCOMPARE(ordinary.read(10000).status(), 200);
    }

    void idleConnectionsAreClosed_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a head") << QByteArray("GET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\nHost: 12");
        QTest::newRow("half a body")
            << QByteArray("POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"in");
        QTest::newRow("kept alive after an answer") << get("/Quillet/Vocabulary/word.mp3");
    }
    void idleConnectionsAreClosed() {
        QFETCH(QByteArray, sent);
        AudioServer::Limits limits;
        limits.idleTimeoutSeconds = 1; // 30 by default
        serve(limits);
        RawClient c(port);
        QVERIFY(c.send(sent));
        QElapsedTimer t;
        t.start();
        const RawClient::Read r = c.read(15000);
        QVERIFY(r.closed);
        QVERIFY2(t.elapsed() >= 500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(r.status(), sent.endsWith("\r\n\r\n") ? 200 : 0);
    }

    // A request that trickles in, a byte at a time and never idle for long,
    // is answered 408 and closed at its deadline (1 s here) from its first
    // byte, whether its head or its body is slow.
    void slowRequestsAreCutAtTheirDeadline_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("trickle");
        QTest::addColumn<QString>("logged"); // method and target, "-" for what was not read
        QTest::newRow("head") << QByteArray("G")
                              << "ET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\nX-Slow: " + QByteArray(100, 'x')
                              << "- -";
        QTest::newRow("body") << QByteArray("POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                            "Content-Type: application/json\r\nContent-Length: 200\r\n\r\n")
                              << QByteArray("{\"input\":\"") + QByteArray(150, 'a') << "POST /v1/audio/speech";
    }
    void slowRequestsAreCutAtTheirDeadline() {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, trickle);
        QFETCH(QString, logged);
        LogCapture log;
        AudioServer::Limits limits;
        limits.requestSeconds = 1;
        serve(limits);
        RawClient c(port);
        QElapsedTimer t;
        t.start();
        QVERIFY(c.send(start));
        RawClient::Read r;
        for (qsizetype i = 0; i < trickle.size() && !r.closed && c.send(trickle.mid(i, 1)); ++i) {
            const RawClient::Read more = c.read(200);
            r.bytes += more.bytes;
            r.closed = more.closed;
        }
        const qint64 cut = t.elapsed();
        r.bytes += c.read(2000).bytes;
        QCOMPARE(r.status(), 408);
        QVERIFY(r.bytes.contains("Connection: close"));
        QVERIFY2(cut >= 900 && cut < 5000, qPrintable(QString::number(cut)));
        // One log line like any request's: address, method, target, status,
        // bytes, time.
        const QRegularExpression line("^127\\.0\\.0\\.1 " + QRegularExpression::escape(logged)
                                      + " 408 \\d+ \\d+ms \\(not whole within 1 s\\)$");
        QTRY_VERIFY2(log.lines().indexOf(line) >= 0, qPrintable(log.lines().join('\n')));
        // The server still answers whoever asks in time.
        RawClient ordinary(port);
        QVERIFY(ordinary.send(get("/Quillet/Vocabulary/word.mp3")));
        QCOMPARE(ordinary.read(5000, RawClient::whole).body(), clip);
    }

    // A next request whose first byte came while the last one was being
    // answered: its deadline runs from then on, not from its next byte
    // (which may come just inside the idle time-out, over and over).
    void aPipelinedRequestsDeadlineRunsFromItsFirstByte() {
        QSemaphore gate;
        AudioServer::Limits limits;
        limits.requestSeconds = 1;
        serve(limits, [&gate](const QString &) { return std::make_unique<GatedVoice>(&gate); });
        auto letGo = qScopeGuard([&] { gate.release(10); });
        RawClient c(port);
        QVERIFY(c.send(speech("Hello.", "flite-rms", 1)));
        QTest::qWait(300); // whole, and waiting for the voice
        QVERIFY(c.send("G"));
        QTest::qWait(300);
        gate.release();
        QCOMPARE(c.read(5000, RawClient::whole).status(), 200);
        QElapsedTimer t;
        t.start();
        const RawClient::Read next = c.read(5000);
        QCOMPARE(next.status(), 408);
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    }

    // HTTP/1.0 without keep-alive, and 1.1 asking to close: answered whole,
    // then closed.
    void closingRequestsAreAnsweredAndClosed_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("HTTP/1.0") << get("/Quillet/Vocabulary/word.mp3", "HTTP/1.0");
        QTest::newRow("HTTP/1.0 HEAD") << QByteArray("HEAD /Quillet/Vocabulary/word.mp3 HTTP/1.0\r\n\r\n");
        QTest::newRow("HTTP/1.1 close") << get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1", "Connection: close\r\n");
    }
    void closingRequestsAreAnsweredAndClosed() {
        QFETCH(QByteArray, request);
        serve();
        RawClient c(port);
        QVERIFY(c.send(request));
        const RawClient::Read r = c.read(10000);
        QVERIFY(r.closed);
        QCOMPARE(r.status(), 200);
        QVERIFY(r.bytes.contains("Content-Length: 6600\r\n"));
        QCOMPARE(r.body(), request.startsWith("HEAD") ? QByteArray() : clip);
    }

    // More idle connections than the usual file limit allows: the service
    // (started with that limit) still serves a client that asks.
    void idleClientsDoNotLockOthersOut() {
        rlimit own = {};
        ::getrlimit(RLIMIT_NOFILE, &own);
        if (own.rlim_max < 1400)
            QSKIP("this process may not open 1,100 sockets");
        rlimit raised = own;
        raised.rlim_cur = own.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &raised);
        auto restore = qScopeGuard([&own] { ::setrlimit(RLIMIT_NOFILE, &own); });
        QProcess p;
        const QByteArray base = startAudioService(p, folder);
        QVERIFY(!base.isEmpty());
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 1100; ++i) {
            idle.push_back(std::make_unique<RawClient>(portOf(base)));
            QVERIFY(idle.back()->connected());
        }
        QTest::qWait(500);
        RawClient c(portOf(base));
        QVERIFY(c.send(get("/Quillet/Vocabulary/word.mp3")));
        const RawClient::Read r = c.read(10000, RawClient::whole);
        QCOMPARE(r.status(), 200);
        QCOMPARE(r.body(), clip);
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }

    // 400 clients send a speech request's head and then its body a byte a
    // second, reconnecting when shut out: a client asking for a word clip
    // meanwhile gets it every time, long before their deadline (30 s).
    void slowBodiesDoNotLockOthersOut() {
        QProcess p;
        const QByteArray base = startAudioService(p, folder);
        QVERIFY(!base.isEmpty());
        const QByteArray head = "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: 1000\r\n\r\n{";
        std::vector<std::unique_ptr<RawClient>> slow(400);
        auto trickle = [&](std::chrono::milliseconds apart) {
            for (auto &c : slow) {
                if (!c || !c->send(" ", 100)) {
                    c = std::make_unique<RawClient>(portOf(base));
                    c->send(head, 100);
                    std::this_thread::sleep_for(apart);
                }
            }
        };
        // One after another, each head read before the next comes: they
        // take every connection.
        trickle(std::chrono::milliseconds(2));
        QTest::qWait(500);
        QElapsedTimer t;
        t.start();
        for (int asked = 1; t.elapsed() < 6000; ++asked) {
            RawClient c(portOf(base));
            QVERIFY(c.send(get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1", "Connection: close\r\n")));
            const RawClient::Read r = c.read(3000, RawClient::whole);
            QVERIFY2(r.status() == 200 && r.body() == clip,
                     qPrintable(QStringLiteral("ask %1 at %2 ms: %3").arg(asked).arg(t.elapsed()).arg(r.bytes.left(60))));
            if (asked % 4 == 0)
                trickle(std::chrono::milliseconds(0));
            QTest::qWait(250);
        }
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }

    // 48 clients, each from an address of its own, read a 4 MB recording at
    // 2 KB/s and connect again as soon as they are shut, against a service
    // of 48 connections (a reader is judged over 1 s here): they hold every
    // connection, each within its address's share, and still a slow reader
    // gives way to another client, whose word clip is answered each time.
    // The cuts are logged once per address and interval, and so are the
    // library's lines about them.
    void slowReadersGiveWayWhenConnectionsRunShort() {
        QByteArray big(4 * 1000 * 1000, Qt::Uninitialized);
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(big.data()), big.size() / 4);
        QVERIFY(writeFile(folder + "/Listening/Slow.mp3", big));
        LogCapture log;
        QElapsedTimer t;
        t.start();
        AudioServer::Limits limits;
        limits.maxConnections = 48;
        limits.readerWindowMs = 1000;
        serve(limits);
        Crowd readers(port, {"127.0.1.1", 48, 48, get("/Quillet/Listening/Slow.mp3"), 200, std::chrono::milliseconds(100), 4096});
        QTRY_COMPARE_WITH_TIMEOUT(readers.answered(), 48, 15000);
        for (int asked = 1; asked <= 6; ++asked) {
            RawClient c(port, "127.0.0.3");
            QVERIFY(c.send(get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1", "Connection: close\r\n")));
            const RawClient::Read r = c.read(10000, RawClient::whole);
            QVERIFY2(r.status() == 200 && r.body() == clip, qPrintable(QStringLiteral("ask %1: %2").arg(asked).arg(r.bytes.left(60))));
        }
        QVERIFY(log.lines().indexOf(QRegularExpression("^127\\.0\\.1\\.\\d+ connection shut to make room \\(reading \\d+ bytes/s\\)$")) >= 0);
        verifyThrottled(log.lines(), t.elapsed());
    }

    // A client from one address reconnecting as fast as it can, each time
    // sending a speech request's head and then nothing, against a service of
    // 48 connections: a client from another address keeps its connection
    // between requests, and its request that takes a while to arrive is
    // answered, while the greedy one's connections are shut over and over.
    void youngAndKeptAliveConnectionsAreSpared() {
        LogCapture log;
        QElapsedTimer t;
        t.start();
        AudioServer::Limits limits;
        limits.maxConnections = 48;
        serve(limits);
        const QByteArray head = "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: 1000\r\n\r\n{";
        Crowd greedy(port, {"127.0.0.2", 80, 1, head});
        // Enough connections made to have shut every one at least once.
        auto churned = [&greedy](int from) { return greedy.connections() >= from + 2 * 48; };
        QTRY_VERIFY(churned(0));
        RawClient kept(port, "127.0.0.3");
        for (int asked = 1; asked <= 3; ++asked) {
            QVERIFY(kept.send(get("/Quillet/Vocabulary/word.mp3")));
            const RawClient::Read r = kept.read(5000, RawClient::whole);
            QVERIFY2(r.status() == 200 && r.body() == clip, qPrintable(QStringLiteral("kept alive, ask %1: %2").arg(asked).arg(r.bytes.left(60))));
            const int before = greedy.connections();
            QTRY_VERIFY(churned(before));
        }
        RawClient slow(port, "127.0.0.3");
        const QByteArray request = get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1", "Connection: close\r\n");
        QVERIFY(slow.send(request.left(20)));
        const int before = greedy.connections();
        QTRY_VERIFY(churned(before));
        QVERIFY(slow.send(request.mid(20)));
        const RawClient::Read r = slow.read(5000, RawClient::whole);
        QVERIFY2(r.status() == 200 && r.body() == clip, r.bytes.left(60).constData());
        verifyThrottled(log.lines(), t.elapsed());
    }

    // Two Content-Length headers that differ are refused, whichever is
    // first and however they are written; the same one twice is one.
    void conflictingContentLengthsAreRefused_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray json = R"({"input":"Hi."})";
        const QByteArray speech = "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        QTest::newRow("speech, the longer first")
            << speech + "Content-Length: 40\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json
            << 400;
        QTest::newRow("speech, the shorter first")
            << speech + "Content-Length: " + QByteArray::number(json.size()) + "\r\ncontent-length: 40\r\n\r\n" + json
            << 400;
        QTest::newRow("a recording, a third one apart")
            << QByteArray("GET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\nContent-Length: 0\r\nHost: 127.0.0.1\r\n"
                          "Content-Length: 0\r\nCONTENT-LENGTH: 5\r\n\r\nhello")
            << 400;
        QTest::newRow("the same twice")
            << get("/Quillet/Vocabulary/word.mp3", "HTTP/1.1", "Content-Length: 0\r\nContent-Length: 0\r\n") << 200;
    }
    void conflictingContentLengthsAreRefused() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        serve();
        RawClient c(port);
        QVERIFY(c.send(request));
        const RawClient::Read r = c.read(5000, RawClient::whole);
        QCOMPARE(r.status(), status);
        if (status == 400) // and nothing more is read from it
            QVERIFY(c.read(5000).closed);
        else
            QCOMPARE(r.body(), clip);
    }

    // 150 clients ask for a 10 MB file and read nothing: the service sends
    // from the file, so its memory stays small, and it still serves others.
    void stalledReadersDoNotTakeTheMemory() {
        QByteArray big(10 * 1000 * 1000, Qt::Uninitialized);
        QRandomGenerator gen(7);
        gen.fillRange(reinterpret_cast<quint32 *>(big.data()), big.size() / 4);
        QVERIFY(writeFile(folder + "/Listening/Listening.Test.1.mp3", big));
        QProcess p;
        const QByteArray base = startAudioService(p, folder);
        QVERIFY(!base.isEmpty());
        std::vector<std::unique_ptr<RawClient>> stalled;
        for (int i = 0; i < 150; ++i) {
            stalled.push_back(std::make_unique<RawClient>(portOf(base)));
            QVERIFY(stalled.back()->send(get("/Quillet/Listening/Listening.Test.1.mp3")));
        }
        double peak = 0;
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(100);
            peak = std::max(peak, residentMiB(QString::number(p.processId())));
        }
        QVERIFY2(peak > 0 && peak < 100, qPrintable(QString::number(peak)));
        RawClient c(portOf(base));
        QVERIFY(c.send(get("/Quillet/Vocabulary/word.mp3")));
        QCOMPARE(c.read(10000, RawClient::whole).body(), clip);
        // A stalled reader gets its whole file once it reads.
        QCOMPARE(stalled.front()->read(30000, RawClient::whole).body().size(), big.size());
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }

    // A stop with one long speech request speaking (festival, slowly) and
    // four waiting ends within 2 s; the waiting ones are told 503; festival
    // ends with the service and the folder of its turn goes. The piece being
    // spoken is letters read one by one at speed 0.25, which takes festival
    // seconds, well past the stop's grace.
    void aStopDoesNotWaitForTheSpeechQueue() {
        QTemporaryDir temp;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temp.path());
        p.setProcessEnvironment(env);
        const QByteArray base = startAudioService(p, folder);
        QVERIFY(!base.isEmpty());
        auto request = [](const QString &input) { return speech(input, "hts-slt", 0.25); };
        // festival started and idle first, so the stop comes while it speaks.
        RawClient warm(portOf(base));
        QVERIFY(warm.send(request("Hello.")));
        QCOMPARE(warm.read(60000, RawClient::whole).status(), 200);
        const QString sentence = QStringLiteral("The graph shows a steady rise in the number of households with access to the internet. ");
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < 5; ++i) {
            // From five addresses: one holds at most two places.
            clients.push_back(std::make_unique<RawClient>(portOf(base), QByteArray("127.0.0.") + QByteArray::number(2 + i)));
            const QString text = i == 0 ? (QString(40, u'W') + ' ').repeated(40) : sentence.repeated(20).left(1900);
            QVERIFY(clients.back()->send(request(text)));
            QTest::qWait(i == 0 ? 500 : 50); // the first one speaks
        }
        // festival is speaking once its turn has a folder.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(temp.path()).isEmpty(), 60000);
        const QList<qint64> festival = childrenNamed(p.processId(), "festival");
        QCOMPARE(festival.size(), 1);
        QTest::qWait(300);
        QElapsedTimer t;
        t.start();
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(10000));
        const qint64 stopped = t.elapsed();
        QVERIFY2(stopped < 2000, qPrintable(QString::number(stopped)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        for (size_t i = 1; i < clients.size(); ++i) {
            const RawClient::Read r = clients[i]->read(5000);
            QCOMPARE(r.status(), 503);
            QVERIFY(r.bytes.contains("Retry-After: 2"));
            QVERIFY(r.body().contains("stopping"));
        }
        // The one speaking is cut or finished: some answer or a close, no hang.
        const RawClient::Read first = clients[0]->read(5000);
        QVERIFY(first.closed || first.status() == 503 || first.status() == 200);
        // Ended before the service ended, not left to finish its piece.
        QVERIFY(!running(festival.front()));
        QVERIFY2(QDir(temp.path()).isEmpty(), qPrintable(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ')));
    }

    // 400 characters of letters read one by one at speed 1, which as one
    // piece ran festival out of memory (it died, and every later request
    // failed): answered. A festival that dies anyway is reaped at once and
    // started again for the next request.
    void festivalSpeaksDenseTextAndComesBackWhenItDies() {
        if (!Voices::names().contains(QStringLiteral("hts-slt")))
            QSKIP("festival or its HTS voice is not installed");
        QProcess p;
        const QByteArray base = startAudioService(p, folder);
        QVERIFY(!base.isEmpty());
        RawClient dense(portOf(base));
        QVERIFY(dense.send(speech((QString(40, u'W') + ' ').repeated(10), "hts-slt", 1)));
        QCOMPARE(dense.read(60000, RawClient::whole).status(), 200);
        const QList<qint64> festival = childrenNamed(p.processId(), "festival");
        QCOMPARE(festival.size(), 1);
        ::kill(pid_t(festival.front()), SIGKILL);
        QTRY_VERIFY(!running(festival.front()));
        RawClient next(portOf(base));
        QVERIFY(next.send(speech("Hello.", "hts-slt", 1)));
        QCOMPARE(next.read(60000, RawClient::whole).status(), 200);
        QVERIFY(!processEntry(festival.front())); // reaped: not even a zombie
        QCOMPARE(childrenNamed(p.processId(), "festival").size(), 1);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }

    // The recordings' folder swapped for a link to another folder, over and
    // over, while a client asks for a recording in it: never a file from
    // outside.
    void aFolderSwappedForALinkIsNeverFollowed() {
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.path() + "/clip.mp3", "SECRET"));
        QVERIFY(writeFile(folder + "/Swapped/clip.mp3", "INSIDE"));
        QVERIFY(QFile::link(outside.path(), folder + "/Elsewhere"));
        serve();
        const QByteArray a = QFile::encodeName(folder + "/Swapped"), b = QFile::encodeName(folder + "/Elsewhere");
        std::atomic<bool> swapping{true};
        std::thread swapper([&] {
            while (swapping)
                ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
        });
        int inside = 0, secret = 0;
        QElapsedTimer t;
        t.start();
        RawClient c(port);
        while (t.elapsed() < 3000 && c.send(get("/Quillet/Swapped/clip.mp3"))) {
            const RawClient::Read r = c.read(5000, RawClient::whole);
            inside += r.body() == "INSIDE";
            secret += r.body().contains("SECRET");
            QVERIFY(r.status() == 200 || r.status() == 404);
        }
        swapping = false;
        swapper.join();
        for (const QString &name : {folder + "/Swapped", folder + "/Elsewhere"})
            QFileInfo(name).isSymLink() ? QFile::remove(name) : QDir(name).removeRecursively();
        QCOMPARE(secret, 0);
        QVERIFY(inside > 0);
    }

    // Where a sandbox refuses openat2 (EPERM, as a seccomp filter does), a
    // recording is still opened beneath the folder part by part, and a link
    // among the parts is still refused.
    void recordingsOpenWhereOpenat2IsRefused() {
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.path() + "/clip.mp3", "SECRET"));
        QVERIFY(QFile::link(outside.path(), folder + "/Linked"));
        auto unlink = qScopeGuard([this] { QFile::remove(folder + "/Linked"); });
        int refusal = 0, served = -1, linked = -1;
        std::thread sandboxed([&] {
            // This thread alone is filtered, and the filter ends with it.
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            const sock_fprog program{sizeof filter / sizeof *filter, filter};
            if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                return;
            refusal = ::syscall(SYS_openat2, AT_FDCWD, ".", nullptr, 0) < 0 ? errno : 0;
            served = AudioServer::openRecording(folder, "/Quillet/Vocabulary/word.mp3");
            linked = AudioServer::openRecording(folder, "/Quillet/Linked/clip.mp3");
        });
        sandboxed.join();
        QCOMPARE(refusal, EPERM);
        QFile file;
        QVERIFY(served >= 0 && file.open(served, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.readAll(), clip);
        QCOMPARE(linked, -1);
    }

    // Thousands of random and hostile inputs through the service's own
    // request handling: paths, ranges, speech bodies, body lengths. Every
    // answer keeps its promise (a file inside the folder, a range inside the
    // file, a speech request within bounds, no request with two lengths) and
    // nothing crashes (run under AddressSanitizer by scripts/quillet
    // sanitize).
    void hostileInputsKeepTheParsersPromises() {
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.path() + "/secret.mp3", "SECRET"));
        QVERIFY(QFile::link(outside.path() + "/secret.mp3", folder + "/Vocabulary/link.mp3"));
        QVERIFY(QFile::link(outside.path(), folder + "/Outside"));
        const QString base = QFileInfo(folder).canonicalFilePath() + '/';
        QRandomGenerator gen(67);
        auto pick = [&gen](const QList<QByteArray> &pieces) { return pieces[gen.bounded(int(pieces.size()))]; };
        auto randomBytes = [&gen](int n) {
            QByteArray b(n, Qt::Uninitialized);
            for (char &c : b)
                c = char(gen.bounded(256));
            return b;
        };

        const QList<QByteArray> pathPieces{"/", "/", "Quillet", "Vocabulary", "Outside", "word.mp3", "link.mp3",
                                           "secret.mp3", "..", ".", "%2e", "%2E%2e", "%2f", "%5c", "\\", "%00",
                                           "%", "%zz", "%c3%a9", "%ff%fe", "\xc3\xa9", "\xf0\x9f\x8e\xa7", ".mp3",
                                           "~", "//", "?x=1", "#", " ", "\t", "\r\n"};
        for (int i = 0; i < 6000; ++i) {
            QByteArray target = i % 2 ? QByteArray("/Quillet/") : QByteArray();
            for (int n = gen.bounded(1, 9); n > 0; --n)
                target += i % 7 == 0 ? randomBytes(gen.bounded(1, 12)) : pick(pathPieces);
            const int fd = AudioServer::openRecording(folder, QString::fromUtf8(QByteArray::fromPercentEncoding(target)));
            if (fd >= 0) {
                const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
                QFile file;
                QVERIFY(file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
                QVERIFY2(path.startsWith(base) && path.endsWith(".mp3"), target.constData());
                QVERIFY2(!file.readAll().contains("SECRET"), target.constData());
            }
        }

        const QList<QByteArray> rangePieces{"bytes=", "bytes=", "items=", "-", "-", ",", " ", "0", "1", "9",
                                            "6599", "6600", "99999999999999999999", "-1", "+5", "0x10", "\0", "="};
        for (int i = 0; i < 6000; ++i) {
            QByteArray header;
            for (int n = gen.bounded(1, 6); n > 0; --n)
                header += i % 5 == 0 ? randomBytes(gen.bounded(1, 8)) : pick(rangePieces);
            const qint64 size = QList<qint64>{0, 1, 10, 6600, qint64(1) << 40}[gen.bounded(5)];
            const auto range = AudioServer::parseRange(header, size);
            if (range && *range) {
                const auto r = **range;
                QVERIFY2(r.first >= 0 && r.first <= r.last && r.last < size, header.toHex().constData());
            }
        }

        const QByteArray valid = R"({"model":"kokoro","input":"Hello there.","voice":"af_heart","response_format":"mp3","speed":0.9})";
        const QList<QByteArray> jsonPieces{"{", "}", "[", "]", "\"input\":", "\"voice\":", "\"speed\":",
                                           "\"response_format\":", ",", ":", "\"\"", "\"mp3\"", "\"flite-awb\"",
                                           "\"../x\"", "1e308", "-0", "0.25", "4.0001", "NaN", "null", "true",
                                           "\"\\u0000\"", "\"\\ud800\"", "\"" + QByteArray(2100, '.') + "\"",
                                           QByteArray(500, '['), "\"\xff\xfe\""};
        for (int i = 0; i < 6000; ++i) {
            QByteArray body;
            switch (i % 3) {
            case 0: // a valid body damaged
                body = valid;
                for (int n = gen.bounded(1, 4); n > 0; --n)
                    body[gen.bounded(int(body.size()))] = char(gen.bounded(256));
                break;
            case 1:
                body = "{";
                for (int n = gen.bounded(1, 10); n > 0; --n)
                    body += pick(jsonPieces);
                break;
            default:
                body = randomBytes(gen.bounded(0, 300));
            }
            const AudioServer::Limits limits;
            const auto parsed = AudioServer::parseSpeech(body, limits);
            if (const auto *s = std::get_if<AudioServer::Speech>(&parsed)) {
                QVERIFY(!s->input.trimmed().isEmpty() && s->input.size() <= limits.maxInputChars);
                QVERIFY(!s->prepared.isEmpty() && s->prepared.size() <= limits.maxSpokenChars);
                QVERIFY(s->speed >= 0.25 && s->speed <= 4.0);
                QVERIFY(Voices::known(s->voice));
            } else {
                const auto &refusal = std::get<AudioServer::Refusal>(parsed);
                QVERIFY(refusal.status == 400 || refusal.status == 413);
                QVERIFY(!refusal.reason.isEmpty() && refusal.reason.size() < 200);
            }
        }

        // Heads with one or more body lengths, over loopback: none whose
        // lengths differ is answered as a request, and the server stays up.
        serve();
        const QList<QByteArray> names{"Content-Length", "content-length", "CONTENT-LENGTH", "Content-length"};
        const QList<QByteArray> values{"0", "5", "05", "12", "5, 5", "5,6", "", "-1", "+5", "99999999999999999999999", "0x5"};
        for (int i = 0; i < 300; ++i) {
            QByteArray head = i % 2 ? "GET /Quillet/Vocabulary/word.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    : "POST /v1/audio/speech HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            QSet<QByteArray> lengths;
            for (int n = gen.bounded(1, 4); n > 0; --n) {
                const QByteArray value = pick(values);
                lengths.insert(value);
                head += pick(names) + ": " + value + "\r\n";
                if (gen.bounded(4) == 0)
                    head += "X-Between: " + randomBytes(gen.bounded(1, 6)).toHex() + "\r\n";
            }
            if (gen.bounded(8) == 0)
                head += "Transfer-Encoding: chunked\r\n";
            RawClient c(port);
            QVERIFY(c.send(head + "\r\n" + QByteArray(gen.bounded(0, 20), '{')));
            const int status = c.read(3000, RawClient::whole).status();
            if (lengths.size() > 1)
                QVERIFY2(status < 200 || status >= 300, head.constData());
        }
        RawClient ordinary(port);
        QVERIFY(ordinary.send(get("/Quillet/Vocabulary/word.mp3")));
        QCOMPARE(ordinary.read(5000, RawClient::whole).body(), clip);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechAudioServiceBounds)
#include "tst_speech_audio_service_bounds.moc"
