/*
 * Drives IdiomPracticePage through its widgets in a RootOverlayHost window and checks what each
 * screen shows: the setup tiles, banner and progress chart; the flashcard and choice cards before
 * and after an answer; the summary with its donut and needs-work list; and the empty state. Tests
 * act through PracticePageDriver helpers (push, click, find, all, label, model, begin, page) by
 * clicking and pressing keys, then read both widget state and the model. QTRY_ macros wait
 * wherever the page updates after an event instead of at once. Each test starts with a fresh
 * fixture, the default theme, an opened database and a 900×800 host shown active, so that keyboard
 * focus can be checked.
 */
#include "core/idioms/idiom_practice_model.h"
#include "core/models/database_service.h"
#include "support/app_fixture.h"
#include "support/idiom_rows.h"
#include "support/practice_page_driver.h"
#include "support/root_overlay_host.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/visible_widgets.h"
#include "support/wait_task.h"
#include "ui/idioms/idiom_practice_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/page/app_bar.h"
#include "ui/shared/bar_chart.h"
#include "ui/shared/donut_chart.h"
#include "ui/shared/glyph_view.h"
#include "ui/shared/ink.h"
#include "ui/shared/practice_buttons.h"
#include "ui/shared/practice_header.h"
#include "ui/shared/practice_option.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Model = IdiomPracticeModel;
using Phase = IdiomPracticeModel::Phase;
using Status = LearningStatus;

namespace {
// storePool reads kNames[i], so n must stay at or below 4.
const QStringList kNames = {"break the ice", "hit the books", "call it a day", "cut corners"};

// Idioms 1..n, each with a sentence that holds it.
void storePool(int n, Status status = Status::none) {
    std::vector<IdiomModel> rows;
    for (int i = 0; i < n; ++i) {
        auto row = idiomRow(i + 1, kNames[i], "meaning of " + kNames[i], {"Today we " + kNames[i] + " again."});
        row.learningStatus = status;
        rows.push_back(row);
    }
    storeIdioms(rows);
}
} // namespace

// Lets IdiomMode serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(IdiomMode)

class TestIdiomPracticePage : public QObject, PracticePageDriver<IdiomPracticePage> {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // The window that pages are pushed onto; its depth returns to 1 once the page closes.
    std::unique_ptr<RootOverlayHost> host;

    void openPage() { push(*host, new IdiomPracticePage); }

    void startSession(IdiomMode mode) {
        openPage();
        // The mode is set on the model before begin, so the session builds cards of that kind.
        model().setMode(mode);
        begin();
    }

    // Turns the flashcard or picks the option that is right (or wrong).
    void answer(bool right = true) {
        const auto *card = model().currentCard();
        if (!card->mcq) {
            click("revealButton");
            return;
        }
        for (auto *o : all<PracticeOption>("mcqOption"))
            if ((o->text() == card->mcq->answer) == right) {
                QTest::mouseClick(o, Qt::LeftButton);
                return;
            }
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // Default theme settings, so fonts and colours start from the same values in every test.
        AppTheme::instance().apply(ThemeSettings{});
        AppFixture::openDatabase();
        host = std::make_unique<RootOverlayHost>(QSize(900, 800));
        // Keyboard focus tests need the window to be active, so a failure to activate it ends the
        // test here.
        QVERIFY(host->showActive());
    }
    void cleanup() {
        // The host and its page are released before the fixture.
        host.reset();
        fx.reset();
    }

