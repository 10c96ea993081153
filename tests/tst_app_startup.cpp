/*
 * Tests the app's start-up: merging a built-in sentence list into the database, the full start's
 * order and its second run, deferred reading of the word list and media engine, window teardown,
 * and the dialogs and snackbars shown for damaged files and failures. QtTest calls init before
 * each test function and cleanup after it, so each test gets its own AppFixture; fx->restart()
 * between two runs lets the second see only what the first stored. Tests that launch the whole app
 * queue launchApp on a zero-delay timer, then run QApplication::exec while a polling timer
 * inspects the windows and ends the loop with an exit code. Coroutine tasks are awaited
 * synchronously through waitTask, and log output is checked through LogCapture.
 */
#include "core/audio/audio_player.h"
#include "core/base/after_first_frame.h"
#include "core/base/clock.h"
#include "core/base/license_registry.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_service.h"
#include "core/models/database_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/notify/notification_service.h"
#include "core/sentences/sentence_sync.h"
#include "core/startup.h"
#include "core/storage/sqlite.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_service.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"
#include "core/base/detach.h"
#include "core/content/app_sentences.h"
#include "core/storage/key_value_store.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_practice_service.h"
#include "ui/shared/card_list.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"

#include <QAbstractButton>
#include <QLabel>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

namespace {
// Every entry gets the six default keys first. Keys from extra are then inserted one by one, so an
// extra key with a default's name replaces that default and any other key is added.
BuiltInEntry mk(int id, const QString &tag, const QString &english, QVariantMap extra = {}) {
    BuiltInEntry e{{"_id", id}, {"Tag", tag}, {"English", english}, {"Category", "Speaking"},
                   {"Description", ""}, {"Example", ""}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

// Three entries with ids 1 to 3 and tags A to C. Only the second has a Question. Tests change
// copies of this list to make the second run differ.
QList<BuiltInEntry> baseList() {
    return {mk(1, "A", "First sentence."), mk(2, "B", "Second sentence.", {{"Question", "Why?"}}),
            mk(3, "C", "Third sentence.")};
}

// Looks the row up by the _id given in the list and dereferences the result, so callers pass only
// ids they have synced.
SentenceModel row(std::int64_t id) { return *waitTask(DatabaseService::getSentenceByOriginalId(id)); }


// Counts rows written through the database handle's connection. After fx->restart() and initialize
// it starts again from zero, so 0 means the run wrote nothing.
std::int64_t changes() { return DatabaseService::handle().sql().totalChanges(); }

// Start-up and the work it leaves for the first idle moment (the built-in
// words' seeding), as a start with a window runs them.
void startUp() {
    waitTask(runStartup());
    // The words' seeding waits for AfterFirstFrame. Without this loop, that work would not have
    // run when startUp returns, and the word counts checked afterwards would be short.
    while (AfterFirstFrame::pending())
        QCoreApplication::processEvents();
}
// Shared by every test in this file, so quitFinishesWhatWaitsOnTheWindow resets it before it
// launches the app.
bool sheetResumed = false;

// Awaits a sheet that nobody closes.
QCoro::Task<> waitForSheet(QPointer<MainApp> window) {
    // The co_await resumes only when the sheet ends. The sheet is never closed here, so that
    // happens only when the window goes away at quit.
    co_await showModalBottomSheet(window->host(), new QLabel("Open at quit"));
    sheetResumed = true;
}
} // namespace

// The _data slots feed rows to the test slot of the same name, and QtTest runs init and cleanup
// around each row.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Both runs are made with the same fixture. A LogCapture opened before the call therefore also
    // holds the first run's "Added" line, so callers check lines with contains rather than
    // counting them.
    void syncTwice(const QList<BuiltInEntry> &first, const QList<BuiltInEntry> &second) {
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(first));
        fx->restart();
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(second));
    }

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() { fx.reset(); }

    // On an empty database, all three entries are inserted, one "Added 3" line is logged, and no
    // line mentions an update.
    void firstSyncAddsAll() {
        LogCapture log;
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(baseList()));
        QCOMPARE(waitTask(DatabaseService::getAllSentences()).size(), 3u);
        QCOMPARE(log.count(LogCapture::green("Added 3 new sentences to the database")), 1);
        for (const QString &l : log.lines())
            QVERIFY2(!l.contains("Updated"), qPrintable(l));
    }

    // The LogCapture starts after the restart, so only the second run is watched. An identical
    // list must produce no row writes and no log line at all.
    void unchangedListWritesNothing() {
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(baseList()));
        fx->restart();
        LogCapture log;
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(baseList()));
        QCOMPARE(changes(), 0);
        QVERIFY(log.lines().isEmpty());
    }

    // Favourite, playback count, streak, confidence and review date are set before the correction.
    // The sync must replace only the English text.
    void changedEnglishKeepsStudyState() {
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(baseList()));
        waitTask(DatabaseService::toggleFavorite(1));
        waitTask(DatabaseService::incrementPlaybacks(1));
        waitTask(DatabaseService::incrementConsecutiveCorrect(1));
        const QDateTime due = AppClock::now().addDays(3);
        waitTask(DatabaseService::updateNextReviewDate(1, due));
        QVERIFY(writeFile(fx->documents() + "/A.mp3", "mp3"));
        QVERIFY(writeFile(fx->documents() + "/B.mp3", "mp3"));

        auto list = baseList();
        list[0]["English"] = "First sentence, corrected.";
        fx->restart();
        LogCapture log;
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(list));

        const SentenceModel m = row(1);
        QCOMPARE(m.english, "First sentence, corrected.");
        QVERIFY(m.isFavorite);
        QCOMPARE(m.numOfPlaybacks, 1);
        QCOMPARE(m.consecutiveCorrect, 1);
        // 0.1 is the confidence that the single consecutive-correct increment above left. An
        // update that reset study state would change it.
        QCOMPARE(m.confidenceScore, 0.1);
        QCOMPARE(m.nextReviewDate->toMSecsSinceEpoch(), due.toMSecsSinceEpoch());
        // The recording for the sentence whose text changed is removed. B's sentence is unchanged,
        // so its file stays.
        QVERIFY(!QFile::exists(fx->documents() + "/A.mp3"));
        QVERIFY(QFile::exists(fx->documents() + "/B.mp3"));
        QVERIFY(log.contains(LogCapture::green("Deleted audio file for tag: A")));
        QVERIFY(log.contains(LogCapture::green("Updated 1 existing sentences with corrections")));
    }

    // Tag A becomes Z. The file named after the new tag is deleted, and the old tag's file is left
    // alone.
    void changedTagDeletesOnlyNewTagsFile() {
        QVERIFY(writeFile(fx->documents() + "/A.mp3", "mp3"));
        QVERIFY(writeFile(fx->documents() + "/Z.mp3", "mp3"));
        auto list = baseList();
        list[0]["Tag"] = "Z";
        syncTwice(baseList(), list);
        QCOMPARE(row(1).tag, "Z");
        QVERIFY(QFile::exists(fx->documents() + "/A.mp3"));
        QVERIFY(!QFile::exists(fx->documents() + "/Z.mp3"));
    }

    // A new Category and a removed Question each count as a correction, giving 2 updates. A.mp3
    // stays because the English text did not change.
    void contentOnlyChanges() {
        auto list = baseList();
        list[0]["Category"] = "Writing";
        list[1].remove("Question");           // lost question clears the row's
        list[2].remove("Description");        // absent reads as "", same as the row: not counted
        QVERIFY(writeFile(fx->documents() + "/A.mp3", "mp3"));
        LogCapture log;
        syncTwice(baseList(), list);
        QCOMPARE(row(1).category, "Writing");
        QVERIFY(!row(2).question);
        QVERIFY(QFile::exists(fx->documents() + "/A.mp3"));
        QVERIFY(log.contains(LogCapture::green("Updated 2 existing sentences with corrections")));
    }

    // None equals only none; an absent or none Description/Example reads as "", Category as "General".
    void comparisonRules_data() {
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QVariantMap>("second");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<bool>("counted");
        // The first run has no Question key, so the stored question is none. "" is not none, so
        // the row is updated.
        QTest::newRow("question none, then empty") << QVariantMap{} << QVariantMap{{"Question", ""}} << QStringList{} << true;
        QTest::newRow("question empty, then absent")
            << QVariantMap{{"Question", ""}} << QVariantMap{} << QStringList{"Question"} << true;
        QTest::newRow("question none both times")
            << QVariantMap{} << QVariantMap{{"Question", QVariant()}} << QStringList{} << false;
        QTest::newRow("description dropped")
            << QVariantMap{{"Description", "Old"}} << QVariantMap{} << QStringList{"Description"} << true;
        QTest::newRow("description none is empty")
            << QVariantMap{} << QVariantMap{{"Description", QVariant()}} << QStringList{} << false;
        // "" the first time, absent the second. Absent reads as "", so the values match and
        // nothing is written.
        QTest::newRow("example absent is empty") << QVariantMap{} << QVariantMap{} << QStringList{"Example"} << false;
        QTest::newRow("example dropped")
            << QVariantMap{{"Example", "Old"}} << QVariantMap{{"Example", QVariant()}} << QStringList{} << true;
        QTest::newRow("category none is General")
            << QVariantMap{{"Category", "General"}} << QVariantMap{{"Category", QVariant()}} << QStringList{} << false;
        // "Speaking" the first time. With the key removed, the category reads as "General", which
        // differs, so the row is counted.
        QTest::newRow("category lost") << QVariantMap{} << QVariantMap{} << QStringList{"Category"} << true;
    }
    // The log line and changes() must agree with counted. The stored fields are then compared with
    // the second entry read under the same defaults. A.mp3 must stay in every row because Tag and
    // English never change.
    void comparisonRules() {
        QFETCH(QVariantMap, first);
        QFETCH(QVariantMap, second);
        QFETCH(QStringList, removed);
        QFETCH(bool, counted);
        QList<BuiltInEntry> before{mk(1, "A", "First sentence.", first)};
        QList<BuiltInEntry> after{mk(1, "A", "First sentence.", second)};
        for (const QString &key : removed)
            after[0].remove(key);
        QVERIFY(writeFile(fx->documents() + "/A.mp3", "mp3"));
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(before));
        fx->restart();
        LogCapture log;
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(after));
        QCOMPARE(log.contains(LogCapture::green("Updated 1 existing sentences with corrections")), counted);
        QCOMPARE(changes() > 0, counted);
        const SentenceModel m = row(1);
        // The optional is compared as it is, so a none Question must be stored as none, not as "".
        QCOMPARE(m.question, entry::text(after[0], "Question"));
        QCOMPARE(m.description, entry::text(after[0], "Description").value_or(""));
        QCOMPARE(m.example, entry::text(after[0], "Example").value_or(""));
        QCOMPARE(m.category, entry::text(after[0], "Category").value_or("General"));
        QVERIFY(QFile::exists(fx->documents() + "/A.mp3"));
    }

    // Each row removes one of the two keys that a known entry cannot do without.
    void knownEntryWithoutTagOrTextStopsTheSync_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Tag") << "Tag";
        QTest::newRow("English") << "English";
    }
    // Entry 1 is corrected, and entry 2, which the database already holds, loses its Tag or its
    // English. The sync throws TypeError at entry 2.
    void knownEntryWithoutTagOrTextStopsTheSync() {
        QFETCH(QString, key);
        auto list = baseList();
        list[0]["English"] = "First sentence, corrected.";
        list[1].remove(key);
        QVERIFY(writeFile(fx->documents() + "/.mp3", "mp3"));
        waitTask(DatabaseService::initialize());
        waitTask(syncBuiltInSentences(baseList()));
        fx->restart();
        waitTask(DatabaseService::initialize());
        QVERIFY_THROWS_EXCEPTION(TypeError, waitTask(syncBuiltInSentences(list)));
        // The correction before the bad entry stays; the bad entry's row is not blanked.
        QCOMPARE(row(1).english, "First sentence, corrected.");
        QCOMPARE(row(2).tag, "B");
        QCOMPARE(row(2).english, "Second sentence.");
        // ".mp3" is the file an empty tag would name. It still exists, so no audio deletion was
        // made for the bad entry.
        QVERIFY(QFile::exists(fx->documents() + "/.mp3"));
    }

    // With only a lower-case "category" key, the value is still stored, and a second identical
    // sync finds nothing to update.
    void lowerCaseCategoryKeyIsStable() {
        auto list = baseList();
        list[0].remove("Category");
        list[0]["category"] = "Listening";
        LogCapture log;
        syncTwice(list, list);
        QCOMPARE(row(1).category, "Listening");
        QVERIFY(!log.lines().join('\n').contains("Updated"));
    }

    // Entry 3 is left out of the second list, but its row is kept with its text.
    void rowsNotInListStay() {
        auto shorter = baseList();
        shorter.removeLast();
        syncTwice(baseList(), shorter);
        QCOMPARE(row(3).english, "Third sentence.");
    }

    // A missing file is not an error and logs nothing. A non-empty directory at the file's path
    // gives exactly one red error line, and the task still completes without throwing.
    void deleteAudioFileFailures() {
        LogCapture log;
        waitTask(deleteAudioFile("nothing-here"));
        QVERIFY(log.lines().isEmpty());
        // A folder where the file should be cannot be removed as a file: logged, not thrown.
        QDir(fx->documents()).mkpath("stuck.mp3/inner");
        // The tag "stuck" is turned into the path stuck.mp3, which the mkpath above made a
        // directory.
        waitTask(deleteAudioFile("stuck"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("\x1b[31mError deleting audio file for tag stuck: "));
    }

    // The first start seeds everything and registers the three controllers, the notification
    // service and one licence producer. The second start must change nothing.
    void startupRunsInOrderAndTwiceWritesNothing() {
        LogCapture log;
        startUp();
        QVERIFY(log.contains(LogCapture::green("Database sync completed")));
        QVERIFY(log.contains(LogCapture::green("Added 30 new idioms to the database")));
        QVERIFY(Services::has<IdiomController>() && Services::has<VocabController>() && Services::has<NotebookController>());
        QVERIFY(NotificationService::instance().isInitialized());
        QCOMPARE(LicenseRegistry::producerCount(), 1);
        const auto sentences = waitTask(DatabaseService::getAllSentences()).size();
        QVERIFY(sentences > 0);
        QCOMPARE(waitTask(VocabService::getAllVocab()).size(), std::size_t(appVocab().size()));
        const auto idioms = waitTask(IdiomService::getAllIdioms());
        QCOMPARE(idioms.size(), 30u);

        fx->restart();
        log.clear();
        // Another process holds the write lock throughout: a start with
        // nothing to change never asks for it, so it is not held up.
        SqliteDb other(DatabaseService::databasePath());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so any write from the app's
        // connection would be blocked until the ROLLBACK below.
        other.exec("BEGIN IMMEDIATE");
        startUp();
        QCOMPARE(changes(), 0);
        other.exec("ROLLBACK");
        QVERIFY(log.contains(LogCapture::green("Database sync completed")));
        // No line mentions idioms, so the idiom seeding did not run a second time.
        QVERIFY(!log.lines().join('\n').contains("idioms"));
        QCOMPARE(waitTask(DatabaseService::getAllSentences()).size(), sentences);
        QVERIFY(waitTask(IdiomService::getAllIdioms()) == idioms);
    }

    // A start with nothing to change reads each list from the database once:
    // the seeding's look is what the controllers and the Sentences tab show,
    // and a practice setup and start read nothing again while nothing changed.
    void aStartWithNothingToChangeReadsEachListOnce() {
        // The first startUp seeds the database. The second start calls runStartup alone, so the
        // deferred words' seeding runs inside the window's event loop, not before it.
        startUp();
        fx->restart();
        waitTask(runStartup());
        Database &db = DatabaseService::handle();
        MainApp window;
        // The first frame shows the Sentences tab with its cards.
        QSignalSpy framed(&window, &MainApp::firstFrameShown);
        window.show();
        QVERIFY(framed.wait());
        auto *list = window.findChild<CardList *>(QStringLiteral("homeList"));
        QVERIFY(list && list->isVisible() && !list->cards().isEmpty());
        // Each list has been read exactly once by the time the first frame is shown.
        QCOMPARE(db.sentenceModels().sqlReads(), 1);
        QCOMPARE(db.idiomModels().sqlReads(), 1);
        QCOMPARE(db.notebookEntries().sqlReads(), 1);
        // The words' seeding and list take turns of their own.
        QTRY_COMPARE(Services::get<VocabController>().words().size(), std::size_t(appVocab().size()));
        QCOMPARE(db.vocabModels().sqlReads(), 1);

        VocabPracticeModel practice;
        waitTask(practice._loadSetup());
        waitTask(VocabPracticeService::buildQueue(15)); // what starting the session reads
        // Still one read: the practice setup and queue use what was already read.
        QCOMPARE(db.vocabModels().sqlReads(), 1);
    }

    // A word list the first page does not show is read after the first
    // frame; the tab badge in that frame is counted where the words are stored.
    void theWordListIsReadAfterTheFirstFrame() {
        // One word is set to learning and stored, so after the restart the badge should show 1
        // before any word is read.
        startUp();
        waitTask(VocabService::setLearningStatus(appVocab().front().value("_id").toLongLong(), LearningStatus::learning));
        fx->restart();
        std::optional<std::size_t> wordsAtFrame;
        int badgeAtFrame = -1;
        // Queued so that launchApp runs inside the exec below.
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            MainApp *w = mainAppWindow();
            // The dynamic property marks a window that is already connected, so the zero-interval
            // timer connects to firstFrameShown only once.
            if (w && !w->property("watched").toBool()) {
                w->setProperty("watched", true);
                connect(w, &MainApp::firstFrameShown, [&] {
                    wordsAtFrame = Services::get<VocabController>().words().size();
                    badgeAtFrame = Services::get<VocabController>().learningCount.get();
                });
            }
            // Ends the loop only after the frame was recorded and the full word list has arrived.
            // giveUp ends it with 1 after 60 seconds.
            if (wordsAtFrame && Services::get<VocabController>().words().size() == std::size_t(appVocab().size()))
                QCoreApplication::exit(0);
        });
        watch.start(0);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        giveUp.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(wordsAtFrame);
        // No words were in the list at the first frame, yet the badge was 1, so the badge comes
        // from the stored count.
        QCOMPARE(*wordsAtFrame, std::size_t(0));
        QCOMPARE(badgeAtFrame, 1);
        QCOMPARE(Services::get<VocabController>().learningCount.get(), 1);
    }

    // The shared player and its media engine (tens of MB) wait for the first
    // sound: a start that plays nothing, idle work done, has neither.
    void aStartThatPlaysNothingLoadsNoMediaEngine() {
        // The loop ends once the words' seeding is done. The extra 300 ms lets other idle work run
        // before the checks.
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QTimer watch;
        connect(&watch, &QTimer::timeout, [] {
            if (Services::get<VocabController>().words().size() == std::size_t(appVocab().size()))
                QCoreApplication::exit(0);
        });
        watch.start(0);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        giveUp.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QTest::qWait(300);
        QVERIFY(!appAudioPlayerCreated());
        // /proc/self/maps lists the files mapped into this process on Linux, so a loaded media
        // plugin would appear there.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("mediaplugin.so"));
    }

    // The loop ends once the window is visible with its title. After exec returns, no window may
    // remain.
    void windowIsReleasedBeforeTheApplicationEnds() {
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QTimer quit;
        connect(&quit, &QTimer::timeout, [] {
            if (MainApp *w = mainAppWindow(); w && w->isVisible()) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Quillet"));
                QCoreApplication::exit(0);
            }
        });
        quit.start(10);
        QCOMPARE(QApplication::exec(), 0);
        // A window left to a static would be destroyed after QApplication, which crashes.
        QVERIFY(mainAppWindow() == nullptr);
    }

    // A damaged database asks before anything happens to it: kept aside for a
    // fresh start, or left as it is when the learner quits.
    // The question says in plain words what is wrong; SQLite's own words
    // (its page check's report) go to the log.
    void damagedDatabaseAsksFirst_data() {
        // damage picks how the file is broken, startFresh picks which button is clicked, and plain
        // is the phrase the question must contain.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("startFresh");
        QTest::addColumn<QString>("plain");
        QTest::newRow("random bytes, start fresh") << "garbage" << true << "(the file is not a database)";
        QTest::newRow("truncated, start fresh") << "truncated" << true << "(parts of the file are damaged)";
        QTest::newRow("random bytes, quit") << "garbage" << false << "(the file is not a database)";
    }
    void damagedDatabaseAsksFirst() {
        QFETCH(QString, damage);
        QFETCH(bool, startFresh);
        QFETCH(QString, plain);
        LogCapture log;
        const QString path = fx->documents() + "/default.sqlite";
        // The bytes come from a fixed formula, not a random source, so every run writes the same
        // damaged file.
        if (damage == "garbage") {
            QByteArray bytes(40000, 'x');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919) % 251);
            QVERIFY(writeFile(path, bytes));
        } else {
            // A real database made by a full start, cut to half its size so that its pages are
            // incomplete.
            startUp();
            fx->restart();
            QFile file(path);
            QVERIFY(file.resize(file.size() / 2));
        }
        // Kept to compare against the set-aside copy, or against the file left in place when the
        // learner quits.
        const QByteArray damaged = readFile(path);

        QTimer::singleShot(0, [] { (void)launchApp(); });
        QString question;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && question.isEmpty()) {
                    question = box->informativeText();
                    box->findChild<QAbstractButton *>(startFresh ? "startFresh" : "quit")->click();
                }
            // Only the start-fresh path reaches a visible main window. On quit, exec returns 1
            // without this exit.
            if (MainApp *w = mainAppWindow(); w && w->isVisible())
                QCoreApplication::exit(0);
        });
        answer.start(10);
        const int exitCode = QApplication::exec();
        QVERIFY2(question.contains(path), qPrintable(question));
        QVERIFY2(question.contains(plain), qPrintable(question));
        // Exactly one log line carries SQLite's own report.
        const QStringList reported = log.lines().filter(QStringLiteral("The database %1 is damaged: ").arg(path));
        QCOMPARE(reported.size(), 1);
        if (damage == "truncated") {
            // For the truncated file, the raw report must not use the plain wording, and its first
            // 20 characters must not appear in the question.
            const QString raw = reported.front().section(": ", 1);
            QVERIFY2(!raw.contains("parts of the file"), qPrintable(raw));
            QVERIFY2(!question.contains(raw.trimmed().left(20)), qPrintable(question));
        }

        // Set-aside copies are named default.sqlite.broken- plus a suffix.
        const QStringList kept = QDir(fx->documents()).entryList({"default.sqlite.broken-*"});
        if (startFresh) {
            QCOMPARE(exitCode, 0);
            QCOMPARE(kept.size(), 1);
            // The copy is byte-identical to the damaged file, and the fresh database was seeded
            // with every built-in sentence.
            QCOMPARE(readFile(fx->documents() + "/" + kept.first()), damaged);
            QCOMPARE(waitTask(DatabaseService::getAllSentences()).size(), size_t(appSentences().size()));
        } else {
            QCOMPARE(exitCode, 1);
            QVERIFY(kept.isEmpty());
            QCOMPARE(readFile(path), damaged);
            QVERIFY(mainAppWindow() == nullptr);
        }
    }

    // A settings file that could not be read is told once after start, naming the kept copy.
    void resetSettingsAreTold() {
        // Text that is not JSON at the settings path makes the settings unreadable at start.
        QVERIFY(writeFile(fx->root() + "/Config/settings.json", "{ not json"));
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QString title, message;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (OverlayHost *host = OverlayHost::root(); host && host->snackbar()) {
                title = host->snackbar()->title();
                message = host->snackbar()->message();
                QCoreApplication::exit(0);
            }
        });
        watch.start(10);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(title, "Settings were reset");
        // The message must name the path the store reports for its kept copy.
        const QString keptCopy = Services::get<KeyValueStore>().setAsidePath();
        QVERIFY(!keptCopy.isEmpty());
        QVERIFY2(message.contains(keptCopy), qPrintable(message));
    }

    // Reminders with one unreadable entry: the others are armed, and the learner is told once.
    void droppedRemindersAreTold() {
        // Three reminders due in three days. 20002 has no body, so it is the one expected to be
        // dropped.
        const QDateTime later = QDateTime::currentDateTimeUtc().addDays(3);
        // UTC with milliseconds, in ISO form, so the stored times are read back exactly.
        const QString when = later.toString(Qt::ISODateWithMs);
        QVERIFY(writeFile(fx->root() + "/Data/pending_notifications.json",
                          QStringLiteral(R"({"pending": [{"id": 20001, "title": "Time to review", "body": "a", "when": "%1"},
                                             {"id": 20002, "title": "Time to review", "when": "%1"},
                                             {"id": 20003, "title": "Time to review", "body": "c", "when": "%1"}]})")
                              .arg(when)
                              .toUtf8()));
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QStringList titles;
        QString message;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (OverlayHost *host = OverlayHost::root(); host && host->snackbar()) {
                titles << host->snackbar()->title();
                message = host->snackbar()->message();
                QCoreApplication::exit(0);
            }
        });
        watch.start(10);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(titles, QStringList{"Reminders were reset"});
        QVERIFY2(message.startsWith("1 reminder could not be read and was dropped; your other reminders are kept."),
                 qPrintable(message));
        QList<qint64> pending;
        for (const auto &n : NotificationService::instance().backend()->pending())
            pending << n.id;
        // Only the two complete entries are armed, in the order they appear in the file.
        QCOMPARE(pending, (QList<qint64>{20001, 20003}));
    }

    // Quitting with a sheet open: its waiter is resumed, nothing stays suspended.
    void quitFinishesWhatWaitsOnTheWindow() {
        // On the first tick with a visible window, the sheet is opened and detached. The next tick
        // quits.
        QTimer::singleShot(0, [] { (void)launchApp(); });
        bool opened = false;
        sheetResumed = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            MainApp *w = mainAppWindow();
            if (!w || !w->isVisible())
                return;
            if (!opened) {
                opened = true;
                detach(waitForSheet(w), "sheet");
                return;
            }
            QCoreApplication::exit(0);
        });
        watch.start(10);
        QCOMPARE(QApplication::exec(), 0);
        // The waiter resumed even though the sheet was never closed, and the window was destroyed.
        QVERIFY(sheetResumed);
        QVERIFY(mainAppWindow() == nullptr);
    }

    // The closer clicks Close on every visible message box after checking that it names the
    // database file.
    void failingStepShowsErrorWindowAndExits() {
        // A folder where the database file belongs makes opening it fail.
        QDir(fx->documents()).mkpath("default.sqlite");
        LogCapture log;
        int exitCode = -1;
        QTimer::singleShot(0, [] { (void)launchApp(); });
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    QVERIFY(box->informativeText().contains("default.sqlite"));
                    box->button(QMessageBox::Close)->click();
                }
        });
        closer.start(20);
        exitCode = QApplication::exec();
        // Start-up failure ends the loop with 1, no main window exists, and the failure is logged
        // in red.
        QCOMPARE(exitCode, 1);
        QVERIFY(mainAppWindow() == nullptr);
        QVERIFY(log.lines().join('\n').contains("\x1b[31mStart-up failed: "));
    }
};

// The class declares Q_OBJECT inside this .cpp, so this file's moc output is included right after
// the main.
QUILLET_TEST_MAIN(TestStartup)
#include "tst_app_startup.moc"
