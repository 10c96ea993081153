/*
 * Drives the sentence home page end to end on a fresh app fixture, with a real key-value store,
 * settings service and sentence database seeded with three sentences in init. Each test opens the
 * page either alone through openPage or inside a RootOverlayHost through Hosted, and waits for the
 * first load before acting. Hosted is used wherever a snackbar or a pushed page is checked. Audio
 * goes through a scripted backend whose commands and failures the tests control. Clip files are
 * written into the fixture's documents folder under each sentence's tag. The checks cover chips
 * and tab order, search, favourites, playback and speech, plugged-in callbacks, lazy card
 * building, row heights and live font changes.
 */
#include "core/audio/audio_failure.h"
#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/sentence_audio.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/home_page.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/card_list.h"
#include "ui/shared/favorite_button.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shared/search_field.h"
#include "ui/theme/app_theme.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

namespace {
// Builds a raw database entry whose tag is STC.A.<id>. Tests rely on that pattern when they write
// clip files such as STC.A.2.mp3 for sentence 2. Keys in extra are inserted after the defaults and
// replace any default with the same name.
BuiltInEntry mk(int id, const QString &category, const QString &english, QVariantMap extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Tag", QStringLiteral("STC.A.%1").arg(id)}, {"English", english}, {"Category", category}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

bool anyHighlighted(const QList<HomeFilter::Piece> &pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [](const HomeFilter::Piece &p) { return p.highlighted; });
}

// Reads the chip labels, in display order, from the chip bar named homeChipBar.
QStringList chipLabels(Homepage &page) {
    QStringList out;
    for (auto *chip : page.findChild<AppBarChipBar *>("homeChipBar")->chips())
        out << chip->data().label;
    return out;
}
} // namespace

class TestHomePage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Points at the SettingsService held by the service locator and is set in init. Tests change
    // the saved tab order through it.
    SettingsService *settings = nullptr;

    // The page as the shell shows it: the base page of a window's overlay host.
    struct Hosted {
        // Declared before host, so it is built first, since members are built in declaration
        // order; the host is then constructed around this page.
        Homepage *page = new Homepage;
        std::unique_ptr<RootOverlayHost> host = std::make_unique<RootOverlayHost>(QSize(900, 700), page);
        // Shows the host and, if the first read is still running, waits up to 30 s for
        // sentencesLoaded, so tests start on a filled list.
        Hosted() {
            host->show();
            if (page->loading()) {
                QSignalSpy loaded(page, &Homepage::sentencesLoaded);
                loaded.wait(30000);
            }
        }
    };

    // Opens the page on its own, without an overlay host, at the same size as Hosted, and waits
    // for the first load the same way.
    std::unique_ptr<Homepage> openPage() {
        auto page = std::make_unique<Homepage>();
        page->resize(900, 700);
        page->show();
        if (page->loading()) {
            QSignalSpy loaded(page.get(), &Homepage::sentencesLoaded);
            loaded.wait(30000);
        }
        return page;
    }