    void setupScreen_data() {
        QTest::addColumn<int>("learning");
        QTest::addColumn<QString>("banner");
        // An empty banner means no idiom is in learning.
        QTest::newRow("none in learning") << 0 << "";
        QTest::newRow("one") << 1 << "1 idiom is flagged for learning";
        QTest::newRow("three") << 3 << "3 idioms are flagged for learning";
    }
    void setupScreen() {
        QFETCH(int, learning);
        QFETCH(QString, banner);
        storePool(4);
        // Ids 1 to learning are set to learning and id 4 to learned, so the rest are new.
        for (int id = 1; id <= learning; ++id)
            waitTask(IdiomService::setLearningStatus(id, Status::learning));
        waitTask(IdiomService::setLearningStatus(4, Status::learned));
        openPage();
        QCOMPARE(page->appBar()->title(), "Idiom practice");
        QCOMPARE(label("learningText"), banner);
        QCOMPARE(label("modeHeading"), "Choose a mode");
        QStringList titles, subtitles;
        for (auto *t : all<QWidget>("modeTile")) {
            titles << t->findChild<QLabel *>("title")->text();
            subtitles << t->findChild<QLabel *>("subtitle")->text();
        }
        QCOMPARE(titles, QStringList({"Mixed", "Flashcards", "Choose the meaning", "Choose the idiom", "Fill the gap"}));
        QCOMPARE(subtitles, QStringList({"A blend of every exercise type", "Recall what the idiom means",
                                         "Pick the correct definition", "Pick the idiom for a meaning",
                                         "Choose the idiom that fits a sentence"}));
        QStringList bars;
        for (const Segment &s : find<BarChart>("progressChart")->segments())
            bars << QStringLiteral("%1 %2").arg(s.label).arg(s.count);
        // Of 4 idioms, one is learned, learning are in learning, and 3 - learning are new; with
        // learning 1 the bars read Learned 1, Learning 1, New 2.
        QCOMPARE(bars, QStringList({"Learned 1", QStringLiteral("Learning %1").arg(learning),
                                    QStringLiteral("New %1").arg(3 - learning)}));
        QCOMPARE(label("progressTotal"), "4 idioms total");
    }

