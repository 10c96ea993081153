/*
 * Tests the vocabulary controller against a seeded database, a local HTTP server that stands in
 * for both storage endpoints, a recording notification backend and a scripted audio player. init
 * installs these fakes through the service locator before the controller is registered, so the
 * first load finds the store, settings and three seeded words ready; cleanup drops the server,
 * then the fixture. Each test drives one public call of the controller, such as cycling the
 * learning status, toggling a favourite, scheduling or clearing a review, or playing a word. It
 * then checks the stored row, the in-memory list, the notification calls, the server's request log
 * and the player's commands. setNow replaces the app clock so that reminder times are fixed.
 */
#include "core/audio/audio_backend_qt.h"
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/recording_notification_backend.h"
#include "support/scripted_audio_backend.h"
#include "support/stored_clip_failures.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <ctime>

namespace {
// Builds a seed entry that holds only the _id and Word fields, so the other fields of the model
// keep their defaults.
BuiltInEntry word(qint64 id, const QString &w) { return BuiltInEntry{{"_id", id}, {"Word", w}}; }

// ISO text without an offset parses as local time, so the expected reminder times follow the zone
// that main sets.
QDateTime local(const QString &text) { return QDateTime::fromString(text, Qt::ISODate); }

// Holds one messageRequested emission, so a test can check the title, the text and how many
// messages were raised.
struct Message {
    QString title, text;
};
} // namespace

class TestVocabController : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Both storage endpoints point here, and every fetch these tests check goes to a path under
    // /media.
    std::unique_ptr<HttpTestServer> server;
    // The notification backend is moved into NotificationService in init; this pointer only
    // observes it for permission answers and recorded calls.
    RecordingNotificationBackend *notifications = nullptr;
    ScriptedAudioBackend *backend = nullptr;
    SettingsService *settings = nullptr;
    VocabController *ctrl = nullptr;
    QList<Message> messages;
    // The clock installed by setNow captures this, so it reads this field on each call and a later
    // setNow moves time without a second install.
    QDateTime now;

    void setNow(const QDateTime &t) {
        now = t;
        AppClock::set([this] { return now; });
    }
    // Reads the stored row straight from the database by blocking on the task; the dereference
    // assumes that the id exists.
    VocabModel row(std::int64_t id) { return *waitTask(VocabService::getByOriginalId(id)); }
    // Looks in the controller's published list rather than the database, so a stale list shows up
    // as a mismatch with row().
    VocabModel loaded(std::int64_t id) {
        for (const auto &w : ctrl->words.get())
            if (w.originalId == id)
                return w;
        // An id that is not in the list yields a default model, so the test compares default
        // fields instead of failing here.
        return {};
    }
    // The path where the controller stores a clip: the documents folder, then "vocab_" and the
    // key, which is the word trimmed and in lower case.
    QString mp3(const QString &key) { return fx->documents() + "/vocab_" + key + ".mp3"; }
    void useScriptedPlayer() {
        // Replaces the shared app player with the scripted backend, which records commands and can
        // be told to refuse given paths; realEngineClearsTheMark swaps in the real engine
        // afterwards.
        backend = installScriptedAudioPlayer();
    }

