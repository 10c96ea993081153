/*
 * Drives the bedtime podcast page inside an 800×600 overlay host. Each test opens the page on a
 * list of sentences, presses its controls by click or key, then checks labels, focus, stored
 * settings and the commands recorded by the scripted audio backend. init builds a fresh fixture,
 * an HTTP test server whose fallback answers 404, a key-value store with a settings service over
 * it, the scripted player and the host. Every media endpoint points at that server. Clips come
 * from files written into the fixture's documents folder under each sentence's tag. cleanup resets
 * the shared theme and then tears the rest down in reverse order.
 */
#include "core/audio/audio_player.h"
#include "core/base/service_locator.h"
#include "core/net/endpoints.h"
#include "core/sentences/bedtime_podcast_model.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/sentences/bedtime_podcast_page.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {
// Builds a test sentence whose tag comes from its id, e.g. id 1 gives "STC.T.1", the name
// storeClip gives its file. With no question given, the question field stays default-constructed.
SentenceModel sentence(int id, const QString &english, const QString &question = {}) {
    SentenceModel s;
    s.originalId = id;
    s.tag = QStringLiteral("STC.T.%1").arg(id);
    s.english = english;
    if (!question.isEmpty())
        s.question = question;
    return s;
}

// Labels may hold rich text, so their HTML is turned back into plain text. The tests can then
// compare against the raw sentence, line feeds included.
QString plain(const QLabel *label) {
    return label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                               : label->text();
}
} // namespace

class TestBedtimePodcastPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Every media endpoint points here, so nothing the page fetches leaves the test.
    std::unique_ptr<HttpTestServer> server;
    // Backing store for the settings service; tests read it directly to see whether a value has
    // been written yet.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<RootOverlayHost> host;
    // Owned by the service registry after init; the raw pointer is valid until cleanup calls
    // Services::reset.
    SettingsService *settings = nullptr;
    // Its commands list records each player call in order, e.g. "stop" on opening and "play" on
    // start.
    ScriptedAudioBackend *backend = nullptr;

    template <class T = QWidget>
    T *child(QWidget *page, const char *name) {
        auto *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QAbstractButton *button(QWidget *page, const char *name) { return child<QAbstractButton>(page, name); }
    QLabel *label(QWidget *page, const char *name) { return child<QLabel>(page, name); }
    // Writes the same three-second tone as documents/<tag>.mp3. QVERIFY inside a void helper only
    // returns from the helper, not from the calling test.
    void storeClip(const SentenceModel &s) {
        QVERIFY(writeFile(fx->documents() + "/" + s.tag + ".mp3", testData("tone_3s.mp3")));
    }
    // Waits for the open task to finish, then takes the top page of the host; the cast yields null
    // when the top page is another type.
    BedtimePodcastPage *push(std::vector<SentenceModel> list) {
        waitTask(BedtimePodcastPage::open(host->basePage(), std::move(list)));
        return qobject_cast<BedtimePodcastPage *>(host->topPage());
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        // Any request without a more specific handler gets 404.
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::status(404); });
        // All three endpoints share one base URL on the test server.
        for (Endpoint e : {Endpoint::StorageFirst, Endpoint::StorageSecond, Endpoint::SpeechServer})
            Endpoints::set(e, server->baseUrl() + "/media");
        store = KeyValueStore::open(KeyValueStore::defaultPath());
        // The service is registered first and then used through the returned reference.
        settings = &Services::put(std::make_unique<SettingsService>(*store));
        backend = installScriptedAudioPlayer();
        host = std::make_unique<RootOverlayHost>(QSize(800, 600));
        // The host window must be active for focus and key clicks to reach the page.
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // The theme is a shared instance that screenshots changes, so it is reset before anything
        // else is torn down.
        AppTheme::instance().apply(ThemeSettings{});
        // Teardown runs in the reverse order of init: pages go with the host before the services,
        // store, server and fixture.
        host.reset();
        Services::reset();
        store.reset();
        server.reset();
        fx.reset();
    }

    // With zero sentences, the count reads 0, Start is disabled and the player controls stay
    // hidden.
    void emptyListOffersNoStart() {
        auto *page = push({});
        QVERIFY(page);
        QVERIFY(!button(page, "podcastStart")->isEnabled());
        QCOMPARE(plain(label(page, "podcastStartText")),
                 "0 sentences in random order, played straight through. Playback keeps going with the screen off.");
        QCOMPARE(label(page, "podcastStartNote")->text(), "Pace and gap can be changed at any time while it plays.");
        QVERIFY(!child(page, "podcastControls")->isVisible());
    }

    // Opening sends one stop, with depth 2 for the base page plus this page. Escape pops back to
    // depth 1. Once the page object is destroyed, the last player command is a stop again.
    void openingStopsThePlayerAndLeavingStopsItAgain() {
        const SentenceModel s = sentence(1, "Sleep well.");
        storeClip(s);
        auto *page = push({s});
        // Only opening has run here, so exactly one command is recorded.
        QCOMPARE(backend->commands, QStringList{"stop"});
        QCOMPARE(host->depth(), 2);
        QVERIFY(button(page, "podcastStart")->isEnabled());
        QVERIFY(button(page, "podcastStart")->hasFocus());
        QTest::keyClick(button(page, "podcastStart"), Qt::Key_Space);
        QTRY_COMPARE(backend->commands.count("play"), 1);
        // The guarded pointer goes null only when the page is deleted, which happens after the
        // pop; the test waits on it.
        QPointer<BedtimePodcastPage> watch(page);
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(host->depth(), 1);
        QTRY_VERIFY(!watch);
        QCOMPARE(backend->commands.last(), "stop");
    }

    // Starting moves focus to play/pause. Four Tabs then reach skip, pace and gap, and wrap to
    // Back.
    void tabWrapsFromTheLastControlToTheFirst() {
        // Past the last control Tab starts again at Back, not at the view's main control.
        const SentenceModel s = sentence(1, "Sleep well.");
        storeClip(s);
        auto *page = push({s});
        QTest::keyClick(button(page, "podcastStart"), Qt::Key_Space);
        QTRY_VERIFY(button(page, "podcastPlayPause")->hasFocus());
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            // Keys go to whatever holds focus now, read again on each step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"podcastSkip", "podcastPace", "podcastGap", "podcastBack"}));
    }

    // Follows one whole run with a 1-second gap. Pause changes the tooltip to Resume and the
    // status to Paused. Resume records a second play. The finished clip starts the countdown and
    // then the finished view. Play again records a third play.
    void runShowsPlayerThenFinishedView() {
        const SentenceModel s = sentence(1, "The library closes at nine.", "When does the library close?");
        storeClip(s);
        // A 1-second gap keeps the real wait short; the finished view is allowed 10 seconds to
        // appear.
        settings->podcastGapSeconds.set(1);
        auto *page = push({s});
        button(page, "podcastStart")->click();
        // The controls show synchronously on the click, but the first play arrives later, hence
        // the QTRY below.
        QVERIFY(child(page, "podcastControls")->isVisible());
        QCOMPARE(label(page, "podcastPosition")->text(), "1 of 1");
        QCOMPARE(plain(label(page, "podcastEnglish")), s.english);
        QCOMPARE(plain(label(page, "podcastQuestion")), *s.question);
        QTRY_COMPARE(backend->commands.count("play"), 1);
        auto *playPause = button(page, "podcastPlayPause");
        QCOMPARE(playPause->toolTip(), "Pause");
        playPause->click();
        QTRY_COMPARE(playPause->toolTip(), "Resume");
        QCOMPARE(label(page, "podcastStatus")->text(), "Paused");
        playPause->click();
        QTRY_COMPARE(backend->commands.count("play"), 2);
        backend->finishClip();
        QTRY_COMPARE(label(page, "podcastStatus")->text(), "Next in 1 s");
        // One real second of gap, then the finished view.
        QTRY_VERIFY_WITH_TIMEOUT(label(page, "podcastFinishedText")->isVisible(), 10000);
        // The count is not pluralised, so one sentence reads "1 sentences".
        QCOMPARE(label(page, "podcastFinishedText")->text(), "That's all 1 sentences.");
        QVERIFY(!playPause->isEnabled());
        QVERIFY(!button(page, "podcastSkip")->isEnabled());
        QVERIFY(button(page, "podcastReshuffle")->isEnabled());
        button(page, "podcastPlayAgain")->click();
        QTRY_VERIFY(label(page, "podcastPosition")->isVisible());
        QTRY_COMPARE(backend->commands.count("play"), 3);
    }

    // The " \n" sequences must come back from the labels unchanged, spaces before the breaks
    // included.
    void lineFeedsStayLineBreaks() {
        // A cue card and a two-paragraph answer keep their lines.
        const SentenceModel s = sentence(1, "I learned to swim. \nIt changed my life.",
                                         "Describe a skill you learned \nYou should say: \n- what it is \n- how you learned it");
        storeClip(s);
        auto *page = push({s});
        button(page, "podcastStart")->click();
        QCOMPARE(plain(label(page, "podcastEnglish")), s.english);
        QCOMPARE(plain(label(page, "podcastQuestion")), *s.question);
    }

    // The model is started directly, without the Start button. Slider value 10 shows as 1.00× and
    // the right end shows 1.50×. The player's speed follows the drag at once, but the store gets
    // the key only on release.
    void paceDragPlaysAtOnceAndStoresOnRelease() {
        auto *page = push({sentence(1, "One.")});
        page->model()->_start();
        auto *pace = child<QSlider>(page, "podcastPace");
        auto *value = label(page, "podcastPaceValue");
        QCOMPARE(value->text(), QStringLiteral("1.00\u00d7"));
        QCOMPARE(pace->value(), 10);
        // Drag the thumb to the right end.
        const QPoint from(pace->width() / 2, pace->height() / 2);
        QTest::mousePress(pace, Qt::LeftButton, {}, from);
        QTest::mouseMove(pace, QPoint(pace->width() - 1, from.y()));
        QCOMPARE(value->text(), QStringLiteral("1.50\u00d7"));
        QCOMPARE(appAudioPlayer().speed.get(), 1.5);
        // Mid-drag, nothing has been written to the store.
        QVERIFY(!store->contains(SettingsService::kPodcastSpeed));
        QTest::mouseRelease(pace, Qt::LeftButton, {}, QPoint(pace->width() - 1, from.y()));
        QTRY_COMPARE(store->read(SettingsService::kPodcastSpeed), KeyValueStore::Value(1.5));

        // A key step is a whole change: stored at once.
        auto *gap = child<QSlider>(page, "podcastGap");
        QCOMPARE(label(page, "podcastGapValue")->text(), "3s");
        gap->setFocus();
        // One Right key moves the gap from 3s to 4s and is stored without any release.
        QTest::keyClick(gap, Qt::Key_Right);
        QCOMPARE(label(page, "podcastGapValue")->text(), "4s");
        QTRY_COMPARE(store->read(SettingsService::kPodcastGapSeconds), KeyValueStore::Value(std::int64_t(4)));

        // Values set elsewhere move the rows; the slider clamps, the text does not.
        settings->podcastSpeed.set(2.0);
        QCOMPARE(pace->value(), pace->maximum());
        QCOMPARE(value->text(), QStringLiteral("2.00\u00d7"));
    }

    // Each row names a view and the texts that must follow a live font change there.
    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("start") << "start"
                               << QStringList{"Bedtime podcast", "Start listening",
                                              "Pace and gap can be changed at any time while it plays."};
        QTest::newRow("player") << "player"
                                << QStringList{"1 of 2", "Is it late?", "Sleep well.", "Pace", "Gap", "1.00\u00d7", "3s"};
        QTest::newRow("paused") << "paused" << QStringList{"Paused", "Sleep well."};
        QTest::newRow("finished") << "finished" << QStringList{"That's all 1 sentences.", "Play again, reshuffled"};
    }
    // The finished row uses one sentence, so a single finishClip ends the run. The other rows use
    // two, so the player stays on "1 of 2". For the finished row, gap 0 makes the view come
    // without waiting.
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, view);
        QFETCH(QStringList, texts);
        const SentenceModel s = sentence(1, "Sleep well.", "Is it late?");
        storeClip(s);
        auto *page = push(view == "finished" ? std::vector<SentenceModel>{s} : std::vector<SentenceModel>{s, s});
        // Text under the push's fade is drawn into a picture: wait for the page to settle.
        QTRY_VERIFY(!page->graphicsEffect());
        if (view != "start") {
            if (view == "finished")
                settings->podcastGapSeconds.set(0);
            page->model()->_start();
            QTRY_VERIFY(backend->commands.contains("play"));
        }
        if (view == "paused") {
            button(page, "podcastPlayPause")->click();
            QTRY_COMPARE(label(page, "podcastStatus")->text(), "Paused");
        }
        if (view == "finished") {
            backend->finishClip();
            QTRY_VERIFY(label(page, "podcastFinishedText")->isVisible());
        }
        // An empty result means every listed text followed the change; otherwise it describes the
        // first fault.
        const QString fault = TextFontRecorder::liveChangeFault({host.get()}, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The boxes of the slider rows grow with their texts.
        if (view == "player")
            for (const char *name : {"podcastPaceValue", "podcastGapValue"})
                QVERIFY(label(page, name)->width() >= label(page, name)->sizeHint().width());
        // Restores the 3 s gap that the other tests expect to start from.
        settings->podcastGapSeconds.set(3);
    }

    // Writes the three views in both themes to $QUILLET_SHOTS for a look.
    void screenshots() {
        // Without the folder variable, the test skips rather than writing files.
        const QString dir = qEnvironmentVariable("QUILLET_SHOTS");
        if (dir.isEmpty())
            QSKIP("set QUILLET_SHOTS to a folder to write screenshots");
        std::vector<SentenceModel> list;
        // Twelve long sentences, so wrapping and the position text show in the shots.
        for (int i = 1; i <= 12; ++i)
            list.push_back(sentence(i, "Although the figures rose steadily over the decade, the rate of growth slowed "
                                       "noticeably after 2015.",
                                    "What happened to the growth rate?"));
        for (const auto &s : list)
            storeClip(s);
        // Light, dark, and light at text scale 1.5.
        for (int pass = 0; pass < 3; ++pass) {
            ThemeSettings theme;
            // Pass 0 is light at scale 1.0, pass 1 is dark at 1.0, and pass 2 is light at 1.5.
            theme.darkMode = pass == 1;
            theme.textScale = pass == 2 ? 1.5 : 1.0;
            AppTheme::instance().apply(theme);
            const QString suffix = QStringList{"_light.png", "_dark.png", "_scaled.png"}[pass];
            auto *page = push(list);
            QVERIFY(waitForAnimations(host.get()));
            QVERIFY(host->grab().save(dir + "/podcast_start" + suffix));
            // Clearing makes contains("play") see only the play of this run.
            backend->commands.clear();
            page->model()->_start();
            QTRY_VERIFY(backend->commands.contains("play"));
            backend->finishClip();
            // The shot is taken while the model reports a positive nextIn, i.e. during the gap
            // after the first clip.
            QTRY_VERIFY(page->model()->nextIn() > 0);
            QVERIFY(waitForAnimations(host.get()));
            QVERIFY(host->grab().save(dir + "/podcast_player" + suffix));
            // Closing stops the shared player once the page is gone: wait for that first.
            QPointer<BedtimePodcastPage> closing(page);
            Navigator::pop(page);
            QTRY_VERIFY(!closing);
            // A single sentence with a zero gap reaches done straight after finishClip.
            page = push({list[0]});
            settings->podcastGapSeconds.set(0);
            backend->commands.clear();
            page->model()->_start();
            QTRY_VERIFY(backend->commands.contains("play"));
            backend->finishClip();
            QTRY_VERIFY(page->model()->done());
            QVERIFY(waitForAnimations(host.get()));
            QVERIFY(host->grab().save(dir + "/podcast_finished" + suffix));
            closing = page;
            Navigator::pop(page);
            QTRY_VERIFY(!closing);
            // Restores the gap so the next pass and later tests start from 3 s.
            settings->podcastGapSeconds.set(3);
        }
        AppTheme::instance().apply(ThemeSettings());
    }
};

// Expands to the test program's main for this class.
QUILLET_TEST_MAIN(TestBedtimePodcastPage)
#include "tst_sentences_bedtime_podcast_page.moc"