    // A live change of family and text size reaches every text of each
    // screen, and the example and the reason stay in italics.
    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("italic");
        // Curly quotes are part of the expected texts; the italic list names the texts that must
        // stay italic after the change.
        QTest::newRow("setup") << "setup"
                               << QStringList{"Idiom practice", "1 idiom is flagged for learning", "Choose a mode",
                                              "Mixed", "A blend of every exercise type", "Fill the gap",
                                              "Start practice", "Your progress", "1 idioms total"}
                               << QStringList{};
        QTest::newRow("flashcard") << "flashcard"
                                   << QStringList{"1 / 1", "Recall the meaning", "\u201Cbreak the ice\u201D",
                                                  "meaning of break the ice",
                                                  "\u201CToday we break the ice again.\u201D", "Repeat", "Hard",
                                                  "Good", "Easy"}
                                   << QStringList{"\u201CToday we break the ice again.\u201D"};
        QTest::newRow("summary") << "summary"
                                 << QStringList{"Session complete", "1 idiom reviewed", "Worth another look",
                                                "break the ice", "Rated hard", "Practice again"}
                                 << QStringList{"Rated hard"};
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(QString, screen);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, italic);
        storePool(1);
        waitTask(IdiomService::setLearningStatus(1, Status::learning));
        // Setup is opened directly; the other screens start a one-idiom flashcard session and
        // reveal it, and the summary is reached by rating that idiom hard.
        if (screen == "setup") {
            openPage();
        } else {
            startSession(IdiomMode::flashcard);
            click("revealButton");
            if (screen == "summary") {
                click("gradeHard");
                QTRY_COMPARE(model().phase(), Phase::summary);
            }
        }
        // Fonts are recorded only once the page has no graphics effect left on it.
        QTRY_VERIFY(!page->graphicsEffect());
        // Returns an empty string when every text followed the change; otherwise the text explains
        // the fault and becomes the failure message.
        const QString fault = TextFontRecorder::liveChangeFault({host.get()}, texts, italic);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void setupIsKeyboardReachable() {
        storePool(4);
        openPage();
        // The page hands the keyboard to its first tile.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "modeTile");
        QWidget *start = find("startPractice");
        QStringList visited;
        // At most six Tabs, stopping at the start button: from the first tile, four more tiles and
        // then the button take five presses.
        for (int i = 0; i < 6 && QApplication::focusWidget() != start; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"modeTile", "modeTile", "modeTile", "modeTile", "startPractice"}));
        // The fifth tile, in the order checked by setupScreen, is "Fill the gap".
        auto *fillTheGap = all<QWidget>("modeTile").at(4);
        fillTheGap->setFocus(Qt::TabFocusReason);
        // Space on a focused tile selects its mode and checks its radio glyph.
        QTest::keyClick(fillTheGap, Qt::Key_Space);
        QCOMPARE(model().mode(), IdiomMode::context);
        QCOMPARE(fillTheGap->findChild<GlyphView *>("radio")->glyph(), Icons::RadioChecked);
        // Return on the start button begins the session with the selected mode.
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_COMPARE(model().phase(), Phase::session);
        QCOMPARE(model().currentCard()->mode, Model::Mode::context);
        // The keyboard lands on the first option; Space picks it, then the
        // middle grade takes over, so a second Space grades "Good".
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "mcqOption");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(model().revealed());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "gradeGood");
        QVERIFY(showsFocusRing(QApplication::focusWidget()));
        const qsizetype cards = model().cards().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(model().index(), 1);
        // Good does not queue the card again, so the queue length stays the same.
        QCOMPARE(model().cards().size(), cards); // not queued again
        // The next card's first option has the keyboard.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), "mcqOption");
    }

    void flashcardRevealAndRepeat() {
        storePool(3);
        startSession(IdiomMode::flashcard);
        // The counter shows the position out of the current queue length.
        QCOMPARE(page->header()->counterText(), "1 / 3");
        QCOMPARE(page->header()->badge()->label(), "Recall the meaning");
        const QString idiom = model().currentCard()->idiom.idiom;
        QCOMPARE(label("promptText"), QString("\u201C" + idiom + "\u201D"));
        QCOMPARE(label("hintText"), "Recall what it means, then reveal.");
        // The meaning and the grade buttons appear only after the reveal.
        QVERIFY(!find<QLabel>("meaningText"));
        QVERIFY(!find("gradeGood"));
        click("revealButton");
        QCOMPARE(label("meaningText"), "meaning of " + idiom);
        QCOMPARE(label("exampleText"), QString("\u201CToday we " + idiom + " again.\u201D"));
        QVERIFY(!find("revealButton"));
        click("gradeRepeat");
        // Repeat queues the card again and moves on: index 2 of a queue grown from 3 to 4.
        QTRY_COMPARE(page->header()->counterText(), "2 / 4");
        QVERIFY(find("revealButton"));
    }

    // What each choice card shows before and after the pick.
    void choiceCards_data() {
        QTest::addColumn<IdiomMode>("mode");
        QTest::addColumn<QString>("badge");
        // The answered column gives the prompt after the pick; only fill-the-gap changes, showing
        // the whole sentence.
        QTest::addColumn<QString>("prompt"); // %1: the idiom
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("hint");
        QTest::newRow("meaning") << IdiomMode::meaningMcq << "Choose the meaning" << "\u201C%1\u201D"
                                 << "\u201C%1\u201D" << "What does it mean?";
        QTest::newRow("idiom") << IdiomMode::idiomMcq << "Choose the idiom" << "meaning of %1" << "meaning of %1"
                               << "Which idiom means this?";
        QTest::newRow("fill the gap") << IdiomMode::context << "Fill the gap" << "\u201CToday we ______ again.\u201D"
                                      << "\u201CToday we %1 again.\u201D" << "Which idiom fits the gap?";
    }
    void choiceCards() {
        QFETCH(IdiomMode, mode);
        QFETCH(QString, badge);
        QFETCH(QString, prompt);
        QFETCH(QString, answered);
        QFETCH(QString, hint);
        storePool(4);
        startSession(mode);
        const auto &mcq = *model().currentCard()->mcq;
        const QString idiom = model().currentCard()->idiom.idiom;
        QCOMPARE(page->header()->badge()->label(), badge);
        QCOMPARE(label("promptText"), QString(prompt).replace("%1", idiom));
        QCOMPARE(label("hintText"), hint);
        QList<PracticeOption *> options = all<PracticeOption>("mcqOption");
        // Four stored idioms give the answer plus three distractors.
        QCOMPARE(options.size(), 4);
        QStringList shown;
        for (auto *o : options) {
            shown << o->text();
            QCOMPARE(o->state(), PracticeOptionState::idle);
            QVERIFY(o->tappable());
        }
        QCOMPARE(shown, mcq.options);
        // Options are lettered in order, so the third is C.
        QCOMPARE(options[2]->markerLetter(), "C");
        // Choice cards have no reveal button, and the grades wait for a pick.
        QVERIFY(!find("revealButton"));
        QVERIFY(!find("gradeGood"));

        // Picks a wrong option, so all three states, correct, wrong and dimmed, appear together.
        answer(false);
        const QString picked = *model().picked();
        QCOMPARE(label("promptText"), QString(answered).replace("%1", idiom));
        for (auto *o : all<PracticeOption>("mcqOption")) {
            const auto want = o->text() == mcq.answer ? PracticeOptionState::correct
                              : o->text() == picked   ? PracticeOptionState::wrong
                                                      : PracticeOptionState::dimmed;
            QCOMPARE(o->state(), want);
            // After the pick, no option can be tapped again.
            QVERIFY(!o->tappable());
        }
        QStringList grades;
        // After a pick, all four grades are visible and enabled.
        for (auto *b : page->findChildren<PracticeGradeButton *>())
            if (b->isVisibleTo(page) && b->isEnabled())
                grades << b->text();
        QCOMPARE(grades, QStringList({"Repeat", "Hard", "Good", "Easy"}));
    }

    void doubleClickOnAGradeGradesOnce() {
        storePool(2);
        startSession(IdiomMode::flashcard);
        const std::int64_t first = model().cards()[0]->idiom.originalId;
        const std::int64_t second = model().cards()[1]->idiom.originalId;
        click("revealButton");
        // Press, release, double-click press, release, as a mouse sends them:
        // the second half reaches whatever is under the pointer by then.
        QWidget *easy = find("gradeEasy");
        // The global point is kept so the later events hit the same screen spot, whatever widget
        // sits there after the first release.
        const QPoint at = easy->mapToGlobal(easy->rect().center());
        QTest::mousePress(easy, Qt::LeftButton);
        QTest::mouseRelease(easy, Qt::LeftButton);
        QWidget *under = QApplication::widgetAt(at);
        QVERIFY(under);
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        // A zero wait lets the queued events run before the checks.
        QTest::qWait(0);
        // Only the first idiom was stored, as learned by Easy; the second stays none, the index is
        // 1 and the new card is unrevealed, so the extra click graded nothing.
        QCOMPARE(storedIdiom(first).learningStatus, Status::learned);
        QCOMPARE(storedIdiom(second).learningStatus, Status::none);
        QCOMPARE(model().index(), 1);
        QVERIFY(!model().revealed());
    }

    void gradeNotSavedKeepsTheCard() {
        storePool(2);
        startSession(IdiomMode::flashcard);
        click("revealButton");
        // query_only makes SQLite reject writes, so storing the grade fails.
        DatabaseService::handle().sql().exec("PRAGMA query_only=1");
        click("gradeGood");
        QTRY_VERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Error");
        QCOMPARE(host->snackbar()->message(), "Your answer could not be saved. The database " +
                                                  DatabaseService::databasePath() + " is read-only, so changes cannot be saved.");
        // The counter stays on the first card, since an unsaved grade does not move on.
        QCOMPARE(page->header()->counterText(), "1 / 2");
        DatabaseService::handle().sql().exec("PRAGMA query_only=0");
        // Once writes are allowed, the same grade button works.
        click("gradeGood");
        QTRY_COMPARE(page->header()->counterText(), "2 / 2");
    }

    void summaryOfOneIdiom() {
        storePool(1);
        // With one idiom there are no distractors, so even mixed mode gives a flashcard with a
        // reveal button.
        startSession(IdiomMode::mixed);
        click("revealButton");
        click("gradeGood");
        QTRY_COMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("summaryTitle"), "Session complete");
        QCOMPARE(label("summaryReviewed"), "1 idiom reviewed");
        auto *donut = find<DonutChart>("summaryDonut");
        QCOMPARE(donut->total(), 1);
        QCOMPARE(donut->unitText(), "idiom");
        // Only non-empty buckets appear in the legend.
        QCOMPARE(textsOf(all<QLabel>("legendText")), QStringList{"Good (1)"});
        // The needs-work heading is absent when no result needs work.
        QVERIFY(!find<QLabel>("needsWorkHeading"));
    }

    void summaryListsWhatNeedsWork() {
        storePool(3);
        startSession(IdiomMode::meaningMcq);
        // The first idiom rated hard, the second picked wrong and rated easy,
        // the third repeated twice and then rated good.
        QStringList order;
        // Records the queue order, which the needs-work list is expected to follow.
        for (const auto &card : model().cards())
            order << card->idiom.idiom;
        answer();
        click("gradeHard");
        answer(false);
        click("gradeEasy");
        // In a 3-card queue a repeat at index 2 is placed at min(2 + 3, 3) = 3, the end, so the
        // third idiom comes back at once each time.
        for (const char *grade : {"gradeRepeat", "gradeRepeat", "gradeGood"}) {
            QTRY_COMPARE(model().currentCard()->idiom.idiom, order[2]);
            answer();
            click(grade);
        }
        QTRY_COMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("summaryReviewed"), "3 idioms reviewed");
        // The wrong pick and the repeated idiom count as struggled (2), and the hard rating as
        // hard (1).
        QCOMPARE(textsOf(all<QLabel>("legendText")), QStringList({"Struggled (2)", "Hard (1)"}));
        QCOMPARE(label("needsWorkHeading"), "Worth another look");
        QCOMPARE(textsOf(all<QLabel>("needsWorkIdiom")), order);
        QCOMPARE(textsOf(all<QLabel>("needsWorkReason")),
                 QStringList({"Rated hard", "Answered wrong", QString::fromUtf8("Repeated 2\u00d7")}));
        // "Practice again": the setup screen with the mode kept.
        click("practiceAgain");
        QTRY_COMPARE(model().phase(), Phase::setup);
        QStringList selected;
        for (auto *t : all<QWidget>("modeTile"))
            if (t->findChild<GlyphView *>("radio")->glyph() == Icons::RadioChecked)
                selected << t->findChild<QLabel *>("title")->text();
        QCOMPARE(selected, QStringList{"Choose the meaning"});
        // The hard and the repeated idioms are stored as learning; the wrong pick rated easy
        // became learned.
        QCOMPARE(label("learningText"), "2 idioms are flagged for learning");
    }

    void emptyStateOffersALap() {
        // No idioms are stored, so the session ends at once in the empty summary.
        startSession(IdiomMode::mixed);
        QCOMPARE(model().phase(), Phase::summary);
        QCOMPARE(label("emptyTitle"), "Nothing to practise yet");
        QCOMPARE(label("emptyText"), "Add some idioms first, or do a lap over everything to keep them fresh.");
        QVERIFY(!find<DonutChart>("summaryDonut"));
        QCOMPARE(find("doALap")->text(), "Do a lap");
        // Idioms arrive (all learned): the lap takes them anyway.
        storePool(2, Status::learned);
        click("doALap");
        QTRY_COMPARE(model().phase(), Phase::session);
        QCOMPARE(page->header()->counterText(), "1 / 2");
    }

    // "Back to idioms" closes the page; so does the back arrow midway, and the
    // grades given stay.
    void leavingClosesThePage() {
        startSession(IdiomMode::mixed);
        // The empty summary's button closes the page.
        click("backToIdioms");
        QTRY_VERIFY(!page);
        QCOMPARE(host->depth(), 1);

        storePool(3);
        startSession(IdiomMode::flashcard);
        const std::int64_t first = model().cards()[0]->idiom.originalId;
        click("revealButton");
        click("gradeEasy");
        QTRY_COMPARE(model().index(), 1);
        // The back arrow closes the page midway through the session, and the Easy grade already
        // stored stays learned.
        QTest::mouseClick(qobject_cast<QAbstractButton *>(page->appBar()->backButton()), Qt::LeftButton);
        QTRY_VERIFY(!page);
        QCOMPARE(host->depth(), 1);
        QCOMPARE(storedIdiom(first).learningStatus, Status::learned);
    }
};

QUILLET_TEST_MAIN(TestIdiomPracticePage)
#include "tst_idioms_practice_page.moc"