private slots:
    // The order matters: endpoints and the notification backend come first, the store comes before
    // SettingsService, which takes it, and the database is seeded before the controller, whose
    // registration starts the first load.
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        Endpoints::set(Endpoint::StorageFirst, server->baseUrl() + "/first");
        Endpoints::set(Endpoint::StorageSecond, server->baseUrl() + "/media");
        auto fake = std::make_unique<RecordingNotificationBackend>();
        notifications = fake.get();
        // From here on, every permission request, cancel and schedule goes to the recorder instead
        // of the system.
        NotificationService::instance().setBackend(std::move(fake));
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        AppFixture::openDatabase();
        // Word 3 carries blanks around it, so the fetch and file-name tests can show that the key
        // is trimmed.
        waitTask(VocabService::seedVocab({word(1, "Florist"), word(2, "Catering"), word(3, " Dilemma ")}));
        useScriptedPlayer();
        ctrl = &Services::put(std::make_unique<VocabController>());
        // Cleared before connecting, so messages from an earlier test never reach the counts of
        // this one.
        messages.clear();
        connect(ctrl, &VocabController::messageRequested, this,
                [this](const QString &title, const QString &text) { messages.append({title, text}); });
        // Registration starts the first load.
        QTRY_COMPARE(ctrl->words.get().size(), 3u);
    }
    void cleanup() {
        // The server goes before the fixture, and the next init builds both anew.
        server.reset();
        fx.reset();
    }

    // Thousands of words take a fresh process a hundred milliseconds and more
    // to decode: the first load reads them a slice per event-loop turn, and
    // the list it publishes is the whole list in order.
    void aLongFirstListIsReadASliceATime() {
        QList<BuiltInEntry> many;
        for (int i = 1; i <= 2000; ++i)
            many << word(i, QStringLiteral("word%1").arg(i));
        // The list is expected to hold exactly 2000 words afterwards, so seeding the ids 1 to 2000
        // leaves no fourth word from init.
        waitTask(VocabService::seedVocab(many));
        DatabaseService::close();
        // Reopening the database drops anything the service had already decoded, so the fresh
        // controller starts cold.
        AppFixture::openDatabase(); // nothing decoded yet
        // A controller on the stack and never registered with Services, so nothing starts its load
        // until onStart is called.
        VocabController fresh;
        int turns = 0;
        // A zero-interval timer fires once per event-loop turn; counting its ticks shows how many
        // turns the load spread over, and at least 5 rules out a single blocking read.
        QTimer turn;
        connect(&turn, &QTimer::timeout, [&] { ++turns; });
        turn.start(0);
        fresh.onStart();
        // The generous 20 s timeout allows for slow machines decoding 2000 words.
        QTRY_COMPARE_WITH_TIMEOUT(fresh.words.get().size(), 2000u, 20000);
        QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
        QList<std::int64_t> ids;
        for (const VocabModel &w : fresh.words.get())
            ids << w.originalId;
        QList<std::int64_t> inOrder;
        for (const VocabModel &w : waitTask(VocabService::getAllVocab()))
            inOrder << w.originalId;
        // The published list must match the service's own order id for id, not merely hold the
        // same words.
        QCOMPARE(ids, inOrder);
        QCOMPARE(ids.front(), 1);
    }

    void cycleWritesAndCountsLearning() {
        QCOMPARE(ctrl->learningCount.get(), 0);
        // Each call moves the status one step, none to learning to learned and back to none; the
        // count is the number of words in learning, 0 at the start because no seeded word has a
        // status.
        const QList<std::pair<LearningStatus, int>> steps = {
            {LearningStatus::learning, 1}, {LearningStatus::learned, 0}, {LearningStatus::none, 0}};
        for (const auto &[status, count] : steps) {
            waitTask(ctrl->cycleLearning(2));
            QCOMPARE(row(2).learningStatus, status);
            QCOMPARE(loaded(2).learningStatus, status);
            QCOMPARE(ctrl->learningCount.get(), count);
        }
        // Nothing else of the row changed on the way.
        QCOMPARE(row(2).isFavorite, false);
        QVERIFY(!row(2).nextReviewDate);
        // An id the list does not hold changes nothing.
        waitTask(ctrl->cycleLearning(99));
        QCOMPARE(ctrl->words.get().size(), 3u);
    }

    void favoriteWritesAndReloads() {
        // Counts the list's change notifications, so one toggle must publish exactly one reload.
        QSignalSpy reloads(ctrl->words.notifier(), &ChangeNotifier::changed);
        waitTask(ctrl->toggleFavorite(1));
        QVERIFY(row(1).isFavorite);
        QVERIFY(loaded(1).isFavorite);
        QCOMPARE(reloads.count(), 1);
        waitTask(ctrl->toggleFavorite(1));
        QVERIFY(!row(1).isFavorite);
    }

    void scheduleReview_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<bool>("permitted");
        // At 23:30 with one day, the reminder lands at 09:00 on the next date, not at 23:30: the
        // day moves and the hour comes from the settings.
        QTest::newRow("late evening, tomorrow at nine")
            << "2026-06-10T23:30:00" << 9 << 1 << local("2026-06-11T09:00:00") << true;
        QTest::newRow("two weeks") << "2026-06-10T08:00:00" << 9 << 14 << local("2026-06-24T09:00:00") << true;
        // An hour of 18 from the settings gives 18:00 three days on, so the hour is read from
        // settings and not fixed.
        QTest::newRow("the reminder hour of the settings")
            << "2026-06-10T08:00:00" << 18 << 3 << local("2026-06-13T18:00:00") << true;
        // Clocks go forward on 29 March 2026: a fixed span of 24 h lands an hour later.
        QTest::newRow("across the spring change")
            << "2026-03-28T12:00:00" << 9 << 1 << local("2026-03-29T10:00:00") << true;
        // With permission refused, the date is still stored and the reminder still scheduled, and
        // the call list is the same as when it is granted.
        QTest::newRow("notifications refused: kept and asked for all the same")
            << "2026-06-10T08:00:00" << 9 << 2 << local("2026-06-12T09:00:00") << false;
    }
    void scheduleReview() {
        QFETCH(QString, at);
        QFETCH(int, hour);
        QFETCH(int, days);
        QFETCH(QDateTime, expected);
        QFETCH(bool, permitted);
        notifications->permissionAnswer = permitted;
        setNow(local(at));
        // The reminder hour is stored before scheduling, because scheduleReview reads it from the
        // settings service.
        waitTask(settings->setReminderHour(hour));
        waitTask(ctrl->scheduleReview(loaded(1), days));
        QCOMPARE(row(1).nextReviewDate, std::optional<QDateTime>(expected));
        QCOMPARE(loaded(1).nextReviewDate, std::optional<QDateTime>(expected));
        // The notification id is 20000 plus the word's id, 20001 here and 20002 for word 2 below,
        // and any earlier reminder is cancelled before the new one is scheduled.
        QCOMPARE(notifications->calls, QStringList({"requestPermission", "cancel 20001", "schedule 20001"}));
        const NotificationRequest &n = notifications->scheduled.at(20001);
        QCOMPARE(n.when, expected);
        QCOMPARE(n.title, "Time to review");
        QCOMPARE(n.body, "Do you still remember \"Florist\"? Tap to review it and lock it into memory.");
    }

    void clearReviewCancelsTheReminder() {
        setNow(local("2026-06-10T08:00:00"));
        waitTask(ctrl->scheduleReview(loaded(2), 2));
        // Cleared so that only the calls made by clearReview are compared.
        notifications->calls.clear();
        waitTask(ctrl->clearReview(2));
        QVERIFY(!row(2).nextReviewDate);
        QVERIFY(!loaded(2).nextReviewDate);
        QCOMPARE(notifications->calls, QStringList{"cancel 20002"});
        QVERIFY(notifications->scheduled.empty());
    }

    void storedFilePlaysWithoutRequest() {
        // The file's content never reaches a real decoder here, because the scripted backend plays
        // any path that it is not told to refuse.
        QVERIFY(writeFile(mp3("florist"), "mp3"));
        waitTask(ctrl->playWord(loaded(1)));
        // A stored file is used as it is: no request reaches the server.
        QCOMPARE(server->requestCount(), 0);
        QCOMPARE(ctrl->playingId.get(), 1);
        QCOMPARE(backend->commands.filter("load ").size(), 1);
        QVERIFY(backend->commands.first().endsWith("/vocab_florist.mp3"));
        const auto &source = *appAudioPlayer().source();
        // The player's source carries the word as the title and "Vocabulary" as the album.
        QCOMPARE(source.tag.title, "Florist");
        QCOMPARE(source.tag.album, "Vocabulary");
        QTRY_VERIFY(appAudioPlayer().playing());
        // A second tap pauses it.
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(ctrl->playingId.get(), -1);
        QVERIFY(!appAudioPlayer().playing());
    }

    void missingFileIsFetchedStoredAndPlayed() {
        // The server serves a clip at the path built from the key of " Dilemma ".
        server->route("GET", "/media/Vocabulary/dilemma.mp3", HttpTestServer::ok(mp3Clip("sound")));
        QList<bool> busy;
        // Records isDownloading(3) at each change of the downloading set: true when the fetch
        // starts, false once it has finished.
        ctrl->downloading.onChanged(this, [this, &busy] { busy << ctrl->isDownloading(3); });
        waitTask(ctrl->playWord(loaded(3)));
        QCOMPARE(server->requestCount(), 1);
        // The key is the word trimmed and in lower case.
        QCOMPARE(server->requests().first().path, QByteArray("/media/Vocabulary/dilemma.mp3"));
        QCOMPARE(readFile(mp3("dilemma")), mp3Clip("sound"));
        // Exactly two changes, so the download mark is set once and cleared once with no flicker.
        QCOMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(ctrl->playingId.get(), 3);
        QVERIFY(messages.isEmpty());
        // The next play uses the stored file.
        waitTask(ctrl->playWord(loaded(3)));
        // The second tap pauses and the third plays again; across all of them only the first fetch
        // ever went to the server.
        waitTask(ctrl->playWord(loaded(3)));
        QCOMPARE(server->requestCount(), 1);
    }

    void failedFetchesExplainThemselves_data() {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QString>("message");
        QTest::newRow("not on the server") << 404 << "No pronunciation found for \"Florist\".";
        QTest::newRow("server error") << 500 << "No pronunciation found for \"Florist\".";
        QTest::newRow("connection dropped") << 0 << "Could not load pronunciation for \"Florist\".";
    }
    void failedFetchesExplainThemselves() {
        QFETCH(int, status);
        QFETCH(QString, message);
        // Status 0 stands for a dropped connection: the response keeps 200 but is cut off before
        // it is answered.
        HttpTestServer::Response r = HttpTestServer::status(status ? status : 200, "not found");
        r.dropConnection = status == 0;
        server->route("GET", "/media/Vocabulary/florist.mp3", r);
        LogCapture log;
        waitTask(ctrl->playWord(loaded(1)));
        // A 404 and a 500 both read as "No pronunciation found", while a dropped connection reads
        // as "Could not load", so the wording tells a missing clip from a network failure.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, "Audio unavailable");
        QCOMPARE(messages.first().text, message);
        QVERIFY(!QFile::exists(mp3("florist")));
        QVERIFY(!ctrl->isDownloading(1));
        QCOMPARE(ctrl->playingId.get(), -1);
        // Nothing reached the player, and no partial file is left behind.
        QVERIFY(backend->commands.isEmpty());
        // The next tap tries again.
        const int asked = server->requestCount();
        waitTask(ctrl->playWord(loaded(1)));
        // A failure is not remembered: the next tap asks the server again.
        QVERIFY(server->requestCount() > asked);
    }

    void aFileThatWillNotPlayAfterFetchingExplainsItself() {
        server->route("GET", "/media/Vocabulary/florist.mp3", HttpTestServer::ok(mp3Clip("that will not play")));
        // The fetched clip is stored at this path, and the scripted backend refuses it, so the
        // fetch succeeds but the play fails.
        backend->failing.insert(mp3("florist"));
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(messages.size(), 1);
        // A clip that arrives but will not play gets the same "Could not load" wording as a
        // dropped connection.
        QCOMPARE(messages.first().text, "Could not load pronunciation for \"Florist\".");
        QCOMPARE(ctrl->playingId.get(), -1);
    }

    // A stored file the player cannot open (an error page an older version
    // kept) is logged and removed: the next tap fetches the word again.
    void aStoredFileThatWillNotPlayIsRemovedAndFetchedAgain() {
        // Catering plays first, so a mark is already set when the bad file is tapped; afterwards
        // the mark is -1 and not left on Catering.
        QVERIFY(writeFile(mp3("catering"), "mp3"));
        QVERIFY(writeFile(mp3("florist"), "<html>Sign in</html>"));
        backend->failing.insert(mp3("florist"));
        waitTask(ctrl->playWord(loaded(2)));
        QCOMPARE(ctrl->playingId.get(), 2);
        LogCapture log;
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(ctrl->playingId.get(), -1);
        QVERIFY(messages.isEmpty());
        const QStringList lines = log.lines().filter("vocab_florist.mp3");
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("\x1b[33mRemoved ")); // a warning: removed, fetched again
        QVERIFY(lines[1].startsWith("\x1b[31m"));         // an error line
        QVERIFY(!QFile::exists(mp3("florist")));

        backend->failing.clear();
        // With the refusal lifted and a typed audio answer, the next tap finds no file, fetches it
        // once and plays it.
        server->route("GET", "/media/Vocabulary/florist.mp3", HttpTestServer::ok(mp3Clip("sound"), "audio/mpeg"));
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(server->requestCount("/media/Vocabulary/florist.mp3"), 1);
        QCOMPARE(readFile(mp3("florist")), mp3Clip("sound"));
        QCOMPARE(ctrl->playingId.get(), 1);
    }

    // A stored word that will not load is removed only when the engine cannot
    // decode it: without a sound system it stays, and nothing is fetched.
    void storedWordIsRemovedOnlyWhenItIsNoClip_data() { addStoredClipFailureRows(); }
    // Rows come from addStoredClipFailureRows: the engine's message, the kind of failure, and
    // whether that kind should remove the file.
    void storedWordIsRemovedOnlyWhenItIsNoClip() {
        QFETCH(QString, message);
        QFETCH(AudioFailure, failure);
        QFETCH(bool, removed);
        // A real tone clip, so only the scripted failure kind decides whether the file goes, not
        // its content.
        QVERIFY(writeFile(mp3("florist"), testData("tone_3s.mp3")));
        backend->failing.insert(mp3("florist"));
        backend->failingWith = message;
        backend->failingAs = failure;
        LogCapture log;
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(QFile::exists(mp3("florist")), !removed);
        QCOMPARE(log.lines().filter("Removed ").size(), removed ? 1 : 0);
        // Besides the player's line and the tap's line, a removal adds its own warning line that
        // quotes the message, which gives 3 lines instead of 2.
        QCOMPARE(log.lines().filter(message).size(), removed ? 3 : 2); // the player's line and the tap's
        QCOMPARE(ctrl->playingId.get(), -1);
        // Even after a removal nothing is fetched on this tap; fetching waits for the next one.
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(messages.isEmpty());
    }

    // A 200 answer that is no clip is not kept: the tap says there is no
    // pronunciation, and the next tap asks the server again.
    void answerThatIsNoClipIsNotStored_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("a portal's page") << QByteArray("<html><body>Log in to continue</body></html>") << QByteArray("text/html");
        // Bytes that no decoder reads as audio, served with a generic binary type.
        QTest::newRow("random bytes") << QByteArray("\x13\x88\xfe\x01garbage", 11) << QByteArray("application/octet-stream");
    }
    void answerThatIsNoClipIsNotStored() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        server->route("GET", "/media/Vocabulary/florist.mp3", HttpTestServer::ok(body, type));
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, "No pronunciation found for \"Florist\".");
        QVERIFY(!QFile::exists(mp3("florist")));
        QVERIFY(backend->commands.isEmpty());
        waitTask(ctrl->playWord(loaded(1)));
        // Two requests: the rejected answer was neither stored nor remembered.
        QCOMPARE(server->requestCount("/media/Vocabulary/florist.mp3"), 2);
    }

    // The word is one path segment of the address and names its file as it is.
    void aWordWithUrlCharactersFetchesItsOwnFile() {
        // The fallback answers any path, so the test sees whatever target the controller builds.
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::ok(mp3Clip("x"), "audio/mpeg"); });
        VocabModel odd;
        odd.originalId = 77;
        odd.word = "X#Y?z=1";
        waitTask(ctrl->playWord(odd));
        QCOMPARE(server->requestCount(), 1);
        // The key is lower-cased and percent-encoded as one segment: # becomes %23, ? becomes %3F
        // and = becomes %3D, so no character starts a fragment or a query.
        QCOMPARE(server->requests().first().target, QByteArray("/media/Vocabulary/x%23y%3Fz%3D1.mp3"));
        // The file on disk keeps the lower-cased word with no encoding.
        QCOMPARE(readFile(mp3("x#y?z=1")), mp3Clip("x"));
        QCOMPARE(ctrl->playingId.get(), 77);
    }

    // The playing mark follows whatever happens to the shared player.
    void playingMarkClears_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("the clip completes") << "complete";
        QTest::newRow("the player is stopped") << "stop";
        QTest::newRow("another page plays something") << "other";
        QTest::newRow("another word is tapped") << "word";
    }
    void playingMarkClears() {
        QFETCH(QString, event);
        QVERIFY(writeFile(mp3("florist"), "mp3"));
        QVERIFY(writeFile(mp3("catering"), "mp3"));
        // Both files exist, so every branch plays from disk with no request.
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(ctrl->playingId.get(), 1);
        if (event == "complete") {
            QTRY_VERIFY(appAudioPlayer().playing());
            // The scripted backend reports the clip's end; the mark clears on the event, not at
            // once, hence QTRY.
            backend->finishClip();
            QTRY_COMPARE(ctrl->playingId.get(), -1);
        } else if (event == "stop") {
            waitTask(appAudioPlayer().stop());
            QCOMPARE(ctrl->playingId.get(), -1);
        } else if (event == "other") {
            // Another source set straight on the shared player, such as a sentence clip, clears
            // the word's mark even though no word was tapped.
            waitTask(appAudioPlayer().setSource(localAudio(fx->documents() + "/STC.1.mp3", "Sentences", "x")));
            QCOMPARE(ctrl->playingId.get(), -1);
        } else {
            // Tapping another word moves the mark to that word instead of clearing it.
            waitTask(ctrl->playWord(loaded(2)));
            QCOMPARE(ctrl->playingId.get(), 2);
        }
    }

    void wordsThatAreNoFileNameFetchNothing_data() {
        QTest::addColumn<QString>("headword");
        // Blanks trim to an empty key; the other rows hold a path separator or "..", which could
        // point a file name outside the documents folder.
        QTest::newRow("blank") << "   ";
        QTest::newRow("parent folder") << "../settings";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dots inside") << "x..y";
    }
    void wordsThatAreNoFileNameFetchNothing() {
        QFETCH(QString, headword);
        VocabModel w;
        w.originalId = 7;
        w.word = headword;
        waitTask(ctrl->playWord(w));
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(backend->commands.isEmpty());
        QVERIFY(messages.isEmpty());
        QCOMPARE(ctrl->playingId.get(), -1);
        // No vocab_ file of any name was created.
        QVERIFY(QDir(fx->documents()).entryList({"vocab_*"}).isEmpty());
    }

    // The real engine on the PulseAudio null sink: a clip that plays to its
    // end clears the mark, and one it cannot open is logged and clears it too.
    void realEngineClearsTheMark() {
        // Chooses the engine before the real backend is built and installed as the shared player.
        QtAudioBackend::chooseEngine();
        installAppAudioPlayer(std::make_unique<QtAudioBackend>());
        QVERIFY(writeFile(mp3("florist"), testData("tone_3s.mp3")));
        // 4096 bytes of 'x' that no engine decodes as audio.
        QVERIFY(writeFile(mp3("catering"), QByteArray(4096, 'x')));
        waitTask(ctrl->playWord(loaded(1)));
        QCOMPARE(ctrl->playingId.get(), 1);
        // The tone lasts 3 s; the 20 s timeout leaves room for a slow sound system.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->playingId.get(), -1, 20000);
        LogCapture log;
        waitTask(ctrl->playWord(loaded(2)));
        QCOMPARE(ctrl->playingId.get(), -1);
        QVERIFY(!log.lines().filter("vocab_catering.mp3").isEmpty());
        // The engine's refusal is the file's fault: it goes, to be fetched again.
        QVERIFY(!QFile::exists(mp3("catering")));
        // The good clip stays; only the file that the engine refused is deleted.
        QVERIFY(QFile::exists(mp3("florist")));
    }
};

int main(int argc, char **argv) {
    // Fixed zone so the clock-change case means the same everywhere.
    qputenv("TZ", "Europe/London");
    // tzset makes the C library read the TZ just set, before QCoreApplication starts and any local
    // time is computed.
    tzset();
    QCoreApplication app(argc, argv);
    endTests(runTests<TestVocabController>(argc, argv));
}
#include "tst_vocabulary_controller.moc"
