/*
 * Tests the bedtime podcast model. It shuffles a list of sentences into a queue and plays each
 * clip in turn, downloading missing clips from storage, with a counted-down gap between clips,
 * plus pause, skip, restart and a finished view. Gap time is driven by ManualTicks, so a second
 * passes only when the test calls tick, and a scripted backend records the player commands. Speed
 * and gap settings come from a SettingsService registered over a key-value store. cleanup drains
 * the pending ticks and checks that the speech server was never asked.
 */
#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/detach.h"
#include "core/base/service_locator.h"
#include "core/net/endpoints.h"
#include "core/sentences/bedtime_podcast_model.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/manual_ticks.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>
#include <algorithm>

namespace {
// Speech path; cleanup asserts that no test sent it a request.
const QByteArray kSpeechPath = "/v1/audio/speech";

// Builds an in-memory sentence with tag STC.T.<id> and English "Sentence <id>". The question is
// set only when one is given.
SentenceModel sentence(int id, const QString &question = {}) {
    SentenceModel s;
    s.originalId = id;
    s.tag = QStringLiteral("STC.T.%1").arg(id);
    s.english = QStringLiteral("Sentence %1").arg(id);
    if (!question.isEmpty())
        s.question = question;
    return s;
}

// Sentences numbered from 1 to count, in order.
std::vector<SentenceModel> sentences(int count) {
    std::vector<SentenceModel> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(sentence(i));
    return out;
}

// Original ids in row order, used to compare orders.
std::vector<std::int64_t> ids(const std::vector<SentenceModel> &rows) {
    std::vector<std::int64_t> out;
    for (const auto &r : rows)
        out.push_back(r.originalId);
    return out;
}

// What the status line shows, the spinner included.
QString statusLine(const BedtimePodcastModel &m) { return m.loading() ? QStringLiteral("<spinner>") : m.statusText(); }

// Every distinct status line shown in turn.
class StatusLog : public QObject {
public:
    // Starts with the status at construction and appends a line only when it differs from the last
    // one, so repeated changed signals with the same text add nothing.
    explicit StatusLog(const BedtimePodcastModel &m) : lines{statusLine(m)} {
        connect(&m, &BedtimePodcastModel::changed, this, [this, &m] {
            if (lines.last() != statusLine(m))
                lines.append(statusLine(m));
        });
    }
    QStringList lines;
};
} // namespace

