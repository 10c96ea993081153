/*
 * Runs Qt Test cases against SentencePracticePage shown inside a RootOverlayHost window. Each test
 * gets a fresh AppFixture, a local HttpTestServer used as storage that answers every unmatched
 * request with 404, a scripted audio player and an initialized database. A test seeds sentences
 * through DatabaseService, then opens the page directly or through SentencePracticePage::open. It
 * then clicks, types and presses Tab through the PracticePageDriver helpers. Checks look up
 * widgets by object name and read the model's phase, mode, index and results. Data-driven cases
 * pair each test with a _data table of screens, modes or inputs.
 */
#include "core/audio/audio_player.h"
#include "core/base/clock.h"
#include "core/models/database_service.h"
#include "core/sentences/sentence_practice_model.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/practice_page_driver.h"
#include "support/root_overlay_host.h"
#include "support/scripted_audio_backend.h"
#include "support/sentence_rows.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/visible_widgets.h"
#include "support/wait_task.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/sentences/bedtime_podcast_page.h"
#include "ui/sentences/exercise_card_view.h"
#include "ui/sentences/sentence_practice_page.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/shared/word_chip.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Model = SentencePracticeModel;
using Phase = SentencePracticeModel::Phase;

namespace {
// Shared sentence for the cloze, choice and unscramble cases: the cloze rows expect "government"
// as its single blank, and the unscramble case places it as the chunks "The government", "should
// invest more money in public" and "transport.".
const QString kGovernment = "The government should invest more money in public transport.";

// Builds a sentence from the first n of 24 fixed words, joined by spaces and ended with a period,
// for example n = 3 gives "Careful planning reduces."; the cloze rows use 11 words to get one
// blank and 22 to get three; an n above 24 yields all 24 words.
QString sentenceOfRuns(int n) {
    static const QStringList words = {
        "Careful", "planning", "reduces", "traffic", "problems", "around",  "crowded", "cities",
        "during",  "morning",  "journeys", "between", "suburbs", "central", "offices", "through",
        "several", "narrow",   "bridges", "across",  "wide",    "rivers",  "every",   "weekday"};
    return QStringList(words.mid(0, n)).join(' ') + '.';
}

// Texts of the visible WordChip children with the given object name, in the order visibleChildren
// returns them, so comparisons also check chip order.
QStringList chipTexts(QWidget *root, const QString &name) { return textsOf(visibleChildren<WordChip>(root, name)); }
} // namespace

// The driver base supplies the page pointer and the push, model, begin, click, find, label and all
// helpers used throughout; page is set by push or assigned directly after open.
class TestSentencePracticePage : public QObject, PracticePageDriver<SentencePracticePage> {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Local HTTP server used as storage; it is created and started in init and destroyed in
    // cleanup after the host.
    std::unique_ptr<HttpTestServer> server;
    // Top-level window that stacks pages; its depth, top page and snackbar are read by the tests.
    std::unique_ptr<RootOverlayHost> host;

    // Gives each string its own built-in entry with ids 1..n in list order, copying the shared
    // extra fields first and then setting "English", so storedSentence(1) is always the first
    // string; it blocks until the database write finishes.
    void addSentences(const QStringList &english, const QVariantMap &extra = {}) {
        QList<BuiltInEntry> list;
        for (int i = 0; i < english.size(); ++i) {
            QVariantMap fields = extra;
            fields.insert("English", english[i]);
            list << sentenceEntry(i + 1, fields);
        }
        waitTask(DatabaseService::addSentences(list));
    }

    // Only the number of entries matters to these tests: each is a default SentenceModel, and the
    // count shows up in the podcast tile subtitle, with 0 giving no tile at all (see setupScreen).
    void openPage(int shownSentences = 0) {
        std::vector<SentenceModel> shown;
        for (int i = 0; i < shownSentences; ++i)
            shown.push_back(SentenceModel{});
        push(*host, new SentencePracticePage(shown));
    }

