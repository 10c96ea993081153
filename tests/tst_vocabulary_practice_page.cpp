/*
 * Qt Test cases drive the vocabulary practice page end to end: each case stores generated words in
 * the database, opens the page on a root overlay host, and checks the setup, session and summary
 * screens through widget object names and the page's model. Before every case, init builds fresh
 * state: a local HTTP server that answers 404 to anything unscripted and serves as storage, a
 * scripted audio player, the database, and a settings service over a JSON key-value store. It also
 * builds a shown 900×800 host. After every case, cleanup destroys these in the reverse order of
 * creation. Cases set settings and stored words first, then open the page, then act through
 * clicks, keys or the model.
 */
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/models/database_service.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/practice_page_driver.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/visible_widgets.h"
#include "support/wait_task.h"
#include "ui/overlay/content_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/choice_chip.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/tinted_box.h"
#include "ui/theme/app_theme.h"
#include "ui/vocabulary/vocab_practice_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Model = VocabPracticeModel;
using Mode = VocabPracticeModel::Mode;
using Phase = VocabPracticeModel::Phase;

namespace {
// Parses an ISO-8601 date-time without an offset, so it is read as local time; a malformed string
// yields an invalid QDateTime.
QDateTime at(const QString &local) { return QDateTime::fromString(local, Qt::ISODate); }

// Builds one vocabulary row with a single "verb" meaning whose example embeds the headword, e.g.
// word(1, "receive", …) gets "Please receive it."; the default Persian gloss is the exact string
// the tests later compare against, and createdAt is fixed so rows never depend on the clock.
VocabModel word(std::int64_t id, const QString &headword, const QString &definition,
                const QString &persian = QStringLiteral("\u0645\u0639\u0646\u06cc")) {
    VocabModel m;
    m.originalId = id;
    m.word = headword;
    m.persian = persian;
    // This example sentence is what the flashcard screen shows quoted and in italics ("“Please
    // word1 it.”" in the font test).
    m.meanings.push_back({QStringLiteral("verb"), definition, QStringLiteral("Please %1 it.").arg(headword)});
    m.createdAt = at("2026-01-01T08:00:00");
    return m;
}

// Writes all rows inside one write transaction on the shared handle; the vector is taken by value,
// so the lambda's reference capture points at this call's own copy, which outlives the
// transaction.
void store(std::vector<VocabModel> rows) {
    auto &db = DatabaseService::handle();
    db.writeTxn([&] { db.vocabModels().putAll(rows); });
}

// Ids run 1..n with headwords "word<id>" and definitions "meaning number <id>", so n <= 0 gives an
// empty vector; review date and learning status keep their defaults, which the setup screen counts
// as new words.
std::vector<VocabModel> plainWords(int n) {
    std::vector<VocabModel> out;
    for (int id = 1; id <= n; ++id)
        out.push_back(word(id, QStringLiteral("word%1").arg(id), QStringLiteral("meaning number %1").arg(id)));
    return out;
}
} // namespace

// Each private slot is one test case; init and cleanup run around every one of them, so no case
// sees another's database, settings file or pages.
class TestVocabPracticePage : public QObject, PracticePageDriver<VocabPracticePage> {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<RootOverlayHost> host;
    // Points at the service owned by the service registry; set in init and used by cases to choose
    // the vocabulary language before the page opens.
    SettingsService *settings = nullptr;

    // Pushes a new page onto the host; the factory builds the body of the word-details dialog and
    // is empty unless a case needs it, as showDetailsOpensTheWordOverThePage does to record which
    // word was asked for.
    void openPage(VocabPracticePage::DetailsFactory details = {}) {
        push(*host, new VocabPracticePage(std::move(details)));
    }

