// The audio service over real loopback HTTP, reached through the app's own
// clients (the storage URLs, the clip download, the speech request).
#include "audio_service/audio_server.h"
#include "audio_service/mp3_encoder.h"
#include "core/audio/region_service.h"
#include "core/net/download.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"
#include "core/sentences/sentence_audio.h"
#include "support/app_fixture.h"
#include "support/gated_voice.h"
#include "support/log_capture.h"
#include "support/media_probe.h"
#include "support/raw_http.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSemaphore>
#include <QTcpSocket>
#include <QtTest>

#include <cmath>

namespace {
// A second of a 440 Hz tone, encoded as the service encodes speech.
QByteArray toneMp3(double seconds = 1.0) {
    Pcm pcm;
    pcm.samples.resize(size_t(pcm.sampleRate * seconds));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / pcm.sampleRate));
    return encodeMp3(pcm);
}

// A raw request line as a client that does not tidy paths would send it;
// the status and body of the answer.
QPair<int, QByteArray> rawGet(quint16 port, const QByteArray &target) {
    QTcpSocket s;
    QByteArray answer;
    QEventLoop loop;
    QObject::connect(&s, &QTcpSocket::connected, &s, [&] {
        s.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&s, &QTcpSocket::readyRead, &s, [&] { answer += s.readAll(); });
    QObject::connect(&s, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    s.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    answer += s.readAll();
    const int status = answer.mid(9, 3).toInt();
    return {status, answer.mid(answer.indexOf("\r\n\r\n") + 4)};
}

QByteArray speechJson(const QJsonObject &changes);

// Sends the app's default speech request and notes the status.
QCoro::Task<> ask(QUrl url, std::vector<int> *out, int *left, QEventLoop *loop) {
    HttpHeaders headers;
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    const HttpResponse r = co_await Http::post(url, speechJson({}), headers);
    out->push_back(r.status);
    if (--*left == 0)
        loop->quit();
}

// Of clients that each sent a request, the one answered first and its
// answer (the index is the count when none is within 10 s).
std::pair<size_t, RawClient::Read> firstAnswered(std::vector<std::unique_ptr<RawClient>> &clients) {
    std::vector<RawClient::Read> got(clients.size());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        for (size_t i = 0; i < clients.size(); ++i) {
            const RawClient::Read r = clients[i]->read(20);
            got[i].bytes += r.bytes;
            if (RawClient::whole(got[i].bytes))
                return {i, got[i]};
        }
    }
    return {clients.size(), {}};
}

QByteArray speechJson(const QJsonObject &changes) {
    QJsonObject body{{"model", "kokoro"},          {"input", "Hello there."}, {"voice", "af_heart"},
                     {"response_format", "mp3"},   {"speed", 0.9},           {"stream", true},
                     {"lang_code", "en-us"},       {"volume_multiplier", 3.0}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            body.remove(it.key());
        else
            body.insert(it.key(), it.value());
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
} // namespace

class TstSpeechAudioService : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<QTemporaryDir> outside;
    std::unique_ptr<AudioServer> server;
    QString folder;
    QByteArray clip;
    quint16 port = 0;

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    HttpResponse post(const QByteArray &body) {
        return waitTask(Http::post(QUrl(base() + "/v1/audio/speech"), body, {{"Content-Type", "application/json"}}));
    }

    // Serves with a voice that speaks each piece only as the gate lets it.
    // The guard lets the voice go before its gate goes, whatever happens.
    auto serveGated(QSemaphore &gate, QSemaphore &entered) {
        server = std::make_unique<AudioServer>(
            folder, [&gate, &entered](const QString &) { return std::make_unique<GatedVoice>(&gate, &entered); });
        port = server->listen(QHostAddress::LocalHost, 0);
        return qScopeGuard([this, &gate] {
            gate.release(100);
            server.reset();
        });
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        outside = std::make_unique<QTemporaryDir>();
        folder = fx->root() + "/recordings";
        clip = toneMp3();
        QVERIFY(writeFile(folder + "/Sentences/STC.T.0001.mp3", clip));
        QVERIFY(writeFile(folder + "/Vocabulary/café.mp3", clip));
        QVERIFY(writeFile(folder + "/Listening/Listening.Test.1.mp3", clip));
        QVERIFY(writeFile(folder + "/.recordings.json", "{}"));
        QVERIFY(writeFile(outside->path() + "/secret.mp3", "SECRET"));
        QVERIFY(writeFile(fx->root() + "/secret.mp3", "SECRET"));
        QVERIFY(QFile::link(outside->path() + "/secret.mp3", folder + "/Sentences/link.mp3"));
        QVERIFY(QFile::link(outside->path(), folder + "/Outside"));
        server = std::make_unique<AudioServer>(folder);
        port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        // The app, pointed at the service as the run command points it.
        Endpoints::set(Endpoint::StorageFirst, base() + "/Quillet");
        Endpoints::set(Endpoint::StorageSecond, base() + "/Quillet");
        Endpoints::set(Endpoint::SpeechServer, base());
    }
    void cleanup() {
        server.reset();
        outside.reset();
        fx.reset();
    }

    // The storage paths as the app's clients build them, the word key too.
    void recordingsReachTheAppsClients() {
        const QString docs = fx->documents();
        QVERIFY(waitTask(downloadFile(QUrl(RegionService::sentenceAudioUrl("STC.T.0001")), docs + "/a.mp3")));
        QCOMPARE(readFile(docs + "/a.mp3"), clip);
        QVERIFY(waitTask(downloadFile(QUrl(RegionService::vocabAudioUrl("café")), docs + "/b.mp3")));
        QCOMPARE(readFile(docs + "/b.mp3"), clip);
        QVERIFY(waitTask(downloadFile(QUrl(RegionService::listeningAudioUrl()), docs + "/c.mp3")));
        const HttpResponse whole = waitTask(Http::get(QUrl(RegionService::listeningAudioUrl())));
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.header("Content-Type"), QByteArray("audio/mpeg"));
        QCOMPARE(whole.header("Content-Length"), QByteArray::number(clip.size()));
        QCOMPARE(whole.header("Accept-Ranges"), QByteArray("bytes"));
        // Missing recordings are 404, which the clients take as "no recording".
        QVERIFY(!waitTask(downloadFile(QUrl(RegionService::sentenceAudioUrl("STC.T.9999")), docs + "/d.mp3")));
        QVERIFY(!QFile::exists(docs + "/d.mp3"));
        QCOMPARE(waitTask(Http::get(QUrl(RegionService::vocabAudioUrl("nothing")))).status, 404);
        QCOMPARE(waitTask(Http::get(QUrl(base() + "/Quillet/Sentences/"))).status, 404);
        QCOMPARE(waitTask(Http::get(QUrl(base() + "/other"))).status, 404);
    }

    void ranges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // -1: no body expected from the file
        QTest::addColumn<qint64>("length");
        const qint64 n = toneMp3().size();
        QTest::newRow("first bytes") << QByteArray("bytes=0-9") << 206 << qint64(0) << qint64(10);
        QTest::newRow("middle") << QByteArray("bytes=100-199") << 206 << qint64(100) << qint64(100);
        QTest::newRow("open end") << QByteArray("bytes=100-") << 206 << qint64(100) << n - 100;
        QTest::newRow("last bytes") << QByteArray("bytes=-16") << 206 << n - 16 << qint64(16);
        QTest::newRow("end past the file") << QByteArray("bytes=10-999999") << 206 << qint64(10) << n - 10;
        QTest::newRow("starts past the end") << QByteArray("bytes=999999-") << 416 << qint64(-1) << qint64(0);
        QTest::newRow("backwards: whole file") << QByteArray("bytes=9-5") << 200 << qint64(0) << n;
        QTest::newRow("several: whole file") << QByteArray("bytes=0-1,5-6") << 200 << qint64(0) << n;
        QTest::newRow("other unit: whole file") << QByteArray("items=0-1") << 200 << qint64(0) << n;
    }
    void ranges() {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        const HttpResponse r = waitTask(Http::get(QUrl(RegionService::listeningAudioUrl()), {{"Range", range}}));
        QCOMPARE(r.status, status);
        if (status == 416) {
            QCOMPARE(r.header("Content-Range"), "bytes */" + QByteArray::number(clip.size()));
            return;
        }
        QCOMPARE(r.body, clip.mid(first, length));
        QCOMPARE(r.header("Content-Length"), QByteArray::number(length));
        if (status == 206)
            QCOMPARE(r.header("Content-Range"), "bytes " + QByteArray::number(first) + '-'
                                                    + QByteArray::number(first + length - 1) + '/'
                                                    + QByteArray::number(clip.size()));
    }

    void escapesAreRefused_data() {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("dot dot") << QByteArray("/Quillet/../secret.mp3");
        QTest::newRow("dot dot deeper") << QByteArray("/Quillet/Sentences/../../secret.mp3");
        QTest::newRow("encoded dot dot") << QByteArray("/Quillet/%2e%2e/secret.mp3");
        QTest::newRow("encoded upper case") << QByteArray("/Quillet/Sentences/%2E%2E/%2E%2E/secret.mp3");
        QTest::newRow("encoded slash") << QByteArray("/Quillet/Sentences/..%2f..%2fsecret.mp3");
        QTest::newRow("backslash") << QByteArray("/Quillet/Sentences/..%5c..%5csecret.mp3");
        QTest::newRow("absolute inside") << QByteArray("/Quillet//<outside>");
        QTest::newRow("absolute form") << QByteArray("http://127.0.0.1<outside>");
        QTest::newRow("link to a file out") << QByteArray("/Quillet/Sentences/link.mp3");
        QTest::newRow("link to a folder out") << QByteArray("/Quillet/Outside/secret.mp3");
        QTest::newRow("hidden file") << QByteArray("/Quillet/.recordings.json");
        QTest::newRow("NUL") << QByteArray("/Quillet/Sentences/STC.T.0001.mp3%00.txt");
    }
    void escapesAreRefused() {
        QFETCH(QByteArray, target);
        target.replace("<outside>", QFile::encodeName(outside->path()) + "/secret.mp3");
        const auto [status, body] = rawGet(port, target);
        QCOMPARE(status, 404);
        QVERIFY(!body.contains("SECRET"));
        QVERIFY(!body.contains("{}"));
        // The same server still serves what is inside.
        QCOMPARE(rawGet(port, "/Quillet/Sentences/STC.T.0001.mp3").first, 200);
    }

    // The app's own speech request, at its defaults, comes back as an MP3
    // that ffprobe reads and the app stores.
    void speechAnswersTheAppsRequest() {
        LogCapture log;
        SentenceAudio::SpeechRequest request;
        request.input = QStringLiteral("The graph illustrates a steady rise in internet access.");
        request.langCode = QStringLiteral("en-us");
        const QString path = fx->documents() + "/STC.A.0003.mp3";
        QVERIFY(waitTask(SentenceAudio::synthesize(request, path)));
        const QJsonObject p = probeMedia(path);
        QCOMPARE(p.value("codec_name").toString(), QString("mp3"));
        QCOMPARE(p.value("channels").toInt(), 1);
        const double normal = p.value("format_duration").toDouble();
        QVERIFY2(normal > 2.0 && normal < 10.0, qPrintable(QString::number(normal)));
        // speed: half the speed lasts longer than the app's 0.9.
        request.speed = 0.5;
        QVERIFY(waitTask(SentenceAudio::synthesize(request, path)));
        const double slow = probeMedia(path).value("format_duration").toDouble();
        QVERIFY2(slow > normal * 1.4, qPrintable(QStringLiteral("%1 vs %2").arg(slow).arg(normal)));
        // A voice of ours by name.
        const HttpResponse awb = post(speechJson({{"voice", "flite-awb"}, {"input", "Good morning."}}));
        QCOMPARE(awb.status, 200);
        QVERIFY(looksLikeMp3(awb.body.left(4)));
        // One log line per request.
        QCOMPARE(log.lines().filter("POST /v1/audio/speech 200").size(), 3);
    }

    void badBodiesAreRefused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("not JSON") << QByteArray("input=hello") << 400;
        QTest::newRow("an array") << QByteArray("[\"hello\"]") << 400;
        QTest::newRow("no input") << speechJson({{"input", QJsonValue::Null}}) << 400;
        QTest::newRow("blank input") << speechJson({{"input", "   "}}) << 400;
        QTest::newRow("input a number") << speechJson({{"input", 5}}) << 400;
        QTest::newRow("speed text") << speechJson({{"speed", "fast"}}) << 400;
        QTest::newRow("speed zero") << speechJson({{"speed", 0}}) << 400;
        QTest::newRow("speed huge") << speechJson({{"speed", 50}}) << 400;
        QTest::newRow("unknown voice") << speechJson({{"voice", "nobody"}}) << 400;
        QTest::newRow("wav") << speechJson({{"response_format", "wav"}}) << 400;
        QTest::newRow("too long") << speechJson({{"input", QString(2001, QLatin1Char('a'))}}) << 413;
        // 2,000 characters, some 24,000 once the numbers are words.
        QTest::newRow("too long in words") << speechJson({{"input", QString("777777777777777 ").repeated(125)}}) << 413;
        // Nothing a voice can say: the client's error, refused before it is queued.
        QTest::newRow("only CJK") << speechJson({{"input", "世界你好"}}) << 400;
        QTest::newRow("only emoji") << speechJson({{"input", "🙂👍🏽 🎧"}}) << 400;
        QTest::newRow("only zero-width and combining marks") << speechJson({{"input", "\u200b\u200d\u0301\u0302"}}) << 400;
        QTest::newRow("only NUL") << speechJson({{"input", QString(QChar(0))}}) << 400;
    }
    void badBodiesAreRefused() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const HttpResponse r = post(body);
        QCOMPARE(r.status, status);
        QVERIFY(!r.body.trimmed().isEmpty());
        QVERIFY(r.body.size() < 200);
    }

    // The app's side of a refusal: nothing stored, the reason logged.
    void aRefusalReachesTheAppAsAFailedSynthesis() {
        LogCapture log;
        SentenceAudio::SpeechRequest request;
        request.input = QString(5000, QLatin1Char('a'));
        request.langCode = QStringLiteral("en-us");
        const QString path = fx->documents() + "/long.mp3";
        QVERIFY(!waitTask(SentenceAudio::synthesize(request, path)));
        QVERIFY(!QFile::exists(path));
        QVERIFY(log.lines().join('\n').contains("Failed to fetch MP3:input is longer than 2000 characters"));
        QCOMPARE(waitTask(Http::get(QUrl(base() + "/v1/audio/speech"))).status, 405);
    }

    // A busy server queues a few and refuses the rest, and meanwhile still
    // serves recordings.
    void aBusyServerRefusesBeyondItsQueue() {
        QSemaphore gate;
        server = std::make_unique<AudioServer>(
            folder, [&gate](const QString &) { return std::make_unique<GatedVoice>(&gate); });
        server->setLimits({2000, 1}); // one speaking, one waiting
        port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        std::vector<int> statuses;
        int pending = 4;
        QEventLoop loop;
        for (int i = 0; i < 4; ++i)
            ask(QUrl(base() + "/v1/audio/speech"), &statuses, &pending, &loop);
        QTRY_COMPARE(statuses.size(), size_t(2));
        QCOMPARE(statuses, (std::vector<int>{503, 503}));
        // Synthesis is held up, the recordings are not.
        QCOMPARE(waitTask(Http::get(QUrl(base() + "/Quillet/Sentences/STC.T.0001.mp3"))).status, 200);
        gate.release(2);
        if (pending)
            loop.exec();
        QCOMPARE(statuses, (std::vector<int>{503, 503, 200, 200}));
    }
    // A long request is spoken piece by piece, taking turns with the others:
    // a short one sent while it speaks is answered after one of its pieces,
    // not after all of them.
    void requestsTakeTurnsPieceByPiece() {
        QSemaphore gate, entered;
        auto letGo = serveGated(gate, entered);
        QVERIFY(port);
        auto request = [](const QString &input) { return speechPost(speechJson({{"input", input}})); };
        const QString sentence = QStringLiteral("The number of visitors to the museum rose steadily over the decade. ");
        RawClient longOne(port), shortOne(port);
        QVERIFY(longOne.send(request(sentence.repeated(15)))); // three pieces
        QVERIFY(entered.tryAcquire(1, 5000));
        QVERIFY(shortOne.send(request(QStringLiteral("Hello there."))));
        QTest::qWait(300); // queued behind the piece being spoken
        gate.release(); // the long one's first piece
        QVERIFY(entered.tryAcquire(1, 5000));
        gate.release(); // the short one's turn
        const RawClient::Read answered = shortOne.read(5000, RawClient::whole);
        QCOMPARE(answered.status(), 200);
        QVERIFY(looksLikeMp3(answered.body().left(4)));
        QVERIFY(longOne.read(300).bytes.isEmpty());
        gate.release(2);
        const RawClient::Read whole = longOne.read(5000, RawClient::whole);
        QCOMPARE(whole.status(), 200);
        // All three pieces of 0.1 s, joined.
        QVERIFY(writeFile(fx->documents() + "/long.mp3", whole.body()));
        const double seconds = probeMedia(fx->documents() + "/long.mp3").value("format_duration").toDouble();
        QVERIFY2(seconds > 0.28 && seconds < 0.4, qPrintable(QString::number(seconds)));
    }

    // A request whose length in speech, estimated before any of it is
    // spoken, is well past its bound is refused at once: the voice never
    // hears it. The longest ordinary texts at the slowest speed are not.
    void speechPastItsBoundIsRefusedUnspoken_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("status");
        const QString ordinary = QStringLiteral("The graph shows a steady rise in the number of households with access "
                                                "to the internet over the decade. ");
        // "W" is "double you": the most speech 2,000 characters make.
        QTest::newRow("letters") << (QString(40, u'W') + ' ').repeated(50).left(2000) << 413;
        QTest::newRow("ordinary") << ordinary.repeated(30).left(2000) << 200;
        // Some 626 s as estimated, 486 s as flite-rms says it: the estimate
        // is from above, and is refused on only well past the bound.
        QTest::newRow("ordinary, estimated past the bound")
            << QStringLiteral("The number of visitors to the museum rose steadily over the decade. ").repeated(30).left(2000)
            << 200;
    }
    void speechPastItsBoundIsRefusedUnspoken() {
        QFETCH(QString, input);
        QFETCH(int, status);
        QSemaphore gate, entered;
        auto letGo = serveGated(gate, entered);
        QVERIFY(port);
        RawClient c(port);
        QVERIFY(c.send(speechPost(speechJson({{"input", input}, {"speed", 0.25}}))));
        if (status == 413) {
            const RawClient::Read refused = c.read(10000, RawClient::whole);
            QCOMPARE(refused.status(), 413);
            QCOMPARE(refused.body().trimmed(), QByteArray("input is longer than 10 minutes of speech"));
            QCOMPARE(entered.available(), 0);
        } else {
            QVERIFY(entered.tryAcquire(1, 10000));
            gate.release(100);
            QCOMPARE(c.read(10000, RawClient::whole).status(), 200);
        }
    }

    // Should a voice speak longer than the estimate, the speech is counted
    // as it is spoken too: past its minutes the request is answered 413 with
    // the reason before the rest of it is spoken, and the voice goes on to
    // the next request.
    void speechPastItsMinutesIsRefusedMidWay() {
        QSemaphore gate(100), entered;
        server = std::make_unique<AudioServer>(
            folder, [&](const QString &) { return std::make_unique<GatedVoice>(&gate, &entered, 100 * 16000); });
        AudioServer::Limits limits;
        limits.maxSpeechMinutes = 2;
        server->setLimits(limits);
        port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        const QString sentence = QStringLiteral("The number of visitors to the museum rose steadily over the decade. ");
        // Three pieces, some 80 s of speech as estimated; 100 s each as spoken.
        const HttpResponse refused = post(speechJson({{"input", sentence.repeated(15)}}));
        QCOMPARE(refused.status, 413);
        QCOMPARE(refused.body.trimmed(), QByteArray("input is longer than 2 minutes of speech"));
        QCOMPARE(entered.available(), 2); // the third piece was never spoken
        const HttpResponse next = post(speechJson({}));
        QCOMPARE(next.status, 200);
        QVERIFY(looksLikeMp3(next.body.left(4)));
    }

    // A request whose client has gone leaves the queue between pieces,
    // whether it was speaking or still waiting for its turn, and is logged
    // as gone, not as answered: the voice goes on to those still waiting.
    void requestsWhoseClientLeftAreDropped() {
        LogCapture log;
        QSemaphore gate, entered;
        auto letGo = serveGated(gate, entered);
        QVERIFY(port);
        auto request = [](const QString &input) { return speechPost(speechJson({{"input", input}})); };
        const QString sentence = QStringLiteral("The number of visitors to the museum rose steadily over the decade. ");
        auto speaking = std::make_unique<RawClient>(port, "127.0.0.2");
        QVERIFY(speaking->send(request(sentence.repeated(15)))); // three pieces
        QVERIFY(entered.tryAcquire(1, 5000));
        auto waiting = std::make_unique<RawClient>(port, "127.0.0.3");
        QVERIFY(waiting->send(request(QStringLiteral("Nobody will hear this."))));
        RawClient stays(port, "127.0.0.4");
        QVERIFY(stays.send(request(QStringLiteral("Hello there."))));
        waiting.reset();
        speaking.reset();
        gate.release(); // the first piece ends; both clients have gone
        QVERIFY(entered.tryAcquire(1, 5000));
        gate.release(); // the one still there
        QCOMPARE(stays.read(5000, RawClient::whole).status(), 200);
        QTRY_COMPARE(log.lines().filter(QRegularExpression(QStringLiteral("^127\\.0\\.0\\.2 POST \\S+ - 0 \\d+ms "
                                                                          "\\(client gone; 1 of 3 pieces spoken\\)$")))
                         .size(),
                     1);
        QTRY_COMPARE(log.lines().filter(QRegularExpression(QStringLiteral("^127\\.0\\.0\\.3 POST \\S+ - 0 \\d+ms "
                                                                          "\\(client gone; not spoken\\)$")))
                         .size(),
                     1);
        QCOMPARE(log.lines().filter(QStringLiteral("/v1/audio/speech 200")).size(), 1);
        QCOMPARE(entered.available(), 0);
    }

    // Places are shared between client addresses: one address holds at most
    // two, and a place that frees is held for the address refused before,
    // not taken by the client just answered asking again at that instant.
    void placesAreSharedBetweenClients() {
        QSemaphore gate, entered;
        auto letGo = serveGated(gate, entered); // five places
        QVERIFY(port);
        const QByteArray hello = speechPost(speechJson({}));
        std::vector<std::unique_ptr<RawClient>> greedy;
        for (int i = 0; i < 3; ++i) {
            greedy.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
            QVERIFY(greedy.back()->send(hello));
            if (i == 0)
                QVERIFY(entered.tryAcquire(1, 5000)); // the first speaks
        }
        // Its second or third, whichever came later, is refused.
        std::vector<std::unique_ptr<RawClient>> next;
        next.push_back(std::move(greedy[1]));
        next.push_back(std::move(greedy[2]));
        QCOMPARE(firstAnswered(next).second.status(), 503);
        // Three places are left for four others: one is refused.
        std::vector<std::unique_ptr<RawClient>> others;
        for (const char *from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
            others.push_back(std::make_unique<RawClient>(port, from));
            QVERIFY(others.back()->send(hello));
        }
        const auto [late, refused] = firstAnswered(others);
        QCOMPARE(refused.status(), 503);
        QVERIFY(refused.bytes.contains("Retry-After: 2"));
        gate.release(); // the greedy client's first is answered...
        QCOMPARE(greedy[0]->read(5000, RawClient::whole).status(), 200);
        RawClient again(port, "127.0.0.2"); // ...and it asks again at once
        QVERIFY(again.send(hello));
        QCOMPARE(again.read(5000, RawClient::whole).status(), 503);
        // The place was held for the one refused.
        RawClient returned(port, QByteArray("127.0.0.") + QByteArray::number(3 + late));
        QVERIFY(returned.send(hello));
        gate.release(100);
        QCOMPARE(returned.read(10000, RawClient::whole).status(), 200);
        for (size_t i = 0; i < others.size(); ++i)
            if (i != late)
                QCOMPARE(others[i]->read(10000, RawClient::whole).status(), 200);
    }

    // The service as its own process: prints where it listens and stops
    // cleanly on SIGTERM.
    void theServiceStopsOnSigterm() {
        QProcess p;
        p.start(QStringLiteral(QUILLET_AUDIO_BINARY), {"--port", "0", "--folder", folder});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY(p.canReadLine());
        const QByteArray line = p.readLine().trimmed();
        const QByteArray url = line.mid(line.lastIndexOf(' ') + 1);
        QVERIFY2(url.startsWith("http://127.0.0.1:"), line.constData());
        QCOMPARE(waitTask(Http::get(QUrl(url + "/Quillet/Sentences/STC.T.0001.mp3"))).body, clip);
        p.terminate(); // SIGTERM
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().contains("quillet-audio: stopped"));
        QVERIFY(p.readAllStandardError().contains("GET /Quillet/Sentences/STC.T.0001.mp3 200"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TstSpeechAudioService)
#include "tst_speech_audio_service.moc"
