/*
 * Widget tests of the vocabulary page hosted in a root overlay host, backed by six seeded words, a
 * scripted audio player, a recording notification backend and a local media server. open builds
 * the page at a given size and waits until all six words show; card, placeOf and row reach a card
 * widget, its rectangle in the list's viewport, and the stored row. The tests type into the
 * search, tap chips, resize, open cards, change fonts, use the review menu, the spoiler and the
 * audio button, and check the practice and settings actions, keyboard focus and the shell's tab
 * badge. Each test checks the widgets and also the controller and database behind them.
 */
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/idioms/idiom_controller.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_list_model.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/recording_notification_backend.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/app_bar_chips.h"
#include "ui/shared/card_list.h"
#include "ui/shared/icon_button.h"
#include "ui/shared/ink.h"
#include "ui/shared/search_field.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"
#include "ui/vocabulary/translation_spoiler.h"
#include "ui/vocabulary/vocab_audio_button.h"
#include "ui/vocabulary/vocab_card.h"
#include "ui/vocabulary/vocab_word_details.h"
#include "ui/vocabulary/vocabulary_page.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

namespace {
BuiltInEntry wordEntry(qint64 id, const QString &word) {
    // The Persian gloss is a fixed word followed by the id, which lets the search row for word 900
    // match one word only.
    return BuiltInEntry{{"_id", id},
                        {"Word", word},
                        {"Persian", QStringLiteral("واژه %1").arg(id)},
                        {"Meanings", QVariantList{QVariantMap{{"Pos", "noun"}, {"Definition", "Meaning of " + word}}}}};
}

// Turns a brace list into the QList form that shownIds returns, so the two compare directly.
QList<std::int64_t> ids(std::initializer_list<std::int64_t> list) { return QList<std::int64_t>(list); }

// Florist with something in every section of its details.
BuiltInEntry richEntry() {
    // Starts from the plain entry and replaces its meaning and adds forms, exam examples and a
    // speaking question, so every details section has a text.
    BuiltInEntry e = wordEntry(1, "Florist");
    e["Meanings"] = QVariantList{QVariantMap{
        {"Pos", "noun (person)"}, {"Definition", "A person who sells flowers."}, {"Example", "Ask the florist."}}};
    e["Variants"] = QVariantList{QVariantMap{{"Form", "floristry"}, {"Pos", "noun"}, {"Note", "the trade"}}};
    e["Examples"] = QVariantList{QVariantMap{{"Skill", "Writing"}, {"Scenario", "Task 2"}, {"Text", "Shops close."}}};
    e["SpeakingQnA"] = QVariantList{QVariantMap{{"Part", "Part 1"},
                                                {"Question", "Do you buy flowers?"},
                                                {"Answers", QStringList{"Now and then."}},
                                                {"Tip", "Give a reason."}}};
    return e;
}
} // namespace

class TestVocabularyPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<RootOverlayHost> host;
    RecordingNotificationBackend *notifications = nullptr;
    SettingsService *settings = nullptr;
    VocabController *ctrl = nullptr;
    VocabularyPage *page = nullptr;
    // The ids in list order; every test that calls open waits for exactly these.
    const QList<std::int64_t> all = ids({1, 2, 3, 4, 5, 900});

    // The default width of 600 is under the two-column threshold of 700, so the list shows one
    // column unless a test asks for more.
    void open(int width = 600, int height = 800) {
        page = new VocabularyPage;
        host = std::make_unique<RootOverlayHost>(QSize(width, height), page);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QTRY_COMPARE(page->shownIds(), all);
    }
    VocabCard *card(std::int64_t id) { return page->card(id); }
    VocabModel row(std::int64_t id) { return *waitTask(VocabService::getByOriginalId(id)); }
    // The card's place in the list's viewport.
    QRect placeOf(std::int64_t id) {
        VocabCard *c = card(id);
        // A card that is not built yields an empty rectangle, so callers wait on card() before
        // comparing places.
        return c ? QRect(c->mapTo(page->list()->viewport(), QPoint(0, 0)), c->size()) : QRect();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        Endpoints::set(Endpoint::StorageSecond, server->baseUrl() + "/media");
        auto fake = std::make_unique<RecordingNotificationBackend>();
        notifications = fake.get();
        NotificationService::instance().setBackend(std::move(fake));
        installScriptedAudioPlayer();
        auto &store = Services::put(waitTask(KeyValueStore::openDefault()));
        settings = &Services::put(std::make_unique<SettingsService>(store));
        AppFixture::openDatabase();
        waitTask(VocabService::seedVocab({wordEntry(1, "Florist"), wordEntry(2, "Catering"), wordEntry(3, "Encouraging"),
                                          wordEntry(4, "Procrastinate"), wordEntry(5, "Inclined"), wordEntry(900, "Zebra")}));
        // Word 3 is learned from the start, so the learned chip and the open-card texts have a
        // learned word to show.
        waitTask(VocabService::setLearningStatus(3, LearningStatus::learned));
        ctrl = &Services::put(std::make_unique<VocabController>());
    }
    void cleanup() {
        host.reset();
        server.reset();
        fx.reset();
        // Restores the default theme, so a font change made by one test does not reach the next.
        AppTheme::instance().apply(ThemeSettings{});
    }

    void typingFiltersOnceAfterTheLastKey() {
        open();
        auto *field = page->searchField();
        QSignalSpy filtered(page->model(), &VocabListModel::shownChanged);
        // The filter waits for a pause after the last key: right after typing, the list and the
        // shownChanged count are unchanged.
        QTest::keyClicks(field, "flo");
        // Nothing filtered yet, but the clear button shows from the first key.
        QCOMPARE(page->shownIds(), all);
        QVERIFY(field->clearAction()->isVisible());
        QCOMPARE(filtered.count(), 0);
        QTRY_COMPARE(page->query(), "flo");
        QCOMPARE(page->shownIds(), ids({1}));
        // The three keys gave one filtering, not three.
        QCOMPARE(filtered.count(), 1);
        // Emptying the field brings the whole list back at once.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(page->query(), "");
        QCOMPARE(page->shownIds(), all);
        // So does the clear button, and Escape with text in the field.
        field->setText("cat");
        QTRY_COMPARE(page->shownIds(), ids({2}));
        field->clearAction()->trigger();
        QCOMPARE(page->shownIds(), all);
        field->setText("cat");
        QTRY_COMPARE(page->shownIds(), ids({2}));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(page->shownIds(), all);
    }

    void searchAndChips_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<VocabFilter>("chip");
        QTest::addColumn<QList<std::int64_t>>("shown");
        QTest::addColumn<QString>("empty");
        QTest::newRow("trimmed, any case") << "  FLOR  " << VocabFilter::all << ids({1}) << "";
        // The blanks are trimmed but the case is kept, so the empty text quotes "xYz" as typed.
        QTest::newRow("no hit shows the query as typed") << "  xYz " << VocabFilter::all << ids({})
                                                         << "No words match “xYz”";
        QTest::newRow("the Persian of a word") << "واژه 900" << VocabFilter::all << ids({900}) << "";
        QTest::newRow("learned chip") << "" << VocabFilter::learned << ids({3}) << "";
        QTest::newRow("empty chip") << "" << VocabFilter::favorite << ids({}) << "No words here yet";
        // No word is in learning, so the chip empties the list and the text quotes the query.
        QTest::newRow("chip and search") << "enc" << VocabFilter::learning << ids({}) << "No words match “enc”";
    }
    void searchAndChips() {
        QFETCH(QString, typed);
        QFETCH(VocabFilter, chip);
        QFETCH(QList<std::int64_t>, shown);
        QFETCH(QString, empty);
        open();
        auto *chips = page->findChild<AppBarChipBar *>("vocabChipBar");
        QStringList labels;
        for (auto *c : chips->chips())
            labels << c->data().label;
        QCOMPARE(labels, QStringList({"All", "Favorite", "Learning", "Learned"}));
        // The chips are indexed by the filter's value, so the enum order must match All, Favorite,
        // Learning, Learned.
        chips->chips()[int(chip)]->data().onTap();
        QCOMPARE(page->filter(), chip);
        QVERIFY(chips->chips()[int(chip)]->data().selected);
        page->searchField()->setText(typed);
        QTRY_COMPARE(page->query(), typed);
        QCOMPARE(page->shownIds(), shown);
        QCOMPARE(page->emptyText(), empty);
    }

    void columnsFollowTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("two");
        QTest::addColumn<int>("band");
        QTest::newRow("699") << 699 << false << 699;
        QTest::newRow("700") << 700 << true << 700;
        // At 1600 the two columns together span 1200, so the content band stops growing at that
        // width.
        QTest::newRow("1600") << 1600 << true << 1200;
    }
    void columnsFollowTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, two);
        QFETCH(int, band);
        open(width);
        QTRY_COMPARE(page->twoColumns(), two);
        QTRY_VERIFY(card(1) && card(2));
        const QRect a = placeOf(1), b = placeOf(2);
        if (two) {
            QCOMPARE(a.top(), b.top());
            // The band runs from the left edge of card 1 to the right edge of card 2.
            QCOMPARE(b.right() - a.left() + 1, band);
        } else {
            QVERIFY(b.top() > a.bottom());
            QCOMPARE(a.width(), band);
        }
    }

    void anOpenCardTakesARowOfItsOwn() {
        // At 1000 wide there are two columns of 500 each.
        open(1000, 900);
        QTRY_VERIFY(page->twoColumns());
        page->toggleExpanded(2);
        QTRY_VERIFY(card(2) && card(2)->expanded());
        const QRect a = placeOf(1), b = placeOf(2), c = placeOf(3), d = placeOf(4);
        // Card 1 would have paired with card 2, so with 2 open it stays alone at half width.
        QCOMPARE(a.width(), 500); // alone before the open card, still half
        QCOMPARE(b.width(), 1000);
        QVERIFY(b.top() >= a.bottom());
        // Cards 3 and 4 pair up again below the open row.
        QCOMPARE(c.top(), d.top());
        QVERIFY(c.top() >= b.bottom());
        QVERIFY(card(2)->details() && card(2)->details()->isVisible());
        // Rows never overlap: the open row is as tall as its card.
        QCOMPARE(page->list()->rowRect(1).height(), b.height());
        // The details made on opening are walked by the list, not by the window's Tab chain.
        for (QWidget *w : page->list()->viewport()->findChildren<QWidget *>())
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
    }

    void cardLooks_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("favourite");
        // An accent of 0 stands for a card with no accent colour.
        QTest::addColumn<QRgb>("accent"); // 0: none
        QTest::addColumn<QList<int>>("badges");
        QTest::addColumn<QString>("pill");
        // Status 1 is learning and 2 is learned, through learningStatusFromIndex; a learning
        // favourite shows the flag badge before the heart and takes the learning colour.
        QTest::newRow("learning favourite") << 1 << true << VocabCard::learningColor
                                            << QList<int>{Icons::Flag, Icons::Favorite} << "Learning";
        QTest::newRow("learned") << 2 << false << VocabCard::learnedColor << QList<int>{Icons::CheckCircle} << "Learned";
        QTest::newRow("favourite only") << 0 << true << VocabCard::favoriteColor << QList<int>{Icons::Favorite}
                                        << "Remember to learn";
        QTest::newRow("plain") << 0 << false << QRgb(0) << QList<int>{} << "Remember to learn";
    }
    void cardLooks() {
        QFETCH(int, status);
        QFETCH(bool, favourite);
        QFETCH(QRgb, accent);
        QFETCH(QList<int>, badges);
        QFETCH(QString, pill);
        VocabModel w;
        w.originalId = 1;
        w.word = "Florist";
        w.learningStatus = learningStatusFromIndex(status);
        w.isFavorite = favourite;
        VocabCard c;
        c.bind(w, false, true);
        // A card with no accent returns no colour, which maps to 0 to match the plain row.
        QCOMPARE(c._accentColor() ? c._accentColor()->rgba() : QRgb(0), accent);
        QList<int> shown;
        for (const auto &b : c._statusBadges())
            shown << int(b.icon);
        QCOMPARE(shown, badges);
        QCOMPARE(c.statusPill()->text(), pill);
        QCOMPARE(int(c.favoriteButton()->glyph()), int(favourite ? Icons::Favorite : Icons::FavoriteBorder));
    }

    // A live change of family and text size reaches every text of the tab,
    // painted or not, and the slanted parts of the details stay slanted.
    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("italic");
        QTest::newRow("list") << "list"
                              << QStringList{"Vocabulary", "All", "Learned", "Florist", "Catering", "Zebra"}
                              << QStringList{};
        QTest::newRow("open card") << "open"
                                   << QStringList{"Encouraging", "Learned", "No review scheduled", "Remind me"}
                                   << QStringList{};
        QTest::newRow("word details")
            << "details"
            << QStringList{"Meanings", "1.", "noun", "A person who sells flowers.", "\u201CAsk the florist.\u201D",
                           "Word forms", "floristry", "(noun)", "IELTS in context", "WRITING\u00A0\u00A0\u00B7",
                           "Task 2", "Shops close.", "Speaking practice", "Part 1", "Do you buy flowers?", "1",
                           "Now and then.", "Give a reason."}
            << QStringList{"(person)", "\u201CAsk the florist.\u201D", "(noun)", "Task 2", "Give a reason."};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, state);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, italic);
        AppTheme::instance().apply(ThemeSettings{});
        // open still waits for all six ids, so seeding the rich entry leaves the other five words
        // in place.
        waitTask(VocabService::seedVocab({richEntry()}));
        // Reloads the controller so that the list holds Florist's rich details before the page is
        // built.
        waitTask(ctrl->load());
        open(800, 1400);
        // The open-card row opens word 3 for its learned and review texts, and the details row
        // opens word 1, whose details are rich; the list row opens nothing.
        const std::int64_t opened = state == "open" ? 3 : state == "details" ? 1 : 0;
        if (opened) {
            page->toggleExpanded(opened);
            QTRY_VERIFY(card(opened) && card(opened)->expanded());
        }
        // Returns an empty string when every listed text took the new family and size and the
        // listed italic parts stayed italic; otherwise it names the fault.
        const QString fault = TextFontRecorder::liveChangeFault({page}, texts, italic);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The review menu pops up in the new font too.
        if (opened)
            QCOMPARE(card(opened)->reviewMenu()->font(), AppTheme::instance().font(14));
    }

    void statusPillAndHeartGoThroughTheController() {
        open();
        page->toggleExpanded(3);
        QTRY_VERIFY(card(3) && card(3)->expanded());
        QCOMPARE(card(3)->statusPill()->text(), "Learned");
        // A click moves learned back to none, so the pill reads "Remember to learn" and the badges
        // go.
        card(3)->statusPill()->click();
        QTRY_COMPARE(card(3)->statusPill()->text(), "Remember to learn");
        QVERIFY(card(3)->_statusBadges().isEmpty());
        QCOMPARE(row(3).learningStatus, LearningStatus::none);
        card(3)->statusPill()->click();
        // A second click moves none to learning, and the controller's count rises to 1.
        QTRY_COMPARE(ctrl->learningCount.get(), 1);
        card(3)->favoriteButton()->click();
        QTRY_VERIFY(row(3).isFavorite);
        QTRY_COMPARE(int(card(3)->favoriteButton()->glyph()), int(Icons::Favorite));
        // The card stays open through the reloads.
        QVERIFY(card(3)->expanded());
    }

    void reviewMenuSetsAndClearsTheReminder() {
        // A fixed clock in the afternoon, so "Tomorrow" lands on the next date at the default
        // 09:00 hour.
        AppClock::set([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 0)); });
        open();
        page->toggleExpanded(1);
        QTRY_VERIFY(card(1) && card(1)->expanded());
        QCOMPARE(card(1)->reviewText(), "No review scheduled");
        QCOMPARE(card(1)->reviewMenuButton()->text(), "Remind me");
        QCOMPARE(card(1)->reviewMenuButton()->toolTip(), "Set review reminder");
        QVERIFY(!card(1)->clearReviewButton()->isVisible());
        QStringList labels;
        for (QAction *a : card(1)->reviewMenu()->actions())
            labels << a->text();
        QCOMPARE(labels, QStringList({"Tomorrow", "In 2 days", "In 3 days", "In 5 days", "In 1 week", "In 2 weeks"}));
        card(1)->reviewMenu()->actions().at(0)->trigger();
        QTRY_COMPARE(card(1)->reviewText(), "Review reminder: tomorrow (5 Mar, 09:00)");
        QCOMPARE(card(1)->reviewMenuButton()->text(), "Change");
        QVERIFY(card(1)->clearReviewButton()->isVisible());
        QCOMPARE(notifications->scheduled.count(20001), 1u);
        // Action 4 is "In 1 week", which replaces the reminder with one seven days on.
        card(1)->reviewMenu()->actions().at(4)->trigger();
        QTRY_COMPARE(card(1)->reviewText(), "Review reminder: in 7 days (11 Mar, 09:00)");
        card(1)->clearReviewButton()->click();
        QTRY_COMPARE(card(1)->reviewText(), "No review scheduled");
        QCOMPARE(card(1)->reviewMenuButton()->text(), "Remind me");
        QVERIFY(notifications->scheduled.empty());
        // Clearing cancels through the same notification id, 20000 plus the word's id.
        QCOMPARE(notifications->calls.last(), "cancel 20001");
    }

    void translationSpoiler() {
        open();
        auto *spoiler = card(900)->spoiler();
        QVERIFY(spoiler->isVisible());
        // While covered the spoiler shows a fixed label in place of the gloss, laid out right to
        // left for Persian.
        QCOMPARE(spoiler->shownText(), "فارسی");
        QCOMPARE(spoiler->layoutDirection(), Qt::RightToLeft);
        QTest::mouseClick(spoiler, Qt::LeftButton);
        QVERIFY(page->revealedIds().contains(900));
        QCOMPARE(card(900)->spoiler()->shownText(), "واژه 900");
        QVERIFY(!card(900)->expanded());
        // The page keeps it uncovered through a search.
        page->searchField()->setText("zeb");
        QTRY_COMPARE(page->shownIds(), ids({900}));
        page->searchField()->clear();
        // The revealed set lives on the page, so the card rebuilt after the search is uncovered
        // again.
        QTRY_VERIFY(card(900) && card(900)->spoiler()->revealed());

        // German: word 900 has no gloss, so its card has no spoiler and is shorter.
        waitTask(settings->setVocabLanguage(VocabLanguage::german));
        // Word 900 has no German gloss, so its spoiler hides, while word 1 keeps one laid out left
        // to right.
        QTRY_VERIFY(!card(900)->spoiler()->isVisible());
        QVERIFY(card(1)->spoiler()->isVisible());
        QCOMPARE(card(1)->spoiler()->layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY(placeOf(900).height() < placeOf(1).height());
        // A card with no spoiler takes the closed height for false; after switching the language
        // to none, word 1 shrinks to the same height.
        QCOMPARE(placeOf(900).height(), VocabCard::closedHeight(false));
        waitTask(settings->setVocabLanguage(VocabLanguage::none));
        QTRY_VERIFY(!card(1)->spoiler()->isVisible());
        QTRY_COMPARE(placeOf(1).height(), VocabCard::closedHeight(false));
    }

    // While the file is fetched the button is busy: it ignores presses but
    // keeps the keyboard focus, so the list stays at the open word.
    void audioButtonWaitsWhileTheFileIsFetched() {
        HttpTestServer::Response slow = HttpTestServer::ok(mp3Clip("sound"));
        // The 400 ms delay keeps the button busy long enough for the checks in between.
        slow.delayMs = 400;
        server->route("GET", "/media/Vocabulary/procrastinate.mp3", slow);
        open(600, 400);
        QVERIFY(host->showActive());
        page->toggleExpanded(4);
        QTRY_VERIFY(card(4) && card(4)->expanded());
        // The card is scrolled into view and the scroll value is recorded, so a jump of the list
        // on a focus change would show.
        page->list()->scrollToRow(page->model()->rowOf(4));
        auto *button = card(4)->audioButton();
        QCOMPARE(button->toolTip(), "Pronounce");
        button->setFocus(Qt::TabFocusReason);
        const int scroll = page->list()->verticalScrollBar()->value();
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_VERIFY(button->isBusy());
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(showsFocusRing(button));
        // Only the fetching word is busy; the next card's button stays usable.
        QVERIFY(card(5)->audioButton()->isEnabled() && !card(5)->audioButton()->isBusy());
        QTest::keyClick(button, Qt::Key_Return); // ignored while busy
        // Both the Enter and the click fall while the button is busy; the single request counted
        // below shows that neither started a second fetch.
        button->click();
        QTRY_VERIFY(button->playing());
        QVERIFY(!button->isBusy());
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(page->list()->verticalScrollBar()->value(), scroll);
        QCOMPARE(int(button->glyph()), int(Icons::PauseCircle));
        QCOMPARE(server->requestCount(), 1);
        // The next Enter pauses the word it plays.
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_VERIFY(!button->playing());
    }

    void fetchFailureShowsItsSnackbar() {
        // A 404 reaches the page as the controller's message, which shows as a snackbar.
        server->route("GET", "/media/Vocabulary/catering.mp3", HttpTestServer::status(404));
        open();
        card(2)->audioButton()->click();
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Audio unavailable");
        QCOMPARE(host->snackbar()->message(), "No pronunciation found for \"Catering\".");
    }

    void practiceReloadsAndRenewsItsBadge() {
        open();
        auto *practice = page->findChild<IconButton *>("vocabPracticeButton");
        // The practice action stays hidden until a page factory is set.
        QVERIFY(!practice->isVisible());
        QWidget *pushed = nullptr;
        page->setOnPractice([&pushed] { return pushed = new QWidget; });
        QVERIFY(practice->isVisible());
        QCOMPARE(practice->toolTip(), "Practice");
        QTRY_COMPARE(page->dueCount(), std::optional<int>(0));
        QCOMPARE(practice->badge(), "");
        practice->click();
        QTRY_VERIFY(pushed && host->topPage() == pushed);
        // What practice changes shows when it closes: the words and the badge.
        waitTask(VocabService::setNextReviewDate(5, QDateTime::currentDateTime().addDays(-1)));
        waitTask(VocabService::setLearningStatus(5, LearningStatus::learning));
        QSignalSpy counted(page, &VocabularyPage::dueCountChanged);
        QVERIFY(Navigator::pop(pushed));
        // Popping the practice page makes the vocabulary page reload, so the due count and the
        // badge both become 1.
        QTRY_COMPARE(page->dueCount(), std::optional<int>(1));
        QCOMPARE(practice->badge(), "1");
        QCOMPARE(ctrl->learningCount.get(), 1);
        QTRY_VERIFY(card(5) && card(5)->_statusBadges().size() == 1);
    }

    void settingsActionShowsOnceSet() {
        open();
        auto *button = page->findChild<IconButton *>("vocabSettingsButton");
        QVERIFY(!button->isVisible());
        QWidget *pushed = nullptr;
        // Like practice, the settings action shows only once a factory is set.
        page->setOnSettings([&pushed] { return pushed = new QWidget; });
        QVERIFY(button->isVisible());
        QCOMPARE(button->toolTip(), "Setting");
        button->click();
        QTRY_VERIFY(pushed && host->topPage() == pushed);
    }

    void keyboardOpensACardAndKeepsItsFocus() {
        open(1000, 900);
        QTRY_VERIFY(page->twoColumns() && card(2));
        // At 1000 wide cards 1 and 2 pair, so opening 2 moves it to a row of its own, and its
        // header must keep the focus.
        card(2)->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card(2)->header(), Qt::Key_Return);
        QTRY_VERIFY(page->expandedIds().contains(2));
        // The open card moved to a row of its own; the focus went with it.
        QTRY_VERIFY(card(2) && card(2)->header()->hasFocus());
        // Space closes the card as Enter opened it, and the focus again follows the card back into
        // its pair.
        QTest::keyClick(card(2)->header(), Qt::Key_Space);
        QTRY_VERIFY(!page->expandedIds().contains(2));
        QTRY_VERIFY(card(2) && card(2)->header()->hasFocus());
    }

    void tabWalksFromTheSearchIntoTheCards() {
        open();
        page->searchField()->setFocus(Qt::TabFocusReason);
        QStringList walked;
        // Ten tabs are enough to pass the chips and reach the second card's header.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f);
            walked << f->objectName();
        }
        // Through the chips, then each card: its header, its pronunciation and its translation.
        const qsizetype header = walked.indexOf("cardHeader");
        QVERIFY2(header > 0, qPrintable(walked.join(", ")));
        // Each card adds three stops, its header, audio button and spoiler, before the next card's
        // header.
        QCOMPARE(walked.mid(header, 4), QStringList({"cardHeader", "audioButton", "translationSpoiler", "cardHeader"}));
    }

    void shellShowsTheTabWithTheLearningBadge() {
        // The shell builds the other tabs as well, and those need their controllers in Services.
        Services::put(std::make_unique<IdiomController>());
        Services::put(std::make_unique<NotebookController>());
        MainShell shell;
        shell.resize(800, 700);
        shell.show();
        shell.buildPages();
        // Page 2 is the vocabulary tab, built on demand through DeferredPage.
        auto *tab = qobject_cast<DeferredPage *>(shell.page(2));
        QTRY_VERIFY(tab->built());
        QVERIFY(qobject_cast<VocabularyPage *>(tab->content()));
        QTRY_COMPARE(ctrl->words.get().size(), 6u);
        QCOMPARE(shell.badgeText(2), "");
        // Word 1 goes from none to learning, which shows a badge of 1; the second call makes it
        // learned and the badge empties.
        waitTask(ctrl->cycleLearning(1));
        QCOMPARE(shell.badgeText(2), "1");
        waitTask(ctrl->cycleLearning(1));
        QCOMPARE(shell.badgeText(2), "");
    }
};

QUILLET_TEST_MAIN(TestVocabularyPage)
#include "tst_vocabulary_page.moc"