    // Opens the page on its setup screen, sets mode and pool on the model, then begins; with the
    // default random pool every stored word can be drawn.
    void startSession(VocabMode mode, VocabPool pool = VocabPool::random) {
        openPage();
        model().setMode(mode);
        model().setPool(pool);
        begin();
    }

private slots:
    // The server must be started before it is used as storage, and its 404 fallback means any
    // request the case does not script fails, which is what makes the spelling card report that it
    // has no audio.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::status(404); });
        useAsStorage(*server);
        installScriptedAudioPlayer();
        AppFixture::openDatabase();
        // The settings file lives under the fixture root, so every case starts from empty
        // settings, and the settings service reads and writes through this store.
        auto &kv = Services::put(KeyValueStore::open(fx->root() + "/settings.json"));
        settings = &Services::put(std::make_unique<SettingsService>(kv));
        host = std::make_unique<RootOverlayHost>(QSize(900, 800));
        QVERIFY(host->showActive());
    }
    // Destroys in reverse order of creation: the host and its pages first, then the server, then
    // the fixture.
    void cleanup() {
        host.reset();
        server.reset();
        fx.reset();
    }

    // A focused button on the base page gives focus somewhere to start from, so the test can see
    // it move into the page; open returns a task that the test waits on after Escape, by which
    // point only the base page is left.
    void openedPageClosesOnEscape() {
        store(plainWords(3));
        auto *opener = new QPushButton("Practice", host->basePage());
        opener->setFocus();
        auto opened = VocabPracticePage::open(host->basePage());
        // Polls until the practice page is on top, then points page at it so model() and the
        // lookup helpers address this page.
        QTRY_VERIFY(qobject_cast<VocabPracticePage *>(host->topPage()));
        page = qobject_cast<VocabPracticePage *>(host->topPage());
        QCOMPARE(page->appBar()->title(), "Vocabulary practice");
        QTRY_COMPARE(model().phase(), Phase::setup);
        // The keyboard carries on inside the page, on its first pool chip.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "poolChip");
        QTest::keyClick(host->window(), Qt::Key_Escape);
        waitTask(std::move(opened));
        QCOMPARE(host->depth(), 1);
    }

    // A live change of family and text size reaches every text of each
    // screen, and the example and the reason stay in italics.
    void everyTextFollowsALiveFontChange_data() {
        // Screen to reach, every text that must follow the font change, and the subset of those
        // that must stay italic.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("italic");
        // With one stored word the total line reads "1 words total".
        QTest::newRow("setup") << "setup"
                               << QStringList{"Vocabulary practice", "Words", "Due & new", "Random", "How many words",
                                              "15", "Mixed", "Flashcards", "English \u2192 Persian", "Spelling",
                                              "Start practice", "Your progress", "1 words total"}
                               << QStringList{};
        QTest::newRow("flashcard") << "flashcard"
                                   << QStringList{"1 / 1", "word1", "\u0645\u0639\u0646\u06cc", "meaning number 1",
                                                  "\u201CPlease word1 it.\u201D", "Show details", "Hard"}
                                   << QStringList{"\u201CPlease word1 it.\u201D"};
        QTest::newRow("summary") << "summary"
                                 << QStringList{"Session complete", "1 word reviewed", "Worth another look", "word1",
                                                "Rated hard", "Practice again"}
                                 << QStringList{"Rated hard"};
    }
    // Setup only opens the page; flashcard starts a one-card session and reveals it; summary also
    // grades that card Hard, which ends the session. The recorder returns an empty string when
    // every listed text followed the change, otherwise a description used as the failure message.
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, screen);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, italic);
        store(plainWords(1));
        host->resize(900, 1500); // the whole setup screen in view
        if (screen == "setup") {
            openPage();
        } else {
            startSession(VocabMode::flashcard);
            click("revealButton");
            if (screen == "summary") {
                click("gradeHard");
                QTRY_COMPARE(model().phase(), Phase::summary);
            }
        }
        // Waits until the page carries no graphics effect before the fonts are measured.
        QTRY_VERIFY(!page->graphicsEffect());
        const QString fault = TextFontRecorder::liveChangeFault({host.get()}, texts, italic);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Due count, vocabulary language code or "none", expected due banner (empty when nothing is
    // due), and expected mode tile titles; German adds two translation tiles, no language adds
    // none.
    void setupScreen_data() {
        QTest::addColumn<int>("due");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QStringList>("modes");
        const QStringList withGerman = {"Mixed", "Flashcards", "English \u2192 German", "German \u2192 English",
                                        "Choose the meaning", "Choose the word", "Spelling"};
        const QStringList without = {"Mixed", "Flashcards", "Choose the meaning", "Choose the word", "Spelling"};
        QTest::newRow("nothing due, german") << 0 << "de" << "" << withGerman;
        QTest::newRow("one due, no language") << 1 << "none" << "1 word is due for review" << without;
        QTest::newRow("three due") << 3 << "de" << "3 words are due for review" << withGerman;
    }
    // The first `due` words are made learning and due yesterday while the rest stay new, so due =
    // 3 gives "New (2)" and "Learning (3)"; Struggled and Learned always count 0 here and stay
    // disabled, and Learning is enabled only when due > 0.
    void setupScreen() {
        QFETCH(int, due);
        QFETCH(QString, language);
        QFETCH(QString, banner);
        QFETCH(QStringList, modes);
        settings->vocabLanguage.set(language == "none" ? VocabLanguage(VocabLanguage::none)
                                                       : VocabLanguage::fromCode(language));
        auto words = plainWords(5);
        for (int i = 0; i < due; ++i) {
            words[std::size_t(i)].nextReviewDate = AppClock::now().addDays(-1);
            words[std::size_t(i)].learningStatus = LearningStatus::learning;
        }
        store(words);
        openPage();
        QCOMPARE(label("dueText"), banner);
        QCOMPARE(label("progressTotal"), "5 words total");
        QStringList titles;
        for (auto *t : all<QWidget>("modeTile"))
            titles << t->findChild<QLabel *>("title")->text();
        QCOMPARE(titles, modes);
        // Chips with a count of 0 cannot be chosen.
        QStringList chips, enabled;
        for (auto *c : page->findChildren<ChoiceChip *>("poolChip")) {
            chips << c->text();
            if (c->isEnabled())
                enabled << c->text();
        }
        const QString fresh = QStringLiteral("New (%1)").arg(5 - due);
        const QString learning = QStringLiteral("Learning (%1)").arg(due);
        QCOMPARE(chips, QStringList({"Due & new", "Random", "Struggled (0)", fresh, learning, "Learned (0)"}));
        QStringList expectEnabled = {"Due & new", "Random", fresh};
        if (due > 0)
            expectEnabled << learning;
        QCOMPARE(enabled, expectEnabled);
        QStringList counts;
        for (auto *s : all("segment"))
            counts << s->text();
        // The session size segments are fixed, whatever the number of stored words.
        QCOMPARE(counts, QStringList({"15", "30", "45", "60"}));
    }

    // Words 1 to 5 are marked struggled through the service, and the third chip is the struggled
    // pool. Choosing it replaces the count heading with one row per word, all selected. "Select
    // none" clears them and hides the start button. Clicking the fourth row selects word 4 alone,
    // so the session holds one card.
    void struggledListAndStart() {
        settings->vocabLanguage.set(VocabLanguage::persian);
        auto words = plainWords(6);
        // A blank gloss on word 3 does not drop it from the struggled list; all five rows are
        // still counted.
        words[2].persian = " ";
        store(words);
        for (int id = 1; id <= 5; ++id)
            waitTask(VocabPracticeService::setStruggled(id, true));
        openPage();
        auto *chip = page->findChildren<ChoiceChip *>("poolChip").at(2);
        QCOMPARE(chip->text(), "Struggled (5)");
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(label("selectedText"), "5 of 5 selected");
        QVERIFY(!find<QLabel>("countHeading"));
        auto rows = all("struggledRow");
        QCOMPARE(rows.size(), 5);
        QCOMPARE(find("selectAll")->text(), "Select none");
        click("selectAll");
        QCOMPARE(label("selectedText"), "0 of 5 selected");
        QCOMPARE(find("selectAll")->text(), "Select all");
        QVERIFY(!find("startPractice"));
        QTest::mouseClick(all("struggledRow").at(3), Qt::LeftButton);
        QCOMPARE(label("selectedText"), "1 of 5 selected");
        click("startPractice");
        QTRY_COMPARE(model().phase(), Phase::session);
        QCOMPARE(page->header()->counterText(), "1 / 1");
        QCOMPARE(model().currentCard()->word.originalId, 4);
    }

    // Starting on the first chip, Tab visits Random and New (3), skipping the empty chips, then
    // four segments, five mode tiles (no translation tiles with no language) and the start button.
    void setupIsKeyboardReachable() {
        store(plainWords(3));
        settings->vocabLanguage.set(VocabLanguage::none);
        openPage();
        page->activateWindow();
        QWidget *start = find("startPractice");
        auto *first = page->findChildren<ChoiceChip *>("poolChip").first();
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Capped at 20 presses so a broken tab chain fails the comparison instead of looping
        // forever.
        for (int i = 0; i < 20 && QApplication::focusWidget() != start; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // Chips with no words are passed over.
        QCOMPARE(visited, QStringList({"poolChip", "poolChip", "segment", "segment", "segment", "segment", "modeTile",
                                       "modeTile", "modeTile", "modeTile", "modeTile", "startPractice"}));
        // Space on the second segment and the fifth tile ("Spelling"); focus stays put.
        auto *thirty = all("segment").at(1);
        thirty->setFocus(Qt::TabFocusReason);
        QTest::keyClick(thirty, Qt::Key_Space);
        // Space on the second segment chooses 30 words without moving focus off it.
        QCOMPARE(model().count(), 30);
        QCOMPARE(QApplication::focusWidget()->objectName(), "segment");
        auto *spelling = all<QWidget>("modeTile").at(4);
        spelling->setFocus(Qt::TabFocusReason);
        QTest::keyClick(spelling, Qt::Key_Space);
        QCOMPARE(model().mode(), VocabMode::spelling);
        // Each tile carries its mode in the "mode" property, so focus is checked to be on the
        // Spelling tile itself.
        QCOMPARE(QApplication::focusWidget()->property("mode").toInt(), int(VocabMode::spelling));
        QTest::keyClick(find("startPractice"), Qt::Key_Return);
        QTRY_COMPARE(model().phase(), Phase::session);
        // The spelling field takes the keyboard; Return checks the answer.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "spellingField");
        // A wrong spelling is typed so that Return reveals the card and focus moves to the grade
        // row.
        QTest::keyClicks(QApplication::focusWidget(), "nothing");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(model().revealed());
        // The middle grade has the keyboard, marked: a second Enter grades "Good".
        QCOMPARE(QApplication::focusWidget()->objectName(), "gradeGood");
        QVERIFY(showsFocusRing(QApplication::focusWidget()));
    }

    // Four stored words give four options. After a wrong pick, the answer shows correct, the pick
    // shows wrong and the rest are dimmed. No option accepts another tap. Details and all four
    // grades then appear.
    void choiceCardMarksThePick() {
        store(plainWords(4));
        startSession(VocabMode::meaningMcq);
        QCOMPARE(page->header()->badge()->label(), "Choose the meaning");
        QVERIFY(!find("revealButton"));
        QVERIFY(!find("gradeGood"));
        const QString answer = model().currentCard()->mcq->answer;
        auto options = all<PracticeOption>("mcqOption");
        QCOMPARE(options.size(), 4);
        // Option C, unless it is the answer; then D.
        auto *picked = options[2]->text() == answer ? options[3] : options[2];
        const QString pickedText = picked->text();
        QTest::mouseClick(picked, Qt::LeftButton);
        QVERIFY(model().revealed());
        for (auto *o : all<PracticeOption>("mcqOption")) {
            const auto expected = o->text() == answer       ? PracticeOptionState::correct
                                  : o->text() == pickedText ? PracticeOptionState::wrong
                                                            : PracticeOptionState::dimmed;
            QCOMPARE(o->state(), expected);
            QVERIFY(!o->tappable());
        }
        QVERIFY(find("showDetails"));
        QStringList grades;
        for (auto *g : page->findChildren<PracticeGradeButton *>())
            if (g->isVisibleTo(page))
                grades << g->text();
        QCOMPARE(grades, QStringList({"Repeat", "Hard", "Good", "Easy"}));
    }

    // The spelling card labels its reveal button "Check". A misspelling shows the result box with
    // "right" false and the typed text quoted. Pressing Easy afterwards still records the word as
    // struggled, with "Answered wrong" as the summary reason.
    void spellingShowsTheWrongAnswer() {
        store({word(1, "receive", "to get something")});
        startSession(VocabMode::spelling);
        QCOMPARE(find("revealButton")->text(), "Check");
        // This server has no audio for it: the card says so, and can still be checked.
        QTRY_VERIFY(find<QLabel>("noAudioNote"));
        QCOMPARE(label("noAudioNote"), "No audio for this card");
        auto *field = find<QLineEdit>("spellingField");
        QTest::keyClicks(field, "Recieve");
        click("revealButton");
        auto *box = find<TintedBox>("spellingResult");
        QVERIFY(box);
        QVERIFY(!box->property("right").toBool());
        QCOMPARE(label("resultText"), "receive  (you wrote \"Recieve\")");
        QCOMPARE(label("translationText"), "\u0645\u0639\u0646\u06cc");
        click("gradeEasy");
        QTRY_COMPARE(model().phase(), Phase::summary);
        // Pressing Easy does not override the wrong spelling: word 1 ends up in the struggled
        // list.
        QVERIFY(VocabPracticeService::struggledIds().contains(1));
        QCOMPARE(label("needsWorkReason"), "Answered wrong");
    }

    void hintOnATranslationCard() {
        settings->vocabLanguage.set(VocabLanguage::arabic);
        // Words 1-5 have Arabic glosses; word 1000 has none.
        store({word(1, "reluctant", "unwilling to do something"), word(2, "hesitant", "unwilling to act quickly"),
               word(3, "averse", "strongly unwilling"), word(4, "loath", "unwilling and reluctant"),
               word(1000, "unwilling", "not wanting to do something")});
        startSession(VocabMode::enToFa);
        // Cards of other modes can come first, so each is revealed and graded Good through the
        // model until a translation card is current; the loop relies on one appearing before the
        // session runs out.
        while (model().currentCard()->mode != Mode::enToFa) {
            model().reveal();
            waitTask(model()._grade(VocabGrade::good));
        }
        QCOMPARE(label("question"), "What does it mean in Arabic?");
        // The button offers five options, but only four are shown because the word without an
        // Arabic gloss is left out.
        QCOMPARE(find("hintButton")->text(), "Need a hint? Show 5 options");
        click("hintButton");
        auto options = all<PracticeOption>("hintOption");
        QCOMPARE(options.size(), 4); // the word without a gloss is left out
        QCOMPARE(label("hintHeading"), "Tap the correct option");
        QCOMPARE(options.first()->effectiveDirection(), Qt::RightToLeft);
        // Options are laid out right to left at 16 points for the Arabic glosses.
        QCOMPARE(options.first()->fontSize(), 16.0);
        const std::int64_t id = model().currentCard()->word.originalId;
        int wrongIndex = 0;
        // Finds the first hint option that is not the current word, so the click below is always a
        // wrong pick.
        while (model().hintOptions()->at(std::size_t(wrongIndex)).originalId == id)
            ++wrongIndex;
        QTest::mouseClick(options[wrongIndex], Qt::LeftButton);
        QVERIFY(model().revealed());
        QCOMPARE(label("hintHeading"), "Answer");
        auto after = all<PracticeOption>("hintOption");
        // Hint options keep the model's order, so index i on screen matches hintOptions()[i].
        for (int i = 0; i < after.size(); ++i) {
            const auto &w = model().hintOptions()->at(std::size_t(i));
            QCOMPARE(after[i]->state(), w.originalId == id ? PracticeOptionState::correct
                                        : i == wrongIndex  ? PracticeOptionState::wrong
                                                           : PracticeOptionState::dimmed);
        }
        QVERIFY(find<QLabel>("translationText"));
    }

    // Ten words give "1 / 10"; Repeat puts the card back into the session, so the next card reads
    // "2 / 11".
    void repeatGrowsTheHeaderTotal() {
        store(plainWords(10));
        startSession(VocabMode::flashcard);
        QCOMPARE(page->header()->counterText(), "1 / 10");
        QCOMPARE(page->header()->badge()->label(), "Recall the meaning");
        QCOMPARE(find("revealButton")->text(), "Reveal");
        QVERIFY(!find<QLabel>("meaningLine"));
        click("revealButton");
        QVERIFY(find<QLabel>("meaningLine"));
        click("gradeRepeat");
        QTRY_COMPARE(page->header()->counterText(), "2 / 11");
        QVERIFY(find("revealButton"));
    }

    // A press and release on Easy grades the first card. A double-click then lands on whatever
    // widget the next card has put under the same point. Only one grade may count: the index stays
    // 1 even after a further turn of the event loop.
    void doubleClickOnAGradeGradesOnce() {
        store(plainWords(2));
        startSession(VocabMode::flashcard);
        const std::int64_t first = model().currentCard()->word.originalId;
        click("revealButton");
        QWidget *easy = find("gradeEasy");
        const QPoint pos = easy->mapToGlobal(easy->rect().center());
        QTest::mousePress(easy, Qt::LeftButton);
        QTest::mouseRelease(easy, Qt::LeftButton);
        QWidget *under = QApplication::widgetAt(pos);
        QVERIFY(under);
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFromGlobal(pos));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(pos));
        QTRY_COMPARE(model().index(), 1);
        // Lets any queued event run before the index is checked a second time.
        QTest::qWait(0);
        QCOMPARE(model().index(), 1);
        QCOMPARE(waitTask(VocabService::getByOriginalId(first))->learningStatus, LearningStatus::learned);
        // With ids 1 and 2, 3 - first is the other word, which must remain ungraded.
        QCOMPARE(waitTask(VocabService::getByOriginalId(3 - first))->learningStatus, LearningStatus::none);
    }

    // query_only makes every write fail, so grading shows an error snackbar naming the database
    // path while the session stays open; once writes are allowed again the same buttons grade and
    // the counter moves to "2 / 2".
    void gradeErrorShowsASnackbar() {
        store(plainWords(2));
        startSession(VocabMode::flashcard);
        click("revealButton");
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        click("gradeGood");
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Error");
        QCOMPARE(host->snackbar()->message(), "Your answer could not be saved. The database " +
                                                  DatabaseService::databasePath() + " is read-only, so changes cannot be saved.");
        QCOMPARE(model().phase(), Phase::session);
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
        // The grade buttons are still there, and work now.
        click("gradeGood");
        QTRY_COMPARE(page->header()->counterText(), "2 / 2");
    }

    // The details factory is asked once, for the current card's word. Its widget sits under the
    // headword and translation in a dialog no wider than 600 pixels. Both Escape and the close
    // button shut the dialog and leave the page on top.
    void showDetailsOpensTheWordOverThePage() {
        store(plainWords(4));
        QList<std::int64_t> asked;
        openPage([&asked](const VocabModel &w) {
            asked << w.originalId;
            auto *l = new QLabel("details of " + w.word);
            l->setObjectName("detailsView");
            return l;
        });
        model().setMode(VocabMode::flashcard);
        click("startPractice");
        QTRY_COMPARE(model().phase(), Phase::session);
        click("revealButton");
        click("showDetails");
        QTRY_VERIFY(host->topLayer());
        auto *dialog = qobject_cast<ContentDialog *>(host->topLayer());
        QVERIFY(dialog);
        const VocabModel &w = model().currentCard()->word;
        QCOMPARE(asked, QList<std::int64_t>{w.originalId});
        QCOMPARE(dialog->findChild<QLabel *>("detailsHeadword")->text(), w.word);
        QCOMPARE(dialog->findChild<QLabel *>("detailsTranslation")->text(), w.persian);
        QCOMPARE(dialog->findChild<QLabel *>("detailsView")->text(), "details of " + w.word);
        QVERIFY(dialog->panelRect().width() <= 600);
        QCOMPARE(dialog->findChild<QAbstractButton *>("detailsClose")->toolTip(), "Close");
        // Escape closes the dialog, not the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!host->topLayer());
        QCOMPARE(host->topPage(), page.data());
        click("showDetails");
        QTRY_VERIFY(host->topLayer());
        QTest::mouseClick(host->topLayer()->findChild<QAbstractButton *>("detailsClose"), Qt::LeftButton);
        QTRY_VERIFY(!host->topLayer());
    }

    // One Good grade gives a donut of total 1 in "word" units, a legend of only "Good (1)" and no
    // needs-work section; Practice again returns to setup keeping flashcard mode and the random
    // pool, and Done closes the page.
    void summaryOfOneGoodWord() {
        store(plainWords(1));
        startSession(VocabMode::flashcard);
        click("revealButton");
        click("gradeGood");
        QTRY_COMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("summaryTitle"), "Session complete");
        QCOMPARE(label("summaryReviewed"), "1 word reviewed");
        auto *donut = find<DonutChart>("summaryDonut");
        QCOMPARE(donut->total(), 1);
        QCOMPARE(donut->unitText(), "word");
        QStringList legend;
        for (auto *l : all<QLabel>("legendText"))
            legend << l->text();
        QCOMPARE(legend, QStringList{"Good (1)"});
        QVERIFY(!find<QLabel>("needsWorkHeading"));
        // "Practice again" goes back to the setup screen with the last choices.
        click("practiceAgain");
        QTRY_COMPARE(model().phase(), Phase::setup);
        QCOMPARE(model().mode(), VocabMode::flashcard);
        QCOMPARE(model().pool(), VocabPool::random);
        click("startPractice");
        QTRY_COMPARE(model().phase(), Phase::session);
        click("revealButton");
        click("gradeGood");
        QTRY_COMPARE(model().phase(), Phase::summary);
        click("summaryDone");
        // Passes once the page object is gone.
        QTRY_VERIFY(!page);
    }

    // Both words are learning and due in two days, so the smart pool finds nothing due. Beginning
    // goes straight to the empty summary, checked without waiting. "Another lap" still starts a
    // session over both words.
    void nothingDueShowsAllCaughtUp() {
        auto words = plainWords(2);
        for (auto &w : words) {
            w.learningStatus = LearningStatus::learning;
            w.nextReviewDate = AppClock::now().addDays(2);
        }
        store(words);
        startSession(VocabMode::flashcard, VocabPool::smart);
        QCOMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("emptyTitle"), "All caught up!");
        QCOMPARE(label("emptyMessage"), "No words are due for review right now. Do another lap to keep practising, "
                                        "or come back later.");
        QVERIFY(!find<DonutChart>("summaryDonut"));
        QCOMPARE(find("backToVocabulary")->text(), "Back to vocabulary");
        click("anotherLap");
        QTRY_COMPARE(model().phase(), Phase::session);
        QCOMPARE(page->header()->counterText(), "1 / 2");
    }
};

// Defines the entry point that runs this test class; the moc include is needed because Q_OBJECT is
// declared in a .cpp file.
QUILLET_TEST_MAIN(TestVocabPracticePage)
#include "tst_vocabulary_practice_page.moc"
