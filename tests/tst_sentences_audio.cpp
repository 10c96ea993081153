/*
 * Exercises sentence audio end to end. A card plays a stored clip if there is one, otherwise
 * downloads it from the storage server, and failing that asks the speech server to synthesise it,
 * keeping only files that turn out to be a clip. Each test gets a fresh app fixture, a local HTTP
 * server that acts as both storage and speech endpoint, two seeded sentences and a scripted audio
 * backend whose command list shows what the player was told. cleanup resets endpoint and region
 * state before destroying the server and fixture.
 */
#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/sentence_audio.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/scripted_audio_backend.h"
#include "support/stored_clip_failures.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Clip read from the test data folder; every valid download in these tests has this content.
QByteArray fixture() { return testData(QStringLiteral("tone_3s.mp3")); }


// Path of the speech endpoint on the test server, matched against recorded request paths.
const QByteArray kSpeechPath = "/v1/audio/speech";
} // namespace

class TestSentenceAudio : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<HttpTestServer> server;
    ScriptedAudioBackend *backend = nullptr;

    // Loads a sentence row by its original id, blocking until the database task finishes.
    SentenceModel sentence(std::int64_t id) { return *waitTask(DatabaseService::getSentenceByOriginalId(id)); }
    // Local path where a card keeps its clip, named after the sentence tag.
    QString mp3(const QString &tag) { return fx->documents() + "/" + tag + ".mp3"; }
    // Path the storage server is asked for, e.g. "STC.T.1" gives "/media/Sentences/STC.T.1.mp3".
    QByteArray storagePath(const QString &tag) { return "/media/Sentences/" + tag.toUtf8() + ".mp3"; }

    // Installs a scripted app audio player. backend points into it and is not owned here.
    void useScriptedPlayer() {
        backend = installScriptedAudioPlayer();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        // The server must be listening before its baseUrl is given to storage and to the speech
        // endpoint.
        QVERIFY(server->start());
        useAsStorage(*server);
        Endpoints::set(Endpoint::SpeechServer, server->baseUrl());
        waitTask(DatabaseService::initialize());
        // Sentence 1's English text holds quotes, which the speech body tests need escaped.
        waitTask(DatabaseService::addSentences({
            {{"_id", 1}, {"Tag", "STC.T.1"}, {"English", "Hello \"there\"."}, {"Category", "Speaking"}},
            {{"_id", 2}, {"Tag", "STC.T.2"}, {"English", "Second one."}, {"Category", "Speaking"}},
        }));
        useScriptedPlayer();
    }
    void cleanup() {
        Endpoints::reset();
        RegionService::reset();
        server.reset();
        fx.reset();
    }

    void speechBodyKeepsKeyOrder() {
        SentenceAudio::SpeechRequest r;
        r.input = "Hello \"there\".";
        r.langCode = "en-us";
        // The body is compared byte for byte, so key order and number formatting matter, not only
        // the JSON content. The quotes in the input appear escaped.
        QCOMPARE(SentenceAudio::speechBody(r),
                 QByteArray("{\"model\":\"kokoro\",\"input\":\"Hello \\\"there\\\".\",\"voice\":\"af_heart\","
                            "\"response_format\":\"mp3\",\"download_format\":\"mp3\",\"speed\":0.9,\"stream\":true,"
                            "\"return_download_link\":false,\"lang_code\":\"en-us\",\"volume_multiplier\":3.0}"));
        // Text outside the BMP, controls and accents come back whole from a JSON reader.
        r.input = QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x98\x80\ttab\x01 \\ end");
        // Parsing the body back checks that the escaping round-trips to the same string.
        const QJsonDocument doc = QJsonDocument::fromJson(SentenceAudio::speechBody(r));
        QCOMPARE(doc.object().value("input").toString(), r.input);
    }

    void storedFilePlaysWithoutRequest() {
        QVERIFY(writeFile(mp3("STC.T.1"), fixture()));
        SentenceCardAudio card(sentence(1));
        // fileExists is an optional that is filled in asynchronously, so the test waits until it
        // reads true.
        QTRY_COMPARE(card.fileExists(), std::optional<bool>(true));
        waitTask(card.tapPlay());
        // Zero requests: a stored file is used without asking storage.
        QCOMPARE(server->requestCount(), 0);
        QCOMPARE(CTRLHomePage().playingId.get(), 1);
        QVERIFY(backend->commands.contains("play"));
        // Tapping the playing card pauses it.
        waitTask(card.tapPlay());
        // A playingId of -1 means no card is playing.
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        QVERIFY(!appAudioPlayer().playing());
        // Tapping again loads the clip anew: it starts from the beginning.
        backend->moveTo(1200);
        // Counts load commands before the tap, so the check below sees exactly one new load.
        const qsizetype loads = backend->commands.filter("load ").size();
        waitTask(card.tapPlay());
        QCOMPARE(backend->commands.filter("load ").size(), loads + 1);
        QCOMPARE(appAudioPlayer().position.get(), 0);
        QCOMPARE(CTRLHomePage().playingId.get(), 1);
        QCOMPARE(server->requestCount(), 0);
    }

    void missingOnStorageFallsBackToSpeech() {
        // Storage answers 404, so the card must fall back to a POST to the speech server.
        server->route("GET", storagePath("STC.T.1"), HttpTestServer::status(404));
        server->route("POST", kSpeechPath, HttpTestServer::ok(fixture(), "audio/mpeg"));
        SentenceCardAudio card(sentence(1));
        QTRY_COMPARE(card.fileExists(), std::optional<bool>(false));
        waitTask(card.tapPlay());
        // One storage GET and one speech POST, with the speech request second.
        QCOMPARE(server->requestCount(), 2);
        const auto speech = server->requests().at(1);
        QCOMPARE(speech.path, kSpeechPath);
        QCOMPARE(speech.headers.value("content-type"), QByteArray("application/json"));
        // The card asks with the sentence's English text, "en-us" and the defaults.
        SentenceAudio::SpeechRequest expected;
        expected.input = "Hello \"there\".";
        expected.langCode = "en-us";
        QCOMPARE(speech.body, SentenceAudio::speechBody(expected));
        QCOMPARE(readFile(mp3("STC.T.1")), fixture());
        // Synthesised audio is also written to speech.mp3 in documents, besides the tagged file.
        QCOMPARE(readFile(fx->documents() + "/speech.mp3"), fixture());
        QCOMPARE(card.fileExists(), std::optional<bool>(true));
        QVERIFY(!CTRLHomePage().isLoading(1));
        QCOMPARE(CTRLHomePage().playingId.get(), 1);
        // Next taps use the stored file.
        waitTask(card.tapPlay());
        waitTask(card.tapPlay());
        // The pause and replay taps still leave the count at two.
        QCOMPARE(server->requestCount(), 2);
    }

    void speechFailureLeavesNoFile() {
        server->route("GET", storagePath("STC.T.1"), HttpTestServer::status(404));
        server->route("POST", kSpeechPath, HttpTestServer::status(500, "boom"));
        LogCapture log;
        SentenceCardAudio card(sentence(1));
        waitTask(card.tapPlay());
        // The server's body "boom" follows the fixed prefix in the red log line.
        QCOMPARE(log.lines(), QStringList{LogCapture::red("Failed to fetch MP3:boom")});
        QVERIFY(!QFile::exists(mp3("STC.T.1")));
        QVERIFY(!CTRLHomePage().isLoading(1));
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
    }

    // Storage and speech answering 200 with something that is no clip: no
    // file is kept (the card would show it stored and fail every tap).
    void answersThatAreNoClipLeaveNoFile_data() {
        // Each row picks one kind of bad 200 answer, served for both storage and speech.
        QTest::addColumn<QString>("kind");
        QTest::newRow("proxy error page") << "html";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("300 MB") << "huge";
    }
    void answersThatAreNoClipLeaveNoFile() {
        QFETCH(QString, kind);
        // html is a text page, random is 5000 bytes of a repeated pattern, and the last case is
        // the clip's first four bytes typed as audio.
        HttpTestServer::Response answer =
            kind == "html" ? HttpTestServer::ok("<html><body>502 Bad Gateway</body></html>", "text/html")
            : kind == "random" ? HttpTestServer::ok(QByteArray("\x01\x9c\xff\x00\x42", 5).repeated(1000))
                               : HttpTestServer::ok(fixture().left(4), "audio/mpeg");
        if (kind == "huge")
            answer.streamedBytes = 300LL * 1024 * 1024;
        server->route("GET", storagePath("STC.T.1"), answer);
        server->route("POST", kSpeechPath, answer);
        SentenceCardAudio card(sentence(1));
        QTRY_COMPARE(card.fileExists(), std::optional<bool>(false));
        // The log is captured only after fileExists settles, so only lines caused by the tap are
        // counted.
        LogCapture log;
        waitTask(card.tapPlay());
        // Each server is asked once: the rejected storage answer leads to speech, and the rejected
        // speech answer ends the tap.
        QCOMPARE(server->requestCount(storagePath("STC.T.1")), 1);
        QCOMPARE(server->requestCount(kSpeechPath), 1);
        // One "Not stored: " line per rejected answer, one for storage and one for speech.
        QCOMPARE(log.lines().filter("Not stored: ").size(), 2);
        QVERIFY(QDir(fx->documents()).entryList({"*.mp3"}).isEmpty());
        QCOMPARE(card.fileExists(), std::optional<bool>(false));
        QVERIFY(!CTRLHomePage().isLoading(1));
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        QVERIFY(backend->commands.filter("load ").isEmpty());
    }

    // A stored file the player cannot open (kept by an older version) is
    // removed; the card shows the sentence without audio and the next tap
    // fetches it again.
    void storedFileThatWillNotOpenIsFetchedAgain() {
        // The stored file holds text and the backend is set to fail on its path, so loading it
        // throws AudioLoadError.
        QVERIFY(writeFile(mp3("STC.T.1"), "<html>Sign in to the network</html>"));
        backend->failing.insert(mp3("STC.T.1"));
        SentenceCardAudio card(sentence(1));
        QTRY_COMPARE(card.fileExists(), std::optional<bool>(true));
        // The error reaches the caller of tapPlay, and by then the file has been deleted.
        QVERIFY_THROWS_EXCEPTION(AudioLoadError, waitTask(card.tapPlay()));
        QVERIFY(!QFile::exists(mp3("STC.T.1")));
        QCOMPARE(card.fileExists(), std::optional<bool>(false));

        backend->failing.clear();
        // With the backend no longer failing, the next tap downloads from storage and plays.
        server->route("GET", storagePath("STC.T.1"), HttpTestServer::ok(fixture(), "audio/mpeg"));
        waitTask(card.tapPlay());
        QCOMPARE(server->requestCount(storagePath("STC.T.1")), 1);
        QCOMPARE(readFile(mp3("STC.T.1")), fixture());
        QCOMPARE(card.fileExists(), std::optional<bool>(true));
        QCOMPARE(CTRLHomePage().playingId.get(), 1);
    }

    // A stored clip is removed only when the engine cannot decode it. Without
    // a sound system it stays, the card says why and nothing is fetched or
    // spoken in its place.
    void storedFileIsRemovedOnlyWhenItIsNoClip_data() { addStoredClipFailureRows(); }
    void storedFileIsRemovedOnlyWhenItIsNoClip() {
        // Rows give the engine's message, the kind of failure and whether the file is expected to
        // be removed.
        QFETCH(QString, message);
        QFETCH(AudioFailure, failure);
        QFETCH(bool, removed);
        QVERIFY(writeFile(mp3("STC.T.1"), fixture()));
        // The backend fails loading this path with the row's message and failure kind.
        backend->failing.insert(mp3("STC.T.1"));
        backend->failingWith = message;
        backend->failingAs = failure;
        SentenceCardAudio card(sentence(1));
        QTRY_COMPARE(card.fileExists(), std::optional<bool>(true));
        QSignalSpy said(&card, &SentenceCardAudio::playFailed);
        LogCapture log;
        // A throw is recorded instead of failing the test, because only some rows throw.
        bool threw = false;
        try {
            waitTask(card.tapPlay());
        } catch (const AudioLoadError &) {
            threw = true;
        }
        QCOMPARE(QFile::exists(mp3("STC.T.1")), !removed);
        QCOMPARE(card.fileExists(), std::optional<bool>(!removed));
        QCOMPARE(log.lines().filter("Removed ").size(), removed ? 1 : 0);
        const bool soundSystem = failure == AudioFailure::SoundSystem;
        // Only a SoundSystem failure emits playFailed, with the engine's message as its first
        // argument. Every other kind throws AudioLoadError.
        QCOMPARE(said.size(), soundSystem ? 1 : 0);
        if (soundSystem)
            QCOMPARE(said.front().front().toString(), message);
        QCOMPARE(threw, !soundSystem);
        // No row makes a request: a failed stored clip is not replaced by a download or by speech
        // in the same tap.
        QCOMPARE(server->requestCount(), 0);
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
    }

    void droppedDownloadTakesSecondAttempt() {
        HttpTestServer::Response drop;
        // dropConnection closes the connection without sending any answer.
        drop.dropConnection = true;
        server->route("GET", storagePath("STC.T.1"), drop);
        server->route("POST", kSpeechPath, HttpTestServer::ok(fixture(), "audio/mpeg"));
        SentenceCardAudio card(sentence(1));
        waitTask(card.tapPlay());
        // Qt itself resends once when a connection drops before any answer.
        QVERIFY(server->requestCount(storagePath("STC.T.1")) >= 1);
        // After the storage attempts fail, speech is asked once and its answer is stored under the
        // tag.
        QCOMPARE(server->requestCount(kSpeechPath), 1);
        QCOMPARE(readFile(mp3("STC.T.1")), fixture());
    }

    void noServerAtAllLogsOnce() {
        // Keeps the URL of the server before destroying it, so both storage and speech point at a
        // port with nothing behind it.
        const QString closed = server->baseUrl();
        server.reset();
        Endpoints::set(Endpoint::SpeechServer, closed);
        LogCapture log;
        SentenceCardAudio card(sentence(1));
        waitTask(card.tapPlay());
        // One line in total, although both storage and speech were unreachable.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("\x1b[31m"));
        QVERIFY(!CTRLHomePage().isLoading(1));
        QVERIFY(!QFile::exists(mp3("STC.T.1")));
    }

    void concurrentSynthesesKeepTheirOwnAudio() {
        // The fallback answers every request: a storage GET gets 404, and a speech POST gets a
        // clip built from six characters of the input.
        server->setFallback([](const HttpTestServer::Request &r) {
            if (r.method == "GET")
                return HttpTestServer::status(404);
            // Adding 9 skips the 8 characters of "input": and the opening quote, so sentence 1
            // yields "Hello " and sentence 2 yields "Second".
            auto res = HttpTestServer::ok(mp3Clip("audio for " + r.body.mid(r.body.indexOf("\"input\":") + 9, 6)));
            // The first request answers last.
            res.delayMs = r.body.contains("Hello") ? 300 : 0;
            return res;
        });
        SentenceCardAudio first(sentence(1)), second(sentence(2));
        // Both taps start before either is awaited, so the two syntheses overlap.
        auto a = first.tapPlay();
        auto b = second.tapPlay();
        waitTask(std::move(a));
        waitTask(std::move(b));
        QCOMPARE(readFile(mp3("STC.T.1")), mp3Clip("audio for Hello "));
        QCOMPARE(readFile(mp3("STC.T.2")), mp3Clip("audio for Second"));
    }

    void newerTapWhileLoadingIsNoFailure() {
        // The second sentence is stored; the first comes from the storage server.
        QFile f(mp3("STC.T.2"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fixture());
        f.close();
        server->route("GET", storagePath("STC.T.1"), HttpTestServer::ok(fixture(), "audio/mpeg"));
        server->route("POST", kSpeechPath, HttpTestServer::ok(mp3Clip("synthesised"), "audio/mpeg"));
        SentenceCardAudio first(sentence(1)), second(sentence(2));
        QTRY_COMPARE(second.fileExists(), std::optional<bool>(true));
        // The second card is tapped while the first one's download is being loaded.
        std::optional<QCoro::Task<>> secondTap;
        // On the first state change while the first card's downloaded file is loading, the handler
        // taps the second card. secondTap is checked first so the second card is tapped only once.
        const auto watch = appAudioPlayer().playerState.onChanged(this, [&] {
            const auto &src = appAudioPlayer().source();
            if (!secondTap && src && src->location == mp3("STC.T.1")
                && appAudioPlayer().processingState() == ProcessingState::Loading)
                secondTap = second.tapPlay();
        });
        LogCapture log;
        waitTask(first.tapPlay());
        QVERIFY(secondTap);
        waitTask(std::move(*secondTap));
        QObject::disconnect(watch);
        // Lets late work from the superseded first tap run before checking that nothing was
        // logged.
        QTest::qWait(50);
        // Storage had the first clip, so speech is never asked.
        QCOMPARE(server->requestCount(kSpeechPath), 0);
        QCOMPARE(readFile(mp3("STC.T.1")), fixture());
        QCOMPARE(first.fileExists(), std::optional<bool>(true));
        QVERIFY(!CTRLHomePage().isLoading(1));
        // The newer tap wins: the second sentence plays, and the first tap's interrupted load is
        // not treated as a failure.
        QCOMPARE(CTRLHomePage().playingId.get(), 2);
        QCOMPARE(appAudioPlayer().source()->location, mp3("STC.T.2"));
        QVERIFY(log.lines().isEmpty());
    }

    void finishedPlayCountsOnce() {
        QVERIFY(writeFile(mp3("STC.T.1"), fixture()));
        SentenceCardAudio card(sentence(1));
        int played = 0;
        card.onPlayed = [&] { ++played; };
        waitTask(card.tapPlay());
        // The scripted backend reaches the end of the clip, which triggers onPlayed.
        backend->finishClip();
        QTRY_COMPARE(played, 1);
        // The finish is also stored as the sentence row's playback count.
        QCOMPARE(sentence(1).numOfPlaybacks, 1);
        QCOMPARE(card.plays(), 1);
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        // A pause before the end counts nothing.
        waitTask(card.tapPlay());
        waitTask(card.tapPlay());
        QTest::qWait(50);
        QCOMPARE(sentence(1).numOfPlaybacks, 1);
    }

    void realPlayerCountsAFinishedClip() {
        // Replaces the scripted player with a real Qt backend, so the clip actually plays to its
        // end.
        installAppAudioPlayer(std::make_unique<QtAudioBackend>());
        QVERIFY(writeFile(mp3("STC.T.1"), fixture()));
        SentenceCardAudio card(sentence(1));
        waitTask(card.tapPlay());
        // Waits up to 15 s for the real clip to finish and be counted.
        QTRY_COMPARE_WITH_TIMEOUT(sentence(1).numOfPlaybacks, 1, 15000);
        QTRY_COMPARE(card.plays(), 1);
        // Waits a little longer to catch a second count from a repeated end.
        QTest::qWait(300);
        QCOMPARE(sentence(1).numOfPlaybacks, 1);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestSentenceAudio)
#include "tst_sentences_audio.moc"
