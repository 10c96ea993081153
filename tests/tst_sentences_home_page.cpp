#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/sentences/controller_home_page.h"
#include "core/sentences/sentence_audio.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/scripted_audio_backend.h"
#include "support/wait_task.h"
#include "ui/sentences/home_page.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/rich_text_label.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace {
BuiltInEntry mk(int id, const QString &category, const QString &english, QVariantMap extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Tag", QStringLiteral("STC.A.%1").arg(id)}, {"English", english}, {"Category", category}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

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
    SettingsService *settings = nullptr;

    std::unique_ptr<Homepage> openPage() {
        auto page = std::make_unique<Homepage>();
        page->resize(900, 700);
        page->show();
        if (page->loading()) {
            QSignalSpy loaded(page.get(), &Homepage::sentencesLoaded);
            loaded.wait(5000);
        }
        return page;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences({
            mk(1, "Writing, Speaking", "Cities need better public transport."),
            mk(2, " Speaking", "I usually read before bed.", {{"Question", "Do you like reading?"}, {"NumOfPlaybacks", 1}}),
            mk(3, "Reading", "Sleep helps memory.", {{"Question", ""}, {"Description", "note about aaa"}}),
        }));
    }
    void cleanup() { fx.reset(); }

    void chipsFollowCategoriesAndSavedOrder() {
        auto page = openPage();
        QCOMPARE(chipLabels(*page), QStringList({"All", "Favorite", "Reading", "Speaking", "Writing"}));
        waitTask(settings->setTabOrder({"Writing", "Gone", "All"}));
        QCOMPARE(chipLabels(*page), QStringList({"Writing", "All", "Favorite", "Reading", "Speaking"}));
        QCOMPARE(page->selectedTab(), "All");
        page->selectTab("Speaking");
        for (auto *chip : page->findChild<AppBarChipBar *>("homeChipBar")->chips())
            QCOMPARE(chip->data().selected, chip->data().label == "Speaking");
    }

    void searchIsTrimmedAndCaseBlind_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<std::int64_t>>("shown");
        QTest::newRow("spaces only") << "   " << QList<std::int64_t>{1, 2, 3};
        QTest::newRow("tag") << "stc.a.2" << QList<std::int64_t>{2};
        QTest::newRow("question") << "  LIKE reading " << QList<std::int64_t>{2};
        QTest::newRow("description") << "aaa" << QList<std::int64_t>{3};
        QTest::newRow("nothing") << "zebra" << QList<std::int64_t>{};
    }
    void searchIsTrimmedAndCaseBlind() {
        QFETCH(QString, typed);
        QFETCH(QList<std::int64_t>, shown);
        auto page = openPage();
        page->findChild<QToolButton *>("homeSearchButton")->click();
        QVERIFY(page->searchOpen());
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        field->setText(typed);
        QCOMPARE(page->searchText(), typed.trimmed());
        QCOMPARE(page->shownIds(), shown);
        auto *body = page->findChild<QStackedWidget *>();
        QCOMPARE(body->currentWidget()->objectName(), shown.isEmpty() ? QString("homeEmpty") : QString("homeList"));
        // A match in the question is highlighted on the card; one in the description is not.
        if (QTest::currentDataTag() == QByteArray("question"))
            QVERIFY(page->card(2)->findChild<RichTextLabel *>("question")->text().contains("font-weight:700"));
        if (QTest::currentDataTag() == QByteArray("description"))
            QVERIFY(!page->card(3)->findChild<RichTextLabel *>("english")->text().contains("font-weight:700"));
    }

    void favoriteTab() {
        auto page = openPage();
        page->selectTab("Favorite");
        QVERIFY(page->shownIds().isEmpty());
        QCOMPARE(page->findChild<QStackedWidget *>()->currentWidget()->objectName(), "homeEmpty");
        page->selectTab("All");
        auto *card = page->card(1);
        QCOMPARE(card->findChild<QLabel *>("favoriteText")->text(), "Add to Favorite");
        card->onFavorite();
        QTRY_COMPARE(card->findChild<QLabel *>("favoriteText")->text(), "Favorite");
        page->selectTab("Favorite");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{1});
        // Un-marking on the Favorite tab removes the card at once.
        card->onFavorite();
        QTRY_VERIFY(page->shownIds().isEmpty());
    }

    void cardShowsPlaysAndQuestionBox() {
        auto page = openPage();
        QCOMPARE(page->card(2)->findChild<QLabel *>("plays")->text(), "1 plays");
        QCOMPARE(page->card(1)->findChild<QLabel *>("plays")->text(), "0 plays");
        QVERIFY(page->card(2)->findChild<QWidget *>("questionBox")->isVisible());
        QVERIFY(!page->card(3)->findChild<QWidget *>("questionBox")->isVisible()); // empty question
        // No stored file: the music-note look once the check is done.
        QTRY_COMPARE(page->card(1)->findChild<QToolButton *>("playButton")->property("playState").toString(), "missing");
        // Showing the list leaves the shared player to the first play.
        QVERIFY(!appAudioPlayerCreated());
    }

    void clipPlayedToItsEndShowsTheNewCount() {
        auto b = std::make_unique<ScriptedAudioBackend>();
        auto *backend = b.get();
        installAppAudioPlayer(std::move(b));
        QFile f(fx->documents() + "/STC.A.2.mp3");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mp3");
        f.close();
        auto page = openPage();
        auto *button = page->card(2)->findChild<QToolButton *>("playButton");
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        backend->finishClip();
        QTRY_COMPARE(page->card(2)->findChild<QLabel *>("plays")->text(), "2 plays");
        QCOMPARE(button->property("playState").toString(), "stored");
        QCOMPARE(page->card(2)->sentence().numOfPlaybacks, 2);
        QTest::qWait(50);
        QCOMPARE(waitTask(DatabaseService::getSentenceByOriginalId(2))->numOfPlaybacks, 2);
    }

    void clearingSearchKeepsTab() {
        auto page = openPage();
        page->selectTab("Speaking");
        page->findChild<QToolButton *>("homeSearchButton")->click();
        page->findChild<QLineEdit *>("homeSearchField")->setText("bed");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{2});
        page->selectTab("All");
        QCOMPARE(page->searchText(), "bed");
        page->findChild<QLineEdit *>("homeSearchField")->clear();
        QCOMPARE(page->selectedTab(), "All");
        QCOMPARE(page->shownIds(), (QList<std::int64_t>{1, 2, 3}));
    }

    void searchFieldOpensAndCloses() {
        auto page = openPage();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        auto *title = page->findChild<QLabel *>("homeTitle");
        page->findChild<QToolButton *>("homeSearchButton")->click();
        QVERIFY(page->searchOpen() && field->isVisible() && !title->isVisible());
        QTRY_VERIFY(field->hasFocus());

        // A context menu on the empty field takes the focus only for a moment.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(field, &popup);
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
        auto *clear = field->findChild<QAction *>("_q_qlineeditclearaction");
        QVERIFY(clear);
        clear->trigger();
        QVERIFY(!page->searchOpen());
        QCOMPARE(page->searchText(), "");
        QCOMPARE(field->text(), "");
        QVERIFY(!field->isVisible() && title->isVisible());
        QCOMPARE(page->selectedTab(), "Speaking");
        QCOMPARE(page->shownIds(), (QList<std::int64_t>{1, 2}));

        // Empty field losing the focus closes the search.
        page->findChild<QToolButton *>("homeSearchButton")->click();
        QTRY_VERIFY(field->hasFocus());
        field->clearFocus();
        QTRY_VERIFY(!page->searchOpen());
        QVERIFY(title->isVisible());
    }

    void playColumnShowsSpeechWhileBusyThenPause() {
        installAppAudioPlayer(std::make_unique<ScriptedAudioBackend>());
        HttpTestServer server;
        QVERIFY(server.start());
        Endpoints::set(Endpoint::StorageFirst, server.baseUrl());
        Endpoints::set(Endpoint::StorageSecond, server.baseUrl());
        Endpoints::set(Endpoint::SpeechServer, server.baseUrl());
        server.route("GET", "/Sentences/STC.A.1.mp3", HttpTestServer::status(404));
        auto speech = HttpTestServer::ok("mp3", "audio/mpeg");
        speech.delayMs = 300;
        server.route("POST", "/v1/audio/speech", speech);
        auto page = openPage();
        auto *column = page->card(1)->findChild<QWidget *>("playColumn");
        auto *button = column->findChild<QToolButton *>("playButton");
        auto *label = column->findChild<QLabel *>("speechLabel");
        QTRY_COMPARE(button->property("playState").toString(), "missing");
        button->click();
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), "AI\nSpeech");
        QVERIFY(!button->isVisible());
        QTRY_COMPARE(button->property("playState").toString(), "playing");
        QVERIFY(button->isVisible() && !label->isVisible());
        button->click();
        QTRY_COMPARE(button->property("playState").toString(), "stored");
        QCOMPARE(CTRLHomePage().playingId.get(), -1);
        Endpoints::reset();
    }

    void hiddenCardTakesTheCurrentSearchWhenShown() {
        auto page = openPage();
        page->findChild<QToolButton *>("homeSearchButton")->click();
        auto *field = page->findChild<QLineEdit *>("homeSearchField");
        auto *english = page->card(2)->findChild<RichTextLabel *>("english");
        field->setText("bed");
        QVERIFY(english->text().contains(">bed</span>"));
        page->selectTab("Reading");
        field->setText("usually");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{});
        page->selectTab("All");
        QCOMPARE(page->shownIds(), QList<std::int64_t>{2});
        QVERIFY(english->text().contains(">usually</span>"));
        QVERIFY(!english->text().contains(">bed</span>"));
    }

    void farCardsCatchUpWhenScrolledNear() {
        QList<BuiltInEntry> many;
        for (int i = 10; i < 90; ++i)
            many << mk(i, "Writing", QStringLiteral("Long list sentence number %1.").arg(i));
        waitTask(DatabaseService::addSentences(many));
        auto page = openPage();
        page->_searchSentences("list");
        auto *first = page->card(10);
        auto *last = page->card(89);
        QVERIFY(first->findChild<RichTextLabel *>("english")->text().contains("font-weight:700"));
        QVERIFY(!last->findChild<RichTextLabel *>("english")->text().contains("font-weight:700"));
        auto *scroll = page->findChild<QScrollArea *>("homeList");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(last->findChild<RichTextLabel *>("english")->text().contains("font-weight:700"));
    }

    void failedFirstReadShowsEmptyText() {
        DatabaseService::close();
        auto page = openPage();
        QVERIFY(!page->loading());
        QCOMPARE(page->findChild<QStackedWidget *>()->currentWidget()->objectName(), "homeEmpty");
    }
};

QTEST_MAIN(TestHomePage)
#include "tst_sentences_home_page.moc"