class TestBedtimePodcast : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<KeyValueStore> store;
    SettingsService *settings = nullptr;
    ScriptedAudioBackend *backend = nullptr;
    std::unique_ptr<ManualTicks> ticks;

    QString mp3(const SentenceModel &s) { return fx->documents() + "/" + s.tag + ".mp3"; }
    QByteArray storagePath(const SentenceModel &s) { return "/media/Sentences/" + s.tag.toUtf8() + ".mp3"; }
    // Writes the real test tone so that the player can load it.
    void storeClip(const SentenceModel &s) { QVERIFY(writeFile(mp3(s), testData("tone_3s.mp3"))); }

    std::unique_ptr<BedtimePodcastModel> model(std::vector<SentenceModel> list) {
        return std::make_unique<BedtimePodcastModel>(std::move(list));
    }
    // A run over list with every clip stored, started.
    std::unique_ptr<BedtimePodcastModel> startStored(const std::vector<SentenceModel> &list) {
        // Clips are stored before the model is built, so the run finds them locally.
        for (const auto &s : list)
            storeClip(s);
        auto m = model(list);
        m->_start();
        return m;
    }
    // Counts exact commands, while loads counts any command that starts with "load ".
    qsizetype count(const QString &command) const { return backend->commands.count(command); }
    qsizetype loads() const { return backend->commands.filter(QStringLiteral("load ")).size(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        useAsStorage(*server);
        Endpoints::set(Endpoint::SpeechServer, server->baseUrl());
        store = KeyValueStore::open(KeyValueStore::defaultPath());
        // settings points into the registry and stays valid until Services::reset in cleanup.
        settings = &Services::put(std::make_unique<SettingsService>(*store));
        backend = installScriptedAudioPlayer();
        ticks = std::make_unique<ManualTicks>();
    }
    void cleanup() {
        // Runs still counting a gap end at their next second: their pages are gone.
        while (ticks->pending())
            ticks->tick();
        // No test may reach the speech endpoint, because the podcast only downloads from storage.
        QCOMPARE(server->requestCount(kSpeechPath), 0);
        ticks.reset();
        Services::reset();
        store.reset();
        server.reset();
        fx.reset();
    }

    void emptyListCannotStart() {
        auto m = model({});
        // Even an empty list describes itself as "0 sentences".
        QCOMPARE(m->startDescription(),
                 "0 sentences in random order, played straight through. Playback keeps going with the screen off.");
        QVERIFY(!m->canStart());
        // An empty list counts as done from the start, and _start leaves the view at start with no
        // player command.
        QVERIFY(m->done());
        m->_start();
        QCOMPARE(m->view(), BedtimePodcastModel::View::start);
        QVERIFY(backend->commands.isEmpty());
    }

    void queueIsAShuffledCopyEachTime() {
        const auto list = sentences(12);
        auto a = model(list), b = model(list);
        // Sorting the shuffled ids shows the queue holds exactly the listed sentences.
        auto sortedIds = ids(a->queue());
        std::sort(sortedIds.begin(), sortedIds.end());
        QCOMPARE(sortedIds, ids(list));
        // Two openings agree with a chance of 1 in 12!.
        QVERIFY(ids(a->queue()) != ids(b->queue()));
        // sentences() keeps the given order; only queue() is shuffled.
        QCOMPARE(ids(a->sentences()), ids(list));
    }

    void oneStoredSentencePlaysThenCountsDownToTheEnd() {
        const SentenceModel only = sentence(1);
        storeClip(only);
        // A speed of 0.75 must reach the player as "speed 0.75", between load and play.
        settings->podcastSpeed.set(0.75);
        auto m = model({only});
        StatusLog log(*m);
        // Only the first 12 characters are compared, here "1 sentences ".
        QCOMPARE(m->startDescription().left(12), "1 sentences ");
        m->_start();
        QCOMPARE(m->view(), BedtimePodcastModel::View::player);
        QCOMPARE(m->positionText(), "1 of 1");
        QTRY_COMPARE(count("play"), 1);
        QCOMPARE(backend->commands,
                 QStringList({"load " + QUrl::fromLocalFile(mp3(only)).toString(), "speed 0.75", "play"}));
        // The media item carries the sentence's English as its title and "Bedtime podcast" as its
        // second field.
        QCOMPARE(appAudioPlayer().source()->tag, mediaItem(mp3(only), "Sentence 1", "Bedtime podcast"));
        // The only sentence: "Next sentence" does nothing.
        const quint64 run = m->generation();
        waitTask(m->_skip());
        QCOMPARE(m->generation(), run);
        QCOMPARE(count("stop"), 0);

        // With the default gap of 3 s, the status reads "Next in 3 s" after the clip ends, and
        // each tick lowers it by one.
        backend->finishClip();
        QTRY_COMPARE(m->statusText(), "Next in 3 s");
        for (const char *left : {"Next in 2 s", "Next in 1 s"}) {
            // Exactly one tick is pending at each second of the gap.
            QCOMPARE(ticks->pending(), 1);
            ticks->tick();
            QCOMPARE(m->statusText(), left);
        }
        QVERIFY(!m->done());
        // The tick at "Next in 1 s" ends the run, because there is no next sentence.
        ticks->tick();
        QCOMPARE(m->view(), BedtimePodcastModel::View::finished);
        QCOMPARE(m->finishedText(), "That's all 1 sentences.");
        // Empty before start, spinner while loading, empty while playing, then the countdown, then
        // empty when finished.
        QCOMPARE(log.lines, QStringList({"", "<spinner>", "", "Next in 3 s", "Next in 2 s", "Next in 1 s", ""}));
        QCOMPARE(server->requestCount(), 0);
        QCOMPARE(loads(), 1);
    }

    void pauseDuringGapFreezesTheCountdown() {
        auto m = startStored({sentence(1)});
        QTRY_COMPARE(count("play"), 1);
        backend->finishClip();
        QTRY_COMPARE(m->nextIn(), 3);
        // Pausing in the gap shows "Paused", and ticks no longer lower nextIn.
        waitTask(m->_togglePause());
        QCOMPARE(m->statusText(), "Paused");
        for (int i = 0; i < 3; ++i)
            ticks->tick();
        QCOMPARE(m->nextIn(), 3);
        QCOMPARE(m->statusText(), "Paused");
        // Resuming lets the countdown go on; the clip is not played again.
        const QStringList before = backend->commands;
        detach(m->_togglePause());
        // The status changes as soon as resume is detached, without waiting for the task.
        QCOMPARE(m->statusText(), "Next in 3 s");
        ticks->tick();
        QCOMPARE(m->statusText(), "Next in 2 s");
        // No new player command: resuming in the gap does not replay the clip.
        QCOMPARE(backend->commands, before);
    }

    void pauseDuringClipPausesThePlayer() {
        auto m = startStored({sentence(1)});
        QTRY_COMPARE(count("play"), 1);
        waitTask(m->_togglePause());
        QCOMPARE(backend->commands.last(), "pause");
        QVERIFY(!appAudioPlayer().playing());
        QCOMPARE(m->statusText(), "Paused");
        // The run waits at the clip, not in a gap.
        QTest::qWait(0);
        QCOMPARE(ticks->pending(), 0);
        detach(m->_togglePause());
        // Resume plays again without loading the clip again.
        QCOMPARE(count("play"), 2);
        QCOMPARE(loads(), 1);
        backend->finishClip();
        QTRY_COMPARE(m->statusText(), "Next in 3 s");
    }

    void resumeDuringFirstDownloadDoesNotReplayAnOldClip() {
        // Another screen's clip, stopped when the podcast was opened.
        const QString old = fx->documents() + "/old.mp3";
        QVERIFY(writeFile(old, testData("tone_3s.mp3")));
        // Leaves a stopped source in the player, which a resume must not play.
        waitTask(appAudioPlayer().setSource(localAudio(old, "Sentences", "Old")));
        waitTask(appAudioPlayer().stop());
        const SentenceModel only = sentence(1);
        auto slow = HttpTestServer::ok(testData("tone_3s.mp3"), "audio/mpeg");
        // The 200 ms delay keeps the download running while pause and resume are tapped.
        slow.delayMs = 200;
        server->route("GET", storagePath(only), slow);
        auto m = model({only});
        m->_start();
        waitTask(m->_togglePause());
        detach(m->_togglePause());
        // Right after resume nothing plays, because the clip is still downloading.
        QVERIFY(!appAudioPlayer().playing());
        QTRY_COMPARE(count("play"), 1);
        QCOMPARE(appAudioPlayer().source()->location, mp3(only));
        // Two loads, the old clip and the downloaded one; play comes only after the second.
        QCOMPARE(loads(), 2);
    }

    void nextSentenceWhilePausedPlaysTheNextClip() {
        const auto list = sentences(2);
        auto m = startStored(list);
        QTRY_COMPARE(count("play"), 1);
        waitTask(m->_togglePause());
        // Skipping while paused clears the pause, stops the current clip once and plays
        // queue()[1].
        waitTask(m->_skip());
        QCOMPARE(m->index(), 1);
        QVERIFY(!m->paused());
        QCOMPARE(count("stop"), 1);
        QTRY_COMPARE(count("play"), 2);
        QCOMPARE(appAudioPlayer().source()->location, mp3(m->queue()[1]));
        QCOMPARE(m->positionText(), "2 of 2");
        // "Next sentence" on the last one does nothing.
        waitTask(m->_skip());
        QCOMPARE(count("stop"), 1);
    }

    void gapOfZeroShowsNoCountdown() {
        const auto list = sentences(2);
        for (const auto &s : list)
            storeClip(s);
        // With a zero gap, the next clip starts right after the end with no ticks.
        settings->podcastGapSeconds.set(0);
        auto m = model(list);
        StatusLog log(*m);
        m->_start();
        QTRY_COMPARE(count("play"), 1);
        backend->finishClip();
        QTRY_COMPARE(count("play"), 2);
        backend->finishClip();
        QTRY_VERIFY(m->done());
        QCOMPARE(ticks->pending(), 0);
        QVERIFY(log.lines.filter("Next in").isEmpty());
    }

    void unavailableAudioIsSkippedAfterItsGap_data() {
        // Positive kind is an HTTP status for every request, 0 drops every connection, and -1
        // points storage at a server that is destroyed at the end of its block.
        QTest::addColumn<int>("kind");
        QTest::newRow("404") << 404;
        QTest::newRow("server error") << 500;
        QTest::newRow("dropped connection") << 0;
        QTest::newRow("no server") << -1;
    }
    void unavailableAudioIsSkippedAfterItsGap() {
        QFETCH(int, kind);
        const auto list = sentences(2);
        if (kind > 0) {
            server->setFallback([kind](const HttpTestServer::Request &) { return HttpTestServer::status(kind); });
        } else if (kind == 0) {
            HttpTestServer::Response drop;
            drop.dropConnection = true;
            server->setFallback([drop](const HttpTestServer::Request &) { return drop; });
        } else {
            HttpTestServer closed;
            QVERIFY(closed.start());
            useAsStorage(closed);
        }
        // A one-second gap: each unavailable sentence waits one tick before the run goes on.
        settings->podcastGapSeconds.set(1);
        auto m = model(list);
        m->_start();
        // The failed download still gets its gap, and index stays at 0 until the tick.
        QTRY_COMPARE(m->statusText(), "Next in 1 s");
        QCOMPARE(m->index(), 0);
        ticks->tick();
        QTRY_COMPARE(m->statusText(), "Next in 1 s");
        QCOMPARE(m->index(), 1);
        ticks->tick();
        QVERIFY(m->done());
        // Nothing is ever loaded and no file is kept.
        QCOMPARE(loads(), 0);
        for (const auto &s : list)
            QVERIFY(!QFile::exists(mp3(s)));
        // The -1 row has no live server whose requests could be counted.
        if (kind != -1)
            QVERIFY(server->requestCount(storagePath(list[0])) >= 1);
    }

    void downloadedClipIsStoredAndPlayed() {
        const SentenceModel only = sentence(7);
        server->route("GET", storagePath(only), HttpTestServer::ok(testData("tone_3s.mp3"), "audio/mpeg"));
        auto m = model({only});
        m->_start();
        QTRY_COMPARE(count("play"), 1);
        QCOMPARE(readFile(mp3(only)), testData("tone_3s.mp3"));
        QCOMPARE(appAudioPlayer().source()->location, mp3(only));
    }

    void clipThatFailsGoesOnWithTheGap_data() {
        QTest::addColumn<bool>("onLoad");
        QTest::newRow("load fails") << true;
        QTest::newRow("fails while playing") << false;
    }
    void clipThatFailsGoesOnWithTheGap() {
        QFETCH(bool, onLoad);
        const SentenceModel only = sentence(1);
        storeClip(only);
        // One row fails the load on this path; the other fails with a decoder message after play.
        if (onLoad)
            backend->failing.insert(mp3(only));
        auto m = model({only});
        m->_start();
        if (!onLoad) {
            QTRY_COMPARE(count("play"), 1);
            backend->fail("decoder gave up");
        }
        // Either way the run goes on into the 3-second gap.
        QTRY_COMPARE(m->statusText(), "Next in 3 s");
    }

    void reshuffleEndsTheOldRun() {
        const auto list = sentences(3);
        auto m = startStored(list);
        QTRY_COMPARE(count("play"), 1);
        backend->finishClip();
        QTRY_COMPARE(m->nextIn(), 3);
        const quint64 oldRun = m->generation();
        // _restart starts a new run: generation rises by one, index returns to 0, there is no
        // countdown, and the queue is reshuffled from the same sentences.
        waitTask(m->_restart());
        QCOMPARE(m->generation(), oldRun + 1);
        QCOMPARE(m->index(), 0);
        QCOMPARE(m->nextIn(), 0);
        auto sortedIds = ids(m->queue());
        std::sort(sortedIds.begin(), sortedIds.end());
        QCOMPARE(sortedIds, ids(list));
        QTRY_COMPARE(count("play"), 2);
        // The old run's pending second ends it without touching the new one.
        ticks->tick();
        QCOMPARE(m->index(), 0);
        QCOMPARE(m->statusText(), "");
        QCOMPARE(ticks->pending(), 0);
        QCOMPARE(count("play"), 2);
        // Two loads, one for each run.
        QCOMPARE(loads(), 2);
    }

    void finishedViewPlaysAgainReshuffled() {
        settings->podcastGapSeconds.set(0);
        auto m = startStored({sentence(1)});
        QTRY_COMPARE(count("play"), 1);
        backend->finishClip();
        QTRY_COMPARE(m->view(), BedtimePodcastModel::View::finished);
        waitTask(m->_togglePause()); // disabled when done
        QVERIFY(!m->paused());
        waitTask(m->_restart());
        QCOMPARE(m->view(), BedtimePodcastModel::View::player);
        QTRY_COMPARE(count("play"), 2);
    }

    void leavingDuringDownloadStoresTheFileAndPlaysNothing() {
        const SentenceModel only = sentence(1);
        auto slow = HttpTestServer::ok(testData("tone_3s.mp3"), "audio/mpeg");
        slow.delayMs = 200;
        server->route("GET", storagePath(only), slow);
        auto m = model({only});
        m->_start();
        QTRY_COMPARE(server->requestCount(storagePath(only)), 1);
        // Disposing while the GET is in flight stops the player at once.
        m->dispose();
        QCOMPARE(backend->commands, QStringList{"stop"});
        // The download still completes and is written to disk.
        QTRY_VERIFY(QFile::exists(mp3(only)));
        QCOMPARE(readFile(mp3(only)), testData("tone_3s.mp3"));
        // The run ended at its check: the page state is as it was left.
        QVERIFY(m->loading());
        QCOMPARE(m->index(), 0);
        QCOMPARE(backend->commands, QStringList{"stop"});

        // Closed and gone while the download runs.
        const SentenceModel second = sentence(2);
        server->route("GET", storagePath(second), slow);
        auto gone = model({second});
        gone->_start();
        QTRY_COMPARE(server->requestCount(storagePath(second)), 1);
        // Destroying the model outright, rather than disposing it, still lets the file be stored
        // and plays nothing.
        gone.reset();
        QTRY_VERIFY(QFile::exists(mp3(second)));
        QCOMPARE(loads(), 0);
    }

    void leavingDuringClipOrGapEndsTheRun_data() {
        QTest::addColumn<bool>("inGap");
        QTest::newRow("clip") << false;
        QTest::newRow("gap") << true;
    }
    void leavingDuringClipOrGapEndsTheRun() {
        QFETCH(bool, inGap);
        const auto list = sentences(2);
        auto m = startStored(list);
        QTRY_COMPARE(count("play"), 1);
        if (inGap) {
            backend->finishClip();
            QTRY_COMPARE(m->nextIn(), 3);
        }
        // Destroying the model during a clip or a gap issues stop.
        m.reset();
        QCOMPARE(backend->commands.last(), "stop");
        // A tick after destruction plus a turn of the event loop must not load the next clip.
        ticks->tick();
        QTest::qWait(0);
        QCOMPARE(loads(), 1);
        QCOMPARE(appAudioPlayer().processingState(), ProcessingState::Idle);
    }

    void slidersShowAtOnceAndStoreOnRelease() {
        // paceText shows two decimals followed by the multiplication sign.
        QCOMPARE(BedtimePodcastModel::paceText(1.0), QStringLiteral("1.00\u00d7"));
        QCOMPARE(BedtimePodcastModel::paceText(0.55), QStringLiteral("0.55\u00d7"));
        QCOMPARE(BedtimePodcastModel::gapText(3), "3s");
        auto m = model(sentences(1));
        // Dragging applies the speed to the setting and the player at once, but writes nothing to
        // the store.
        m->dragPace(1.25);
        QCOMPARE(settings->podcastSpeed(), 1.25);
        QCOMPARE(appAudioPlayer().speed.get(), 1.25);
        QCOMPARE(backend->commands.last(), "speed 1.25");
        QVERIFY(!store->contains(SettingsService::kPodcastSpeed));
        m->releasePace(1.25);
        // The store is written on release and is awaited with QTRY.
        QTRY_COMPARE(store->read(SettingsService::kPodcastSpeed), KeyValueStore::Value(1.25));

        // dragGap rounds 4.6 to 5 whole seconds.
        m->dragGap(4.6);
        QCOMPARE(settings->podcastGapSeconds(), 5);
        QVERIFY(!store->contains(SettingsService::kPodcastGapSeconds));
        m->releaseGap(4.6);
        QTRY_COMPARE(store->read(SettingsService::kPodcastGapSeconds), KeyValueStore::Value(std::int64_t(5)));
    }
};

QUILLET_TEST_MAIN(TestBedtimePodcast)
#include "tst_sentences_bedtime_podcast.moc"