    // Opens the page, picks the mode and starts the session.
    void startSession(PracticeMode mode) {
        openPage();
        model().setMode(mode);
        begin();
    }

    QList<WordChip *> chips(const QString &name) { return all<WordChip>(name); }

private slots:
    // Order matters: the fixture comes first, the theme is reset to defaults so font checks start
    // from a known state, and the server starts with a 404 fallback so no card finds audio unless
    // a test writes a file. The database is initialized before the 900×800 host is shown and made
    // active, which keyboard-focus checks need.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->start());
        server->setFallback([](const HttpTestServer::Request &) { return HttpTestServer::status(404); });
        useAsStorage(*server);
        installScriptedAudioPlayer();
        waitTask(DatabaseService::initialize());
        host = std::make_unique<RootOverlayHost>(QSize(900, 800));
        QVERIFY(host->showActive());
    }
    // Reapplies the default theme so a font or theme change in one case does not carry into the
    // next, then destroys the host before the server and fixture it depends on.
    void cleanup() {
        AppTheme::instance().apply(ThemeSettings{});
        host.reset();
        server.reset();
        fx.reset();
    }

    // Each row names a screen to reach and the visible texts on it that must follow a live font
    // change; the texts double as proof that the expected screen was reached.
    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("setup") << "setup"
                               << QStringList{"Practice", "Choose a mode", "Fill the gap", "Type the missing word(s)",
                                              "Start practice", "Your progress", "Mastered", "New"};
        QTest::newRow("recall revealed") << "recall"
                                         << QStringList{"1 / 2", "Listen & recall", "How well did you recall it?", "Hard"};
        QTest::newRow("cloze") << "cloze" << QStringList{"Fill the gap", "Check answer"};
        QTest::newRow("mcq") << "mcq" << QStringList{"Multiple choice", "A", "students"};
        QTest::newRow("unscramble") << "unscramble"
                                    << QStringList{"Tap the words in the right order", "Your sentence appears here",
                                                   "prefer", "Check"};
        QTest::newRow("dictation") << "dictation"
                                   << QStringList{"Tap ▶ to hear each word, then spell it.", "studnets", "Word 2"};
        QTest::newRow("speaking") << "speaking"
                                  << QStringList{"Speaking", "Play it, repeat aloud, then rate yourself.", "Rate myself"};
        QTest::newRow("summary") << "summary"
                                 << QStringList{"Session complete", "2 sentences reviewed", "Struggled (1)",
                                                "Worth another look", "Rated hard", "Practice again"};
    }
    // Two sentences are seeded so the recall counter reads "1 / 2". For "summary" the first card
    // is graded Hard and the second Good, giving "Struggled (1)" and "Rated hard". For dictation
    // the misspelling "studnets" is typed into the first field, so the field's own text is among
    // those checked, beside the second field's "Word 2" placeholder.
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, screen);
        QFETCH(QStringList, texts);
        addSentences({"Many students prefer studying abroad because it broadens their horizons.", sentenceOfRuns(12)});
        if (screen == "setup") {
            openPage();
        } else {
            const QHash<QString, PracticeMode> modes{{"recall", PracticeMode::recall}, {"summary", PracticeMode::recall},
                                                     {"cloze", PracticeMode::cloze}, {"mcq", PracticeMode::mcq},
                                                     {"unscramble", PracticeMode::unscramble},
                                                     {"dictation", PracticeMode::dictation},
                                                     {"speaking", PracticeMode::speaking}};
            // "summary" runs as a recall session and is finished below; "setup" never reaches this
            // lookup.
            startSession(modes.value(screen));
        }
        if (screen == "recall" || screen == "summary")
            click("revealButton");
        if (screen == "dictation")
            QTest::keyClicks(page->findChildren<QLineEdit *>("answerField").first(), "studnets");
        if (screen == "summary") {
            click("gradeHard");
            click("revealButton");
            click("gradeGood");
            QTRY_COMPARE(model().phase(), Phase::summary);
        }
        // Waits until the page carries no graphics effect, so the recorder measures the widgets as
        // they finally render.
        QTRY_VERIFY(!page->graphicsEffect());
        // An empty string means every listed text followed the change; otherwise the message is
        // printed by QVERIFY2.
        const QString fault = TextFontRecorder::liveChangeFault({host.get()}, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The opener button holds focus before open is called, so the focus check below shows that
    // focus really moved into the page. The task returned by open is awaited only after Escape,
    // and a host depth of 1 means only the base page is left.
    void openedPageClosesOnEscape() {
        addSentences({"One."});
        auto *opener = new QPushButton("Practice", host->basePage());
        opener->setFocus();
        auto opened = SentencePracticePage::open(host->basePage(), {});
        QTRY_VERIFY(qobject_cast<SentencePracticePage *>(host->topPage()));
        page = qobject_cast<SentencePracticePage *>(host->topPage());
        QCOMPARE(page->appBar()->title(), "Practice");
        QTRY_COMPARE(model().phase(), Phase::setup);
        // The keyboard carries on inside the page, on its first mode tile.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "modeTile");
        QTest::keyClick(host->window(), Qt::Key_Escape);
        waitTask(std::move(opened));
        QCOMPARE(host->depth(), 1);
    }

    // Columns: the count passed to openPage, how many sentences are made overdue, the expected
    // podcast subtitle and the due banner; empty strings mean no podcast tile and an empty banner.
    void setupScreen_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("due");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("banner");
        QTest::newRow("nothing") << 0 << 0 << "" << "";
        QTest::newRow("one") << 1 << 1 << "Listen to 1 sentence hands-free" << "1 sentence is due for review";
        QTest::newRow("several") << 12 << 3 << "Listen to 12 sentences hands-free" << "3 sentences are due for review";
    }
    void setupScreen() {
        QFETCH(int, shown);
        QFETCH(int, due);
        QFETCH(QString, tile);
        QFETCH(QString, banner);
        QStringList english;
        for (int i = 0; i < 5; ++i)
            english << QStringLiteral("Sentence number %1.").arg(i + 1);
        addSentences(english);
        // Moves nextReviewDate of ids 1..due one day into the past, which makes exactly those
        // sentences due.
        for (int id = 1; id <= due; ++id) {
            auto s = storedSentence(id);
            s.nextReviewDate = AppClock::now().addDays(-1);
            waitTask(DatabaseService::updateSentence(s));
        }
        openPage(shown);
        auto *podcast = find<QWidget>("podcastTile");
        QCOMPARE(podcast != nullptr, !tile.isEmpty());
        if (podcast)
            QCOMPARE(podcast->findChild<QLabel *>("subtitle")->text(), tile);
        QCOMPARE(label("dueText"), banner);
        QCOMPARE(label("modeHeading"), "Choose a mode");
        // The total counts all five stored sentences, whatever the due or shown counts are.
        QCOMPARE(label("progressTotal"), "5 sentences total");
        QStringList titles;
        for (auto *t : page->findChildren<QWidget *>("modeTile"))
            titles << t->findChild<QLabel *>("title")->text();
        QCOMPARE(titles, QStringList({"Mixed", "Listen & recall", "Fill the gap", "Multiple choice", "Unscramble",
                                      "Dictation", "Speaking"}));
    }

    // The tile is focused as a Tab stop and Return is pressed on it; the window is activated first
    // so key events reach the focused tile.
    void podcastTileOpensTheBedtimePodcast() {
        addSentences({"One."});
        openPage(1);
        page->activateWindow();
        auto *tile = find<QWidget>("podcastTile");
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        QTRY_VERIFY(host->findChild<BedtimePodcastPage *>());
    }

    void setupIsKeyboardReachable() {
        addSentences({"One."});
        openPage(1);
        QWidget *start = find("startPractice");
        page->activateWindow();
        find<QWidget>("podcastTile")->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Tabs forward from the podcast tile until the Start button has focus, recording each
        // stop; the expected path has eight stops, and the limit of nine keeps a broken tab chain
        // from looping forever.
        for (int i = 0; i < 9 && QApplication::focusWidget() != start; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"modeTile", "modeTile", "modeTile", "modeTile", "modeTile", "modeTile",
                                       "modeTile", "startPractice"}));
        // The fifth mode tile ("Unscramble") is picked with the keyboard.
        auto *unscramble = page->findChildren<QWidget *>("modeTile").at(4);
        unscramble->setFocus(Qt::TabFocusReason);
        // Space on a focused tile selects its mode, and Return on Start then begins the session.
        QTest::keyClick(unscramble, Qt::Key_Space);
        QCOMPARE(model().mode(), PracticeMode::unscramble);
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_COMPARE(model().phase(), Phase::session);
    }

    // Every Tab stop, from the back arrow round to it again, shows its focus
    // mark (no stop for the scroll area between the bar and the first control).
    void everyTabStopShowsItsMark_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("setup") << "setup";
        QTest::newRow("recall card") << "card";
    }
    // Starts from the back arrow and tabs up to 20 times until focus wraps back to it; each stop
    // must show its focus ring, and the stops seen so far are joined into the failure message. The
    // checks after the loop prove the wrap happened within 20 presses and that at least one stop
    // lay between.
    void everyTabStopShowsItsMark() {
        QFETCH(QString, screen);
        addSentences({"One."});
        if (screen == "setup")
            openPage(1);
        else
            startSession(PracticeMode::recall);
        QWidget *back = page->findChild<AppBar *>()->backButton();
        back->setFocus(Qt::TabFocusReason);
        QStringList stops;
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            if (w == back)
                break;
            stops << w->objectName();
            QVERIFY2(showsFocusRing(w), qPrintable(stops.join(", ")));
        }
        QCOMPARE(QApplication::focusWidget(), back);
        QVERIFY(!stops.isEmpty());
    }

    // Grading Repeat puts the card back into the session, so five cards become six while the
    // counter moves on: "1 / 5" becomes "2 / 6", and the next card starts unrevealed.
    void repeatGrowsTheSessionInTheHeader() {
        addSentences({"One.", "Two.", "Three.", "Four.", "Five."});
        startSession(PracticeMode::recall);
        QCOMPARE(page->header()->counterText(), "1 / 5");
        QCOMPARE(find("revealButton")->text(), "Reveal");
        // The sentence shows only once revealed.
        QVERIFY(!find<QLabel>("sentenceText"));
        click("revealButton");
        QCOMPARE(label("sentenceText"), "One.");
        click("gradeRepeat");
        QTRY_COMPARE(page->header()->counterText(), "2 / 6");
        QVERIFY(find("revealButton"));
    }

    // After the first click grades the card, the page may show the next card's widgets under the
    // same point, so the double-click goes to whatever widget is there now. Only sentence 1 may
    // gain a review, the model stands on index 1, and the new card must still be unrevealed.
    void doubleClickOnAGradeGradesOnce() {
        addSentences({"One.", "Two."});
        startSession(PracticeMode::recall);
        click("revealButton");
        // Press, release, double-click press, release, as a mouse sends them:
        // the second half reaches whatever is under the pointer by then.
        QWidget *good = find("gradeGood");
        const QPoint at = good->mapToGlobal(good->rect().center());
        QTest::mousePress(good, Qt::LeftButton);
        QTest::mouseRelease(good, Qt::LeftButton);
        QWidget *under = QApplication::widgetAt(at);
        QVERIFY(under);
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        // Lets queued events from the clicks run before the stored rows are read.
        QTest::qWait(0);
        QCOMPARE(storedSentence(1).numOfReviews, 1);
        QCOMPARE(storedSentence(2).numOfReviews, 0);
        QCOMPARE(model().index(), 1);
        QVERIFY(!model().revealed());
    }

    // The only sentence is due two days from now, so a mixed session has nothing due and goes
    // straight to the summary phase with the empty-state texts instead of the chart. "Do another
    // lap" then starts a session over all sentences, here 1 of 1.
    void nothingDueShowsAllCaughtUp() {
        addSentences({"Later."}, {{"nextReviewDate", AppClock::now().addDays(2)}});
        startSession(PracticeMode::mixed);
        QCOMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("emptyTitle"), "All caught up!");
        QVERIFY(!find<QLabel>("summaryTitle"));
        QVERIFY(!find<DonutChart>("summaryDonut"));
        QCOMPARE(find("anotherLap")->text(), "Do another lap");
        QCOMPARE(find("backToSentences")->text(), "Back to sentences");
        click("anotherLap");
        QTRY_COMPARE(model().phase(), Phase::session);
        QCOMPARE(page->header()->counterText(), "1 / 1");
    }

    void databaseErrorShowsASnackbar() {
        addSentences({"One.", "Two."});
        startSession(PracticeMode::recall);
        click("revealButton");
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        click("gradeGood");
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Error");
        QCOMPARE(model().phase(), Phase::setup);
        QVERIFY(find("startPractice"));
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
    }

    // An 11-word sentence gets a single blank with one hint; a 22-word sentence gets three blanks,
    // each with a numbered placeholder.
    void clozeBlanksAndHints_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("one blank") << 11 << QStringList{"Type the missing word"};
        QTest::newRow("three blanks") << 22 << QStringList{"Blank 1", "Blank 2", "Blank 3"};
    }
    void clozeBlanksAndHints() {
        QFETCH(int, runs);
        QFETCH(QStringList, hints);
        addSentences({sentenceOfRuns(runs)});
        startSession(PracticeMode::cloze);
        QStringList shown;
        for (auto *f : page->findChildren<QLineEdit *>("answerField"))
            shown << f->placeholderText();
        QCOMPARE(shown, hints);
        const QString text = label("clozeText");
        // Each blank is drawn as four U+2015 bars. One blank has no circled-number marker, while
        // several blanks are each preceded by their circled number and a space.
        const QString dash = "\u2015\u2015\u2015\u2015";
        if (hints.size() == 1) {
            QCOMPARE(text.count(dash), 1);
            QVERIFY(!text.contains("\u2460"));
        } else {
            for (const char *c : {"\u2460 ", "\u2461 ", "\u2462 "})
                QVERIFY2(text.contains(QString::fromUtf8(c) + dash), qPrintable(text));
        }
    }

    // Rows give the typed text, whether it counts as right, the result glyph and the result line.
    // Case and surrounding spaces are ignored. A typo shows the answer followed by what was
    // written, and an empty answer counts as wrong with the Visibility glyph.
    void clozeResults_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("shown");
        QTest::newRow("other case and blanks") << " Government " << true << int(Icons::CheckCircle) << "government";
        QTest::newRow("typo") << "govermnent" << false << int(Icons::Cancel)
                              << "government  (you wrote \"govermnent\")";
        QTest::newRow("left empty") << "" << false << int(Icons::Visibility) << "government";
    }
    void clozeResults() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(int, glyph);
        QFETCH(QString, shown);
        addSentences({kGovernment});
        startSession(PracticeMode::cloze);
        auto *field = find<QLineEdit>("answerField");
        field->setFocus();
        QTest::keyClicks(field, typed);
        // Enter in the last blank checks the card.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(model().revealed());
        auto *row = find<QWidget>("blankResult");
        QCOMPARE(row->property("right").toBool(), right);
        QCOMPARE(row->property("glyph").toInt(), glyph);
        QCOMPARE(row->findChild<QLabel *>("resultText")->text(), shown);
        // Once checked, the cloze text shows the whole sentence without bars.
        QCOMPARE(label("clozeText"), kGovernment);
        click("gradeEasy");
        QTRY_COMPARE(model().phase(), Phase::summary);
        // The recorded correctness comes from the typed answer, not from the self-grade, which
        // here is always Easy.
        QCOMPARE(model().results().front().correct, right);
    }

    // Picks a wrong option: option 0 unless it is the answer, otherwise option 1. After the pick,
    // the visible options are assumed to be in item.options order: the answer is marked correct,
    // the pick wrong and every other option dimmed, and none can be tapped again.
    void mcqMarksThePick() {
        addSentences({kGovernment, "Regular exercise improves physical health and mental wellbeing."});
        startSession(PracticeMode::mcq);
        const McqItem item = *model().currentCard()->mcq;
        QVERIFY(label("mcqText").contains("\u2015\u2015\u2015\u2015"));
        QList<PracticeOption *> options = page->findChildren<PracticeOption *>("mcqOption");
        QCOMPARE(options.size(), item.options.size());
        const int wrong = item.options.indexOf(item.options[0] == item.answer ? item.options[1] : item.options[0]);
        QTest::mouseClick(options[wrong], Qt::LeftButton);
        QVERIFY(model().revealed());
        options.clear();
        for (auto *o : page->findChildren<PracticeOption *>("mcqOption"))
            if (o->isVisibleTo(page))
                options << o;
        for (int i = 0; i < options.size(); ++i) {
            const auto want = item.options[i] == item.answer ? PracticeOptionState::correct
                              : i == wrong                  ? PracticeOptionState::wrong
                                                            : PracticeOptionState::dimmed;
            QCOMPARE(options[i]->state(), want);
            QVERIFY(!options[i]->tappable());
        }
        QCOMPARE(label("mcqText"), kGovernment);
        QVERIFY(find("gradeGood"));
    }

    // Worked case with three chunks c0 c1 c2: tapping the last pool chip and then the first leaves
    // the answer as [c2, c0] and the pool as [c1]. Tapping the first answer chip (c2) puts it back
    // after c1, its own place, so the pool is [c1, c2] and the model's order holds just chunk
    // index 0.
    void unscrambleChipsAndCheck() {
        addSentences({kGovernment});
        startSession(PracticeMode::unscramble);
        const QStringList chunks = *model().currentCard()->chunks;
        QCOMPARE(label("unscrambleStatus"), "Tap the words in the right order");
        QCOMPARE(label("answerPlaceholder"), "Your sentence appears here");
        QCOMPARE(chipTexts(page, "poolChip"), chunks);
        // A chip taken back from the answer returns to its own place in the pool.
        QTest::mouseClick(chips("poolChip").last(), Qt::LeftButton);
        QTest::mouseClick(chips("poolChip").first(), Qt::LeftButton);
        QCOMPARE(chipTexts(page, "answerChip"), QStringList({chunks[2], chunks[0]}));
        QCOMPARE(chipTexts(page, "poolChip"), QStringList{chunks[1]});
        QTest::mouseClick(chips("answerChip").first(), Qt::LeftButton);
        QCOMPARE(chipTexts(page, "poolChip"), QStringList({chunks[1], chunks[2]}));
        QCOMPARE(model().order(), QList<int>{0});
    }

    // Checking with an empty answer gives "Not quite"; placing the three chunks in sentence order
    // gives "Correct!" and clears the placeholder line.
    void unscrambleCheck_data() {
        QTest::addColumn<bool>("placeAll");
        QTest::addColumn<QString>("status");
        QTest::newRow("nothing placed") << false << "Not quite";
        QTest::newRow("sentence order") << true << "Correct!";
    }
    void unscrambleCheck() {
        QFETCH(bool, placeAll);
        QFETCH(QString, status);
        addSentences({kGovernment});
        startSession(PracticeMode::unscramble);
        if (placeAll) {
            // For each chunk text in sentence order, clicks the first pool chip showing that text
            // and stops looking, so each chunk is placed once.
            for (const char *text : {"The government", "should invest more money in public", "transport."})
                for (auto *chip : chips("poolChip"))
                    if (chip->text() == QString::fromUtf8(text)) {
                        QTest::mouseClick(chip, Qt::LeftButton);
                        break;
                    }
        }
        click("revealButton");
        QCOMPARE(label("unscrambleStatus"), status);
        QCOMPARE(label("answerPlaceholder"), placeAll ? QString() : QString("Your sentence appears here"));
        QCOMPARE(label("sentenceText"), kGovernment);
        // Chips take no taps once checked.
        for (auto *chip : chips("answerChip"))
            QVERIFY(!chip->tappable());
    }

    // This sentence gets three dictation fields. Enter in a field moves focus to the next one, and
    // Enter in the last field checks the card, even though that field is empty. The results show
    // that case is ignored ("Students" is right), a misspelling is shown beside the answer, and an
    // empty field counts as wrong.
    void dictationFieldsMoveOnWithEnter() {
        const QString english = "Many students prefer studying abroad because it broadens their horizons.";
        addSentences({english});
        startSession(PracticeMode::dictation);
        const QList<QLineEdit *> fields = page->findChildren<QLineEdit *>("answerField");
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[1]->placeholderText(), "Word 2");
        fields[0]->setFocus();
        QTest::keyClicks(fields[0], "Students");
        QTest::keyClick(fields[0], Qt::Key_Return);
        QVERIFY(fields[1]->hasFocus());
        QTest::keyClicks(fields[1], "studing");
        QTest::keyClick(fields[1], Qt::Key_Return);
        QVERIFY(!model().revealed());
        QTest::keyClick(fields[2], Qt::Key_Return);
        QVERIFY(model().revealed());
        QStringList rows;
        QList<bool> right;
        for (auto *r : page->findChildren<QWidget *>("dictationResult")) {
            rows << r->findChild<QLabel *>("resultText")->text();
            right << r->property("right").toBool();
        }
        QCOMPARE(rows, QStringList({"students", "studying  (you wrote \"studing\")", "broadens"}));
        QCOMPARE(right, QList<bool>({true, false, false}));
        QCOMPARE(find("hearInSentence")->text(), "Hear it in the sentence");
    }

    // Without any reachable audio (this server has none) a card that needs it
    // says so, and the learner can still reveal it and grade.
    void cardWithoutAudioSaysSo_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("dictation") << int(PracticeMode::dictation);
        QTest::newRow("listen & recall") << int(PracticeMode::recall);
    }
    // The mode arrives as an int from the data table and is cast back. The note appears after the
    // audio lookup fails, hence the retrying wait; it goes away once the card is revealed, and
    // grading still ends the session.
    void cardWithoutAudioSaysSo() {
        QFETCH(int, mode);
        addSentences({"Many students prefer studying abroad because it broadens their horizons."});
        startSession(PracticeMode(mode));
        QTRY_VERIFY(find<QLabel>("noAudioNote"));
        QCOMPARE(label("noAudioNote"), "No audio for this card");
        click("revealButton");
        QVERIFY(model().revealed());
        QVERIFY(!find<QLabel>("noAudioNote"));
        click("gradeGood");
        QTRY_COMPARE(model().phase(), SentencePracticeModel::Phase::summary);
    }

    // Writes a file that the page finds as sentence 1's audio in the fixture's documents folder,
    // so recall starts playback and no missing-audio note appears.
    void cardWithItsAudioSaysNothing() {
        addSentences({"Many students prefer studying abroad because it broadens their horizons."});
        QVERIFY(writeFile(fx->documents() + "/STC.T.1.mp3", "mp3"));
        startSession(PracticeMode::recall);
        QTRY_VERIFY(appAudioPlayer().playing());
        QVERIFY(!model().audioMissing());
        QVERIFY(!find<QLabel>("noAudioNote"));
    }

    // "Hello there. How are you?" is split into two parts. The reveal button first reads "Next
    // sentence" and steps to part 2, then reads "Rate myself" and reveals the card. After that the
    // visible part lines list both parts with their numbers.
    void speakingStepsThroughItsParts() {
        addSentences({"Hello there. How are you?"});
        startSession(PracticeMode::speaking);
        QCOMPARE(label("partCounter"), "Sentence 1 of 2");
        QCOMPARE(label("sentenceText"), "Hello there.");
        QCOMPARE(label("hint"), "Repeat this sentence aloud, then move on.");
        QCOMPARE(find("revealButton")->text(), "Next sentence");
        click("revealButton");
        QCOMPARE(label("partCounter"), "Sentence 2 of 2");
        QCOMPARE(label("sentenceText"), "How are you?");
        QCOMPARE(find("revealButton")->text(), "Rate myself");
        click("revealButton");
        QVERIFY(model().revealed());
        QList<QLabel *> lines;
        for (auto *l : page->findChildren<QLabel *>("partLine"))
            if (l->isVisibleTo(page))
                lines << l;
        QCOMPARE(textsOf(lines), QStringList({"1.  Hello there.", "2.  How are you?"}));
        QCOMPARE(label("hint"), "How close was your version?");
    }

    // With one sentence graded Good, the summary uses singular wording, a donut total of 1 and a
    // single "Good (1)" legend entry, and shows no needs-work section.
    void summaryOfOneGoodSentence() {
        addSentences({"Only one."});
        startSession(PracticeMode::recall);
        click("revealButton");
        click("gradeGood");
        QTRY_COMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("summaryTitle"), "Session complete");
        QCOMPARE(label("summaryReviewed"), "1 sentence reviewed");
        auto *donut = find<DonutChart>("summaryDonut");
        QCOMPARE(donut->total(), 1);
        QCOMPARE(donut->unitText(), "sentence");
        QCOMPARE(textsOf(page->findChildren<QLabel *>("legendText")), QStringList{"Good (1)"});
        QVERIFY(!find<QLabel>("needsWorkHeading"));
    }

    void summaryListsWhatNeedsWork() {
        addSentences({"Alpha students arrive.", "Bravo students arrive.", "Charlie students arrive."});
        startSession(PracticeMode::cloze);
        // Sets the first blank through the model, using the correct answer or "wrong", and then
        // checks the card.
        auto answer = [&](bool right) {
            model().setInput(0, right ? model().currentCard()->cloze->answers[0] : QString("wrong"));
            click("revealButton");
        };
        // Sentence 1 is answered right but rated Hard, and sentence 2 answered wrong but rated
        // Easy. Sentence 3 is repeated twice and then rated Good. All three land in "Struggled",
        // each with the reason shown below.
        answer(true);
        click("gradeHard");
        answer(false);
        click("gradeEasy");
        for (auto grade : {"gradeRepeat", "gradeRepeat", "gradeGood"}) {
            // Waits for sentence 3 to come round again, since each Repeat re-queues it.
            QTRY_COMPARE(model().currentCard()->sentence.originalId, 3);
            answer(true);
            click(grade);
        }
        QTRY_COMPARE(model().phase(), Phase::summary);
        QCOMPARE(textsOf(page->findChildren<QLabel *>("legendText")), QStringList{"Struggled (3)"});
        QCOMPARE(label("needsWorkHeading"), "Worth another look");
        QCOMPARE(textsOf(page->findChildren<QLabel *>("needsWorkSentence")),
                 QStringList({"Alpha students arrive.", "Bravo students arrive.", "Charlie students arrive."}));
        QCOMPARE(textsOf(page->findChildren<QLabel *>("needsWorkReason")),
                 QStringList({"Rated hard", "Answered wrong", "Repeated 2\u00d7"}));
        // "Practice again" shows the setup screen with the mode kept.
        click("practiceAgain");
        // The mode is kept, and among the visible tiles only "Fill the gap" shows the checked
        // radio glyph.
        QTRY_COMPARE(model().phase(), Phase::setup);
        QCOMPARE(model().mode(), PracticeMode::cloze);
        QStringList selected;
        for (auto *t : page->findChildren<QWidget *>("modeTile"))
            if (t->isVisibleTo(page) && t->findChild<GlyphView *>("radio")->glyph() == Icons::RadioChecked)
                selected << t->findChild<QLabel *>("title")->text();
        QCOMPARE(selected, QStringList{"Fill the gap"});
    }
};

QUILLET_TEST_MAIN(TestSentencePracticePage)
#include "tst_sentences_practice_page.moc"