private slots:
    // The seeded sentences fix the expectations in most tests. They give the categories Reading,
    // Speaking and Writing. Sentence 2 has a question and one play. Sentence 3 has an empty
    // question and a description holding aaa.
    void init() {
        fx = std::make_unique<AppFixture>();
        // The store is registered first because SettingsService is built on it.
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences({
            mk(1, "Writing, Speaking", "Cities need better public transport."),
            mk(2, " Speaking", "I usually read before bed.", {{"Question", "Do you like reading?"}, {"NumOfPlaybacks", 1}}),
            mk(3, "Reading", "Sleep helps memory.", {{"Question", ""}, {"Description", "note about aaa"}}),
        }));
    }
    void cleanup() {
        // The theme is a process-wide singleton. Without this reset, tests that change font, scale
        // or dark mode would carry into the next test.
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
    }

    void chipsFollowCategoriesAndSavedOrder() {
        auto page = openPage();
        // The two fixed tabs come first, then the categories sorted, with " Speaking" from
        // sentence 2 merged into Speaking.
        QCOMPARE(chipLabels(*page), QStringList({"All", "Favorite", "Reading", "Speaking", "Writing"}));
        // A saved order puts its known tabs first. The unknown "Gone" is dropped, and the
        // remaining tabs follow in their default order.
        waitTask(settings->setTabOrder({"Writing", "Gone", "All"}));
        QCOMPARE(chipLabels(*page), QStringList({"Writing", "All", "Favorite", "Reading", "Speaking"}));
        // Reordering the chips leaves the selected tab unchanged.
        QCOMPARE(page->selectedTab(), "All");
        page->selectTab("Speaking");
        for (auto *chip : page->findChild<AppBarChipBar *>("homeChipBar")->chips())
            QCOMPARE(chip->data().selected, chip->data().label == "Speaking");
    }

    void searchIsTrimmedAndCaseBlind_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<std::int64_t>>("shown");
        // A search of only spaces trims to empty and shows every sentence.
        QTest::newRow("spaces only") << "   " << QList<std::int64_t>{1, 2, 3};
        QTest::newRow("tag") << "stc.a.2" << QList<std::int64_t>{2};
        // The surrounding spaces are trimmed, and the capitals in LIKE still match the lower-case
        // question of sentence 2.
        QTest::newRow("question") << "  LIKE reading " << QList<std::int64_t>{2};
        QTest::newRow("description") << "aaa" << QList<std::int64_t>{3};
        QTest::newRow("nothing") << "zebra" << QList<std::int64_t>{};
    }
    void searchIsTrimmedAndCaseBlind() {
        QFETCH(QString, typed);
        QFETCH(QList<std::int64_t>, shown);
        auto page = openPage();
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        QVERIFY(page->searchOpen());
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        field->setText(typed);
        // searchText holds the trimmed form of what was typed.
        QCOMPARE(page->searchText(), typed.trimmed());
        QCOMPARE(page->shownIds(), shown);
        auto *body = page->findChild<QStackedWidget *>();
        // The body switches between the list and the empty text depending on whether any sentence
        // is shown.
        QCOMPARE(body->currentWidget()->objectName(), shown.isEmpty() ? QString("homeEmpty") : QString("homeList"));
        // A match in the question is highlighted on the card; one in the description is not.
        if (QTest::currentDataTag() == QByteArray("question"))
            QVERIFY(anyHighlighted(page->card(2)->questionPieces()));
        if (QTest::currentDataTag() == QByteArray("description"))
            QVERIFY(!anyHighlighted(page->card(3)->englishPieces()));
    }

    void favoriteTab() {
        auto page = openPage();
        // No sentence is marked in init, so the Favorite tab starts empty.
        page->selectTab("Favorite");
        QVERIFY(page->shownIds().isEmpty());
        QCOMPARE(page->findChild<QStackedWidget *>()->currentWidget()->objectName(), "homeEmpty");
        page->selectTab("All");
        auto *card = page->card(1);
        QCOMPARE(card->favoriteButton()->text(), "Add to Favorite");
        // The toggle is stored asynchronously, so the label is polled rather than read at once.
        card->onFavorite();
        QTRY_COMPARE(card->favoriteButton()->text(), "Favorite");
        page->selectTab("Favorite");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{1});
        // Un-marking on the Favorite tab removes the card at once.
        card->onFavorite();
        QTRY_VERIFY(page->shownIds().isEmpty());
    }

    void cardShowsPlaysAndQuestionBox() {
        auto page = openPage();
        // The count comes from NumOfPlaybacks. Sentence 1 has no such key in its entry and reads
        // 0.
        QCOMPARE(page->card(2)->playsText(), "1 plays");
        QCOMPARE(page->card(1)->playsText(), "0 plays");
        QVERIFY(page->card(2)->hasQuestionBox());
        QVERIFY(!page->card(3)->hasQuestionBox()); // empty question
        // No stored file: the music-note look once the check is done.
        QTRY_COMPARE(page->card(1)->findChild<QAbstractButton *>("playButton")->property("playState").toString(), "missing");
        // Showing the list leaves the shared player to the first play.
        QVERIFY(!appAudioPlayerCreated());
    }

    void clipPlayedToItsEndShowsTheNewCount() {
        // Installed before the page is built, so every card plays through the scripted backend.
        auto *backend = installScriptedAudioPlayer();
        // A file named after sentence 2's tag in the documents folder counts as its stored clip.
        QFile f(fx->documents() + "/STC.A.2.mp3");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp3");
        f.close();
        auto page = openPage();
        auto *button = page->card(2)->findChild<QAbstractButton *>("playButton");
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        // A clip that ends normally counts a play. The count moves from 1 to 2 on the card, in its
        // model and, a little later, in the database.
        backend->finishClip();
        QTRY_COMPARE(page->card(2)->playsText(), "2 plays");
        QCOMPARE(button->property("playState").toString(), "stored");
        QCOMPARE(page->card(2)->sentence().numOfPlaybacks, 2);
        // Polled because the database write can complete after the card has updated.
        QTRY_COMPARE(waitTask(DatabaseService::getSentenceByOriginalId(2))->numOfPlaybacks, 2);
    }

    // A clip stopped by the computer's sound system going away: the card
    // leaves its playing mark, the reason shows in plain words, and the next
    // tap plays it again.
    void clipStoppedBySoundSystemSaysSo() {
        auto *backend = installScriptedAudioPlayer();
        QVERIFY(writeFile(fx->documents() + "/STC.A.2.mp3", "mp3"));
        // Hosted rather than openPage, because the overlay host is what shows the snackbar.
        Hosted hosted;
        auto *button = hosted.page->card(2)->findChild<QAbstractButton *>("playButton");
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        // After a sound-system failure the button returns to stored, since the file is still
        // there, and the host shows the failure text.
        backend->fail(SoundSystemText::lost(), AudioFailure::SoundSystem);
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        QTRY_VERIFY(hosted.host->snackbar());
        QCOMPARE(hosted.host->snackbar()->message(), SoundSystemText::lost());
        // Cleared so the check below sees only the commands sent for the retry.
        backend->commands.clear();
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        QVERIFY(backend->commands.contains("play"));
    }

    void clearingSearchKeepsTab() {
        auto page = openPage();
        // The search then narrows the Speaking tab: bed matches only sentence 2.
        page->selectTab("Speaking");
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        page->findChild<QLineEdit *>("homeSearchField")->setText("bed");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{2});
        // Changing tab keeps the search text, and clearing the field keeps the newly chosen tab.
        page->selectTab("All");
        QCOMPARE(page->searchText(), "bed");
        page->findChild<QLineEdit *>("homeSearchField")->clear();
        QCOMPARE(page->selectedTab(), "All");
        QCOMPARE(page->shownIds(), (QList<std::int64_t>{1, 2, 3}));
    }

    void searchFieldOpensAndCloses() {
        auto page = openPage();
        // The window must be active for the focus checks below to hold.
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        auto *title = page->findChild<QLabel *>("homeTitle");
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        QVERIFY(page->searchOpen() && field->isVisible() && !title->isVisible());
        QTRY_VERIFY(field->hasFocus());

        // A context menu on the empty field takes the focus only for a moment.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(field, &popup);
        // The short wait lets any queued reaction to the focus change run before the search state
        // is checked.
        QTest::qWait(20);
        QVERIFY(page->searchOpen());

        // With text the search stays open when the focus goes elsewhere.
        field->setText("bed");
        field->clearFocus();
        QTest::qWait(20);
        QVERIFY(page->searchOpen());

        // The clear button empties the field, closes the search and keeps the tab.
        page->selectTab("Speaking");
        field->setFocus();
        // The field is a SearchField, and the cast reaches its clear action.
        auto *clear = static_cast<SearchField *>(field)->clearAction();
        QVERIFY(clear);
        clear->trigger();
        QVERIFY(!page->searchOpen());
        QCOMPARE(page->searchText(), "");
        QCOMPARE(field->text(), "");
        QVERIFY(!field->isVisible() && title->isVisible());
        QCOMPARE(page->selectedTab(), "Speaking");
        // With the search closed only the Speaking tab filters, which leaves sentences 1 and 2.
        QCOMPARE(page->shownIds(), (QList<std::int64_t>{1, 2}));

        // Empty field losing the focus closes the search.
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        QTRY_VERIFY(field->hasFocus());
        field->clearFocus();
        QTRY_VERIFY(!page->searchOpen());
        QVERIFY(title->isVisible());
    }

    void playColumnShowsSpeechWhileBusyThenPause() {
        installScriptedAudioPlayer();
        HttpTestServer server;
        QVERIFY(server.start());
        // All three endpoints point at the local server, so the routes below answer both the clip
        // download and the speech request.
        Endpoints::set(Endpoint::StorageFirst, server.baseUrl());
        Endpoints::set(Endpoint::StorageSecond, server.baseUrl());
        Endpoints::set(Endpoint::SpeechServer, server.baseUrl());
        // With no stored clip for sentence 1 and a 404 from storage, speech generation is left as
        // the source.
        server.route("GET", "/Sentences/STC.A.1.mp3", HttpTestServer::status(404));
        auto speech = HttpTestServer::ok(mp3Clip("mp3"), "audio/mpeg");
        // The delay keeps the request open long enough to see the busy state.
        speech.delayMs = 300;
        server.route("POST", "/v1/audio/speech", speech);
        auto page = openPage();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto *column = page->card(1)->findChild<QWidget *>("playColumn");
        auto *button = column->findChild<IconButton *>("playButton");
        auto *label = column->findChild<QLabel *>("speechLabel");
        QTRY_COMPARE(button->property("playState").toString(), "missing");
        button->setFocus(Qt::TabFocusReason);
        // Enter on the focused button acts as a click.
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), "AI\nSpeech");
        QCOMPARE(button->property("playState").toString(), "busy");
        // Busy, the button keeps the focus and its mark, and ignores a second Enter.
        QVERIFY(button->isVisible() && button->isBusy());
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(showsFocusRing(button));
        // Neither this Enter nor the click starts anything: the server still records exactly two
        // requests afterwards.
        QTest::keyClick(button, Qt::Key_Return);
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        QVERIFY(button->isVisible() && !label->isVisible());
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(server.requests().size(), 2); // the download, then the speech
        // A CTRLHomePage constructed here reads the playingId the page set: the id of the playing
        // sentence, or -1 when none plays.
        QCOMPARE(CTRLHomePage().playingId.get(), 1);
        // The next Enter pauses the sentence it plays.
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        Endpoints::reset();
    }

    void hiddenCardTakesTheCurrentSearchWhenShown() {
        auto page = openPage();
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        auto highlights = [&page] {
            QStringList out;
            for (const auto &piece : page->card(2)->englishPieces())
                if (piece.highlighted)
                    out << piece.text;
            return out;
        };
        // Sentence 2 is shown, so its card takes the highlight at once.
        field->setText("bed");
        QCOMPARE(highlights(), QStringList{"bed"});
        // On the Reading tab sentence 2 is hidden when the search changes to usually, and no
        // Reading sentence contains that word.
        page->selectTab("Reading");
        field->setText("usually");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{});
        page->selectTab("All");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{2});
        // Shown again, the card highlights the current search rather than the one it last saw.
        QCOMPARE(highlights(), QStringList{"usually"});
    }

    void farCardsCatchUpWhenScrolledNear() {
        // Eighty more sentences, ids 10 to 89, make the list long enough that the last rows start
        // far outside the view.
        QList<BuiltInEntry> many;
        for (int i = 10; i < 90; ++i)
            many << mk(i, "Writing", QStringLiteral("Long list sentence number %1.").arg(i));
        waitTask(DatabaseService::addSentences(many));
        auto page = openPage();
        // Sets the search directly, without going through the search field.
        page->_searchSentences("list");
        QVERIFY(anyHighlighted(page->card(10)->englishPieces()));
        // Far cards are not built until scrolling brings them near.
        QVERIFY(!page->card(89));
        auto *scroll = page->findChild<QAbstractScrollArea *>("homeList");
        // Scrolling to the bottom brings row 89 near, so its card is built then and takes the
        // current search.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(page->card(89));
        QVERIFY(anyHighlighted(page->card(89)->englishPieces()));
    }

    void pluggedInActionsAppearWithTheirCallbacks() {
        installScriptedAudioPlayer();
        Hosted h;
        auto *settingsButton = h.page->findChild<QAbstractButton *>("homeSettingsButton");
        auto *practice = h.page->findChild<IconButton *>("homePracticeButton");
        // Both actions stay hidden until their callbacks are set.
        QVERIFY(!settingsButton->isVisible() && !practice->isVisible());

        // The callback returns the page to push on the host. After the click that page is on top,
        // and pop returns to the home page.
        h.page->setOnSettings([] {
            auto *w = new QWidget;
            w->setObjectName("settingsPage");
            return w;
        });
        QVERIFY(settingsButton->isVisible());
        QCOMPARE(settingsButton->toolTip(), "Setting");
        settingsButton->click();
        QCOMPARE(h.host->topPage()->objectName(), "settingsPage");
        h.host->pop();

        // Practice gets the shown sentences; when it closes the due count is read again.
        QList<std::int64_t> given;
        // Receives the sentences currently shown and returns the page pushed for practice; the ids
        // it receives are recorded.
        h.page->setOnPractice([&given](std::vector<SentenceModel> shown) {
            for (const auto &s : shown)
                given << s.originalId;
            return new QWidget;
        });
        QVERIFY(practice->isVisible());
        QCOMPARE(practice->toolTip(), "Practice");
        // The due count is read asynchronously, so it is polled until it is 0. A zero count shows
        // no badge.
        QTRY_COMPARE(h.page->dueCount(), std::optional<int>(0));
        QCOMPARE(practice->badge(), "");
        // Practice receives only what the Speaking tab shows: sentences 1 and 2.
        h.page->selectTab("Speaking");
        practice->click();
        QTRY_COMPARE(h.host->depth(), 2);
        QCOMPARE(given, (QList<std::int64_t>{1, 2}));
        // A review date one day in the past makes sentence 1 due. Popping the practice page makes
        // the page read the count again, which gives 1.
        waitTask(DatabaseService::updateNextReviewDate(1, AppClock::now().addDays(-1)));
        h.host->pop();
        QTRY_COMPARE(h.page->dueCount(), std::optional<int>(1));
        QCOMPARE(practice->badge(), "1");
        // The search takes the Practice button's place while open.
        h.page->findChild<QAbstractButton *>("homeSearchButton")->click();
        // Opening the search field hides the Practice button.
        QVERIFY(!practice->isVisible());
    }

    void tuneOpensThePlaybackSheetWithTheClipPaused() {
        auto *backend = installScriptedAudioPlayer();
        QFile f(fx->documents() + "/STC.A.2.mp3");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp3");
        f.close();
        Hosted h;
        auto *play = h.page->card(2)->findChild<QAbstractButton *>("playButton");
        auto *tune = h.page->card(2)->findChild<QAbstractButton *>("tuneButton");
        QTRY_COMPARE(play->property("playState").toString(), "stored");
        // The tune button shows only once an open-playback callback is set, and only on cards
        // whose clip is stored.
        QVERIFY(!tune->isVisible()); // nothing to open yet

        std::optional<PlaybackRequest> got;
        h.page->setOnOpenPlayback([&got](const PlaybackRequest &r) { got = r; });
        // Looked up again after the callback is set, then checked to be visible.
        tune = h.page->card(2)->findChild<QAbstractButton *>("tuneButton");
        QVERIFY(tune->isVisible());
        QVERIFY(!h.page->card(1)->findChild<QAbstractButton *>("tuneButton")->isVisible()); // no stored file
        play->click();
        QTRY_COMPARE(CTRLHomePage().playingId.get(), 2);
        // Opening the sheet pauses the playing clip first. Afterwards no sentence is playing and
        // the last backend command is a pause.
        tune->click();
        QTRY_VERIFY(got.has_value());
        QCOMPARE(got->sentence.originalId, 2);
        QCOMPARE(got->context.data(), h.page);
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        QVERIFY(!appAudioPlayer().playing());
        QVERIFY(backend->commands.last().startsWith("pause"));
        // No dictionary action is set yet, so the request carries an empty one.
        QVERIFY(!got->onDictionary);

        // A play counted by the sheet reaches the card.
        waitTask(DatabaseService::incrementPlaybacks(2));
        // The play was counted in the database. Calling onStatsChanged makes the card read the new
        // count, which goes from 1 to 2.
        got->onStatsChanged();
        QTRY_COMPARE(h.page->card(2)->playsText(), "2 plays");

        // The tab's dictionary action is handed on once set.
        QString looked;
        // The callback records the word at once and returns a task that has already finished.
        h.page->setOnDictionary([&looked](QWidget *, QString word) -> QCoro::Task<> {
            looked = word;
            return []() -> QCoro::Task<> { co_return; }();
        });
        // Cleared so the wait below sees the request from the second tune click, which carries the
        // dictionary action.
        got.reset();
        h.page->card(2)->findChild<QAbstractButton *>("tuneButton")->click();
        QTRY_VERIFY(got.has_value());
        waitTask(got->onDictionary(h.page, "transport"));
        QCOMPARE(looked, "transport");
    }

    // Without a sound system the tune button opens nothing, says why, and the
    // clip stays stored.
    void tuneWithoutSoundSaysSoAndKeepsTheClip() {
        auto *backend = installScriptedAudioPlayer();
        const QString clip = fx->documents() + "/STC.A.2.mp3";
        QVERIFY(writeFile(clip, "mp3"));
        // Every play of this file fails with the no-output text, as a sound-system failure.
        backend->failing.insert(clip);
        backend->failingWith = SoundSystemText::noOutput();
        backend->failingAs = AudioFailure::SoundSystem;
        Hosted h;
        bool opened = false;
        h.page->setOnOpenPlayback([&opened](const PlaybackRequest &) { opened = true; });
        const auto tune = [&h] { return h.page->card(2)->findChild<QAbstractButton *>("tuneButton"); };
        QTRY_VERIFY(tune()->isVisible());
        tune()->click();
        QTRY_VERIFY(h.host->snackbar());
        QCOMPARE(h.host->snackbar()->message(), SoundSystemText::noOutput());
        QVERIFY(!opened);
        // The failure leaves the stored file in place, and the tune button stays visible.
        QVERIFY(QFile::exists(clip));
        QVERIFY(tune()->isVisible());
    }

    // The play column keeps room for the tune button only where it shows: a
    // one-line card without a stored file is no taller than its play button needs.
    void tuneRoomOnlyWithAStoredFile() {
        installScriptedAudioPlayer();
        QFile f(fx->documents() + "/STC.A.2.mp3");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp3");
        f.close();
        Hosted h;
        h.page->setOnOpenPlayback([](const PlaybackRequest &) {});
        CardList *list = h.page->list();
        // Row width used to compute the expected heights with heightFor. Its last argument says
        // whether room is kept for the tune button.
        const int width = list->rowRect(0).width();
        QTRY_COMPARE(h.page->card(2)->findChild<QAbstractButton *>("playButton")->property("playState").toString(),
                     "stored");
        // Sentence 2 has a stored clip, so its row keeps room for the tune button. Sentence 1 has
        // none, so its row is shorter.
        QTRY_COMPARE(list->rowRect(1).height(),
                     SentenceListItem::heightFor(h.page->card(2)->sentence(), QString(), width, true));
        QCOMPARE(list->rowRect(0).height(),
                 SentenceListItem::heightFor(h.page->card(1)->sentence(), QString(), width, false));
        QVERIFY(list->rowRect(0).height() < SentenceListItem::heightFor(h.page->card(1)->sentence(), QString(), width, true));
        QVERIFY(list->rowRect(0).height() < 140);
        // Its file arrives: the card grows so the tune button fits inside it.
        QFile g(fx->documents() + "/STC.A.1.mp3");
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("mp3");
        g.close();
        // Runs the file check for sentence 1 now that its file exists. The row then grows to the
        // height that includes tune room.
        waitTask(h.page->card(1)->audio()->checkFileExists());
        QTRY_COMPARE(list->rowRect(0).height(),
                     SentenceListItem::heightFor(h.page->card(1)->sentence(), QString(), width, true));
        SentenceListItem *card = h.page->card(1);
        auto *tune = card->findChild<QAbstractButton *>("tuneButton");
        QTRY_VERIFY(tune->isVisible());
        const QRect tuneInCard(tune->mapTo(card, QPoint(0, 0)), tune->size());
        QVERIFY(card->rect().contains(tuneInCard));
        // The tune button lies inside the card and above the favourite button.
        QVERIFY(tuneInCard.bottom() < card->favoriteButton()->geometry().top());
    }

    // Clips stored before the start, the sheet offered before the sentences
    // are read (as the shell does): every card is as tall as what it shows,
    // and its footer is uncovered and takes a click where it shows.
    void cardsWithClipsStoredAtStartFitTheirFooter() {
        installScriptedAudioPlayer();
        for (int id : {1, 3})
            QVERIFY(writeFile(fx->documents() + QStringLiteral("/STC.A.%1.mp3").arg(id), mp3Clip()));
        auto *page = new Homepage;
        // Set before the host is shown and before the sentences are read, the same order the shell
        // uses.
        page->setOnOpenPlayback([](const PlaybackRequest &) {});
        RootOverlayHost host(QSize(900, 700), page);
        QVERIFY(host.showActive());
        QTRY_VERIFY(!page->loading());
        CardList *list = page->list();
        QCOMPARE(list->cards().size(), 3);
        for (int row = 0; row < 3; ++row) {
            auto *card = static_cast<SentenceListItem *>(list->cardForRow(row));
            const bool tune = card->findChild<QAbstractButton *>("tuneButton")->isVisible();
            // Rows follow the seed order, so only row 1, which is sentence 2, has no stored clip.
            QCOMPARE(tune, row != 1);
            QCOMPARE(card->height(), SentenceListItem::heightFor(card->sentence(), QString(), card->width(), tune));
            // Each card sits exactly in its row rectangle.
            QCOMPARE(card->geometry(), list->rowRect(row));
        }
        for (int row = 0; row < 3; ++row) {
            auto *card = static_cast<SentenceListItem *>(list->cardForRow(row));
            FavoriteButton *favorite = card->favoriteButton();
            QVERIFY(favorite->isVisible());
            QVERIFY(card->rect().contains(QRect(favorite->pos(), favorite->size())));
            QCOMPARE(favorite->text(), "Add to Favorite");
            // Clicking through the host window at the button's centre marks the sentence only if
            // nothing covers that point.
            QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {},
                              favorite->mapTo(&host, favorite->rect().center()));
            QTRY_COMPARE(favorite->text(), "Favorite");
        }
    }

    void screenshots_data() { Screenshots::addRows(QSize(900, 640)); }
    void screenshots() {
        const auto shot = Screenshots::current();
        // Screenshots::current gives no shot when the screenshot directory is unset, and the test
        // is skipped.
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        installScriptedAudioPlayer();
        ThemeSettings theme;
        // Each data row sets its own text scale and dark mode.
        theme.textScale = shot->scale;
        theme.darkMode = shot->dark;
        AppTheme::instance().apply(theme);
        for (int id : {1, 3})
            QVERIFY(writeFile(fx->documents() + QStringLiteral("/STC.A.%1.mp3").arg(id), mp3Clip()));
        auto *page = new Homepage;
        page->setOnOpenPlayback([](const PlaybackRequest &) {});
        RootOverlayHost host(shot->window, page);
        QVERIFY(host.showActive());
        QTRY_VERIFY(!page->loading());
        QVERIFY(waitForAnimations(&host));
        host.grab().save(shot->path(QStringLiteral("home-stored-clips")));
        // A clip stopped by the sound system going away.
        page->card(1)->findChild<QAbstractButton *>("playButton")->click();
        QTRY_VERIFY(appAudioPlayer().playing());
        // The player's backend is the scripted one installed above, so it can be told to fail.
        static_cast<ScriptedAudioBackend &>(appAudioPlayer().backend()).fail(SoundSystemText::lost(), AudioFailure::SoundSystem);
        QTRY_VERIFY(host.snackbar());
        QVERIFY(waitForAnimations(&host));
        host.grab().save(shot->path(QStringLiteral("home-sound-lost")));
    }

    void hugeSingleWordSentenceOpensAndFilters() {
        // A single 1 MB word: wrapping an unbroken run costs the square of its length.
        waitTask(DatabaseService::addSentences({mk(7, "Writing", QString(1 << 20, QLatin1Char('w')))}));
        // The timer covers opening the page, three searches and the paints, all with the new
        // sentence 7 of 1 << 20 = 1,048,576 letters and no break.
        QElapsedTimer clock;
        clock.start();
        auto page = openPage();
        page->grab(); // paints every card
        page->_searchSentences("www");
        page->grab();
        QCOMPARE(page->shownIds(), QList<std::int64_t>{7});
        // A later search must still filter normally after the huge card.
        page->_searchSentences("bed");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{2});
        page->_searchSentences("");
        page->grab();
        // A guard against a hang, not a speed target (bench_home_page measures
        // that): wrapping the run at word boundaries took over 80 s; a loaded
        // machine under the sanitizers takes about 30 s for the whole test.
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        // The card shows the start of the word wrapped across its width.
        page->findChild<CardList *>("homeList")->scrollToRow(3);
        // Row 3, scrolled to above, is sentence 7, which comes after the three seeded sentences.
        SentenceListItem *card = page->card(7);
        QVERIFY(card);
        // The bounds check that the word wraps to many lines while the card's height stays
        // limited.
        QVERIFY(card->height() > 200);
        QVERIFY(card->height() < 20000);
    }

    void searchFieldHintClearButtonAndEscape() {
        auto page = openPage();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        auto *field = page->findChild<SearchField *>("homeSearchField");
        QTRY_VERIFY(field->hasFocus());
        // Focused and empty, the field still paints its hint. The right half of
        // the hint is compared (the cursor waits at its left end) with a field
        // that has no hint.
        QCOMPARE(field->hint(), "Search ...");
        const QRect hintHalf(field->width() / 2, 0, field->fontMetrics().horizontalAdvance(field->hint()) / 2 - 2,
                             field->height());
        const QImage withHint = field->grab(hintHalf).toImage();
        // A field with an empty hint, at the same place and focused, gives the image to compare
        // against.
        SearchField bare(QString(), page.get());
        bare.setGeometry(field->geometry());
        bare.show();
        bare.setFocus();
        QTRY_VERIFY(bare.hasFocus());
        QVERIFY(withHint != bare.grab(hintHalf).toImage());
        field->setFocus();

        // The clear button shows only while there is text, also after a reopen.
        QVERIFY(!field->clearAction()->isVisible());
        field->setFocus();
        QTest::keyClicks(field, "bed");
        QVERIFY(field->clearAction()->isVisible());
        field->clearAction()->trigger();
        QVERIFY(!page->searchOpen());
        page->findChild<QAbstractButton *>("homeSearchButton")->click();
        // After a reopen the field is empty again, so the clear action is hidden.
        QVERIFY(!field->clearAction()->isVisible());

        // Escape clears and closes.
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, "sleep");
        // Sleep matches only sentence 3.
        QCOMPARE(page->shownIds(), QList<std::int64_t>{3});
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!page->searchOpen());
        QCOMPARE(page->searchText(), "");
        // After Escape no search remains, so all three sentences show.
        QCOMPARE(page->shownIds(), (QList<std::int64_t>{1, 2, 3}));
    }

    void tabReachesChipsCardsAndFavourite() {
        auto page = openPage();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto *search = page->findChild<QAbstractButton *>("homeSearchButton");
        search->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // Twelve tabs from the search button. Each reached widget is named by its accessible name,
        // or by its object name when that is empty. Only the first eleven are compared.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            reached << (f->accessibleName().isEmpty() ? f->objectName() : f->accessibleName());
        }
        // Five chips in display order, then Play and Add to Favorite for each of the three cards.
        QCOMPARE(reached.mid(0, 11), (QStringList{"All", "Favorite", "Reading", "Speaking", "Writing", "Play",
                                                  "Add to Favorite", "Play", "Add to Favorite", "Play",
                                                  "Add to Favorite"}));
        // Space on a focused chip selects it; Enter on the favourite control marks the sentence.
        search->setFocus(Qt::TabFocusReason);
        // Four tabs from the search button land on the fourth chip, Speaking.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(page->selectedTab(), "Speaking");
        auto *favorite = page->card(1)->favoriteButton();
        favorite->setFocus(Qt::TabFocusReason);
        QTest::keyClick(favorite, Qt::Key_Return);
        QTRY_COMPARE(page->card(1)->favoriteButton()->text(), "Favorite");
    }

    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("texts");
        // Each row names a page state and the texts that must repaint in the new font when the
        // theme changes in that state.
        QTest::newRow("list") << "list"
                              << QStringList{"Quillet", "All", "Reading", "Do you like reading?",
                                             "Cities need better public transport.", "Add to Favorite", "1 plays",
                                             "New sentences are added regularly — this list is growing fast."};
        QTest::newRow("search") << "search" << QStringList{"bed", "I usually read before", "Favorite"};
        QTest::newRow("favourite") << "favourite" << QStringList{"Favorite", "0 plays"};
        QTest::newRow("empty tab") << "empty" << QStringList{"No sentences found", "Favorite"};
        QTest::newRow("speech busy") << "busy" << QStringList{"AI", "Speech"};
        QTest::newRow("dark") << "dark" << QStringList{"Quillet", "Sleep helps memory."};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, state);
        QFETCH(QStringList, texts);
        // The dark row turns on dark mode; the other rows use the light theme.
        AppTheme::instance().apply(ThemeSettings{"Open Sans", 1.0, state == "dark"});
        auto page = openPage();
        // Waits until sentence 1's file check is done and its play button shows.
        QTRY_VERIFY(page->card(1)->findChild<QAbstractButton *>("playButton")->isVisible());
        if (state == "search") {
            page->findChild<QAbstractButton *>("homeSearchButton")->click();
            page->findChild<QLineEdit *>("homeSearchField")->setText("bed");
        } else if (state == "favourite") {
            waitTask(DatabaseService::toggleFavorite(1));
            // Marks sentence 1 in the database and hands the stored copy to the page, so the card
            // shows the Favorite label.
            page->_updateLocalSentence(*waitTask(DatabaseService::getSentenceByOriginalId(1)));
        } else if (state == "empty") {
            page->selectTab("Favorite");
        } else if (state == "busy") {
            // Marks sentence 1 as busy, so its play column shows the AI Speech label.
            CTRLHomePage().setLoading(1, true);
        }
        const QString fault = TextFontRecorder::liveChangeFault({page.get()}, texts);
        // Reset before the check, because a failing QVERIFY2 returns at once and this line would
        // then not run.
        CTRLHomePage().setLoading(1, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The larger title still fits its box in the middle of the bar.
        auto *title = page->findChild<QLabel *>("homeTitle");
        QTRY_VERIFY(title->width() >= title->sizeHint().width());
    }

    void cardsMeasuredAndBoundAfterAFontChangeUseTheNewFont() {
        QList<BuiltInEntry> many;
        // Sixty long sentences, ids 10 to 69, whose text wraps on a narrow card.
        for (int i = 10; i < 70; ++i)
            many << mk(i, "Writing", QStringLiteral("Sentence number %1 of a long list that wraps on a narrow card.").arg(i));
        waitTask(DatabaseService::addSentences(many));
        auto page = openPage();
        // Narrowed so rows are measured again for a width under 500.
        page->resize(520, 700);
        auto *list = page->list();
        // Measured for the narrow width first.
        QTRY_VERIFY(list->rowRect(3).width() < 500 && list->rowRect(3).height() ==
                    SentenceListItem::heightFor(page->card(10)->sentence(), QString(), list->rowRect(3).width(), false));
        // Row 3 is the first long sentence: its text sets its height.
        const int heightBefore = list->rowRect(3).height();
        // A different font at 1.5 times the scale makes the wrapped text taller.
        AppTheme::instance().apply(ThemeSettings{"Lato", 1.5, false});
        QVERIFY(waitForAnimations(page.get()));
        // Rows near the view are measured again at once, with the new font.
        const int width = list->rowRect(3).width();
        QTRY_COMPARE(list->rowRect(3).height(),
                     SentenceListItem::heightFor(page->card(10)->sentence(), QString(), width, false));
        QVERIFY(list->rowRect(3).height() > heightBefore);
        // A card reused for a far row, bound after the change, paints in the new font.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // Lays out the new scroll position now, so the card for the last row is bound before it is
        // read.
        list->layoutNow();
        SentenceListItem *far = page->card(69);
        QVERIFY(far);
        // Body text at size 15 in the current theme. Every text painted on the far card must be in
        // Lato and at least 80% of this size, with 0.01 slack for rounding.
        const QFont body = AppTheme::instance().font(15);
        int texts = 0;
        for (const auto &item : TextFontRecorder::record(far)) {
            QCOMPARE(item.font.family(), QString("Lato"));
            QVERIFY2(item.font.pointSizeF() >= body.pointSizeF() * 0.8 - 0.01, qPrintable(item.text));
            ++texts;
        }
        // At least three texts were painted, so the font checks did not pass on an empty
        // recording.
        QVERIFY(texts >= 3);
        // The last row's height also follows the new font.
        QCOMPARE(list->rowRect(list->rowCount() - 1).height(),
                 SentenceListItem::heightFor(far->sentence(), QString(), width, false));
    }

    void failedFirstReadShowsEmptyText() {
        // Closing the database makes the first read fail. The page then shows its empty text
        // instead of staying in loading.
        DatabaseService::close();
        auto page = openPage();
        QVERIFY(!page->loading());
        QCOMPARE(page->findChild<QStackedWidget *>()->currentWidget()->objectName(), "homeEmpty");
    }
};

QUILLET_TEST_MAIN(TestHomePage)
#include "tst_sentences_home_page.moc"
