/*
 * Records the font of every shown text in a widget tree, changes family and text scale through
 * SettingsService as the settings page would, records again and has TextFontRecorder compare the
 * two. init builds a fresh fixture, store, settings service and controllers for each test, resets
 * the shared theme to defaults and binds it to the settings, so writes to the settings reach
 * AppTheme; cleanup resets the theme before the fixture goes. The tests cover shared controls,
 * overlays, the shell's navigation bar, the Sentences tab and reparented widgets. Two screenshot
 * tests run the same live change on full pages and save images, and skip unless a directory is
 * named in the environment.
 */
#include "core/audio/audio_player.h"
#include "core/base/service_locator.h"
#include "core/content/app_idioms.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/idioms/idiom_controller.h"
#include "core/idioms/idiom_practice_model.h"
#include "core/idioms/idiom_service.h"
#include "core/notebook/notebook_controller.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_controller.h"
#include "core/vocabulary/vocab_practice_model.h"
#include "core/vocabulary/vocab_service.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/scripted_audio_backend.h"
#include "support/sentence_rows.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/dev/practice_gallery.h"
#include "ui/idioms/idiom_practice_page.h"
#include "ui/idioms/idioms_page.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/confirm_dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/snackbar.h"
#include "ui/sentences/home_page.h"
#include "ui/sentences/playback_control_modal.h"
#include "ui/sentences/sentence_list_item.h"
#include "ui/shell/deferred_page.h"
#include "ui/shell/main_app.h"
#include "ui/shell/main_shell.h"
#include "ui/theme/app_theme.h"
#include "ui/vocabulary/vocab_practice_page.h"
#include "ui/vocabulary/vocabulary_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

class TstLiveFonts : public QObject {
    Q_OBJECT
private:
    // Created in init and reset in cleanup, so every test function gets its own fixture and
    // services.
    std::unique_ptr<AppFixture> fx;

    // The short wait plus an event pass lets queued style and layout updates run before fonts are
    // read.
    static void settle() {
        QTest::qWait(30);
        QCoreApplication::processEvents();
    }

    // The screenshots' starting theme: light or dark, in Lato.
    static void fromLato(bool dark) {
        auto &settings = Services::get<SettingsService>();
        // Each setter is awaited; the theme may follow later, so the QTRY below polls until
        // AppTheme shows the new family.
        waitTask(settings.setDarkMode(dark));
        waitTask(settings.setFontFamily(QStringLiteral("Lato")));
        QTRY_COMPARE(AppTheme::instance().settings().fontFamily, QStringLiteral("Lato"));
    }

    // The live change the screenshots show: Open Sans at text scale 1.5.
    static void toOpenSansAtOneAndAHalf() {
        auto &settings = Services::get<SettingsService>();
        waitTask(settings.setFontFamily(QStringLiteral("Open Sans")));
        waitTask(settings.setFontSizeMultiplier(1.5));
        // Polling on the scale, the last value set, waits until the theme has taken in the change.
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.5);
    }

    // Records the texts of w, changes family and scale live through the
    // settings, records again and compares.
    void checkLiveChange(QWidget *w, int minimumTexts) {
        settle();
        // The first recording is taken with the theme that init applied, before any settings are
        // written.
        const auto before = TextFontRecorder::record(w);
        auto &settings = Services::get<SettingsService>();
        waitTask(settings.setFontFamily(QStringLiteral("Lato")));
        waitTask(settings.setFontSizeMultiplier(1.5));
        QTRY_COMPARE(AppTheme::instance().settings().textScale, 1.5);
        settle();
        const auto after = TextFontRecorder::record(w);
        const int compared =
            TextFontRecorder::compareLiveChange(before, after, QStringLiteral("Open Sans"), QStringLiteral("Lato"), 1.5);
        // The minimum stops a tree with few or no recorded texts from passing with nothing
        // checked; the failure message gives the count.
        QVERIFY2(compared >= minimumTexts, qPrintable(QStringLiteral("%1 texts compared").arg(compared)));
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // The settings service keeps a reference to this store, so the store is put into the
        // services first.
        auto &store = Services::put(KeyValueStore::open(KeyValueStore::defaultPath()));
        Services::put(std::make_unique<SettingsService>(store));
        // Gives the idiom controller a non-zero learning count before any page reads it.
        Services::put(std::make_unique<IdiomController>()).learningCount.set(3);
        Services::put(std::make_unique<VocabController>());
        Services::put(std::make_unique<NotebookController>());
        // Resets the theme before binding it, so each test starts from defaults rather than what
        // the previous test left.
        AppTheme::instance().apply(ThemeSettings{});
        bindThemeToSettings();
    }

    // The shared theme outlives the fixture, so it is reset to defaults before the fixture's
    // services are torn down.
    void cleanup() {
        AppTheme::instance().apply(ThemeSettings{});
        fx.reset();
    }

    void sharedControlsFollowALiveChange() {
        OverlayHost host;
        // The window is tall enough for the gallery's controls to be laid out and recorded; at
        // least 15 texts must be compared.
        host.resize(520, 1500);
        host.setBasePage(new PracticeGallery);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        checkLiveChange(&host, 15);
    }

    void overlaysFollowALiveChange() {
        OverlayHost host;
        host.resize(600, 700);
        host.setBasePage(new QWidget);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ConfirmOptions ask;
        ask.title = QStringLiteral("Delete this note?");
        ask.message = QStringLiteral("It cannot be brought back.");
        ask.confirmLabel = QStringLiteral("Delete");
        ask.cancelLabel = QStringLiteral("Keep");
        ask.destructive = true;
        // The confirm dialog and the snackbar are both open over the host, so their texts are
        // recorded with the base page.
        openConfirmDialog(&host, ask);
        showSnackbar(&host, QStringLiteral("Saved"), QStringLiteral("The note is in your notebook."), 0);
        // Waits until the overlays have finished animating in, so their recorded fonts are final.
        QVERIFY(waitForAnimations(&host));
        checkLiveChange(&host, 5);
    }

    void roleFontSurvivesReparenting() {
        // A row built on its own, then put into a page: Qt resolves the
        // fonts of the row's children again and must not drop their roles.
        auto *row = new QWidget;
        // The label is given a themed role while its row still has no parent.
        auto *label = new QLabel(QStringLiteral("small print"), row);
        setThemeFont(label, FontRole(12));
        const QFont wanted = AppTheme::instance().font(12);
        // Adding the row to the layout reparents it to page, which owns row and label from then
        // on.
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(row);
        QCOMPARE(label->font(), wanted);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Checked again after showing, since fonts are resolved once more when the page is
        // polished and shown.
        QCOMPARE(label->font(), wanted);
    }

    void shellFollowsALiveChange() {
        MainApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // The tab bar with a badge.
        checkLiveChange(app.shell()->navigationBar(), 6);
    }

    void sentencesTabFollowsALiveChange() {
        // Through the settings, as the settings page changes them, with the tab in its shell.
        waitTask(DatabaseService::initialize());
        // Two sentences are stored before the app is built, so the home page loads them as cards.
        waitTask(DatabaseService::addSentences(
            {sentenceEntry(1, {{"Question", "Do you cook?"}, {"Category", "Speaking"}}), sentenceEntry(2)}));
        MainApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        Homepage *home = nullptr;
        // Polls until a Homepage exists and has finished loading; the assignment inside the
        // condition keeps the pointer for later use.
        QTRY_VERIFY((home = app.findChild<Homepage *>()) && !home->loading());
        // Title, chips, both cards with their favourite and count texts, and the footer.
        checkLiveChange(home, 12);
    }

    // The Sentences tab and the playback sheet after a live change from Lato
    // at 1.0 to Open Sans at 1.5, the sheet open while it happens, for a look:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_theme_live_fonts screenshots
    void screenshots_data() {
        // Each row gives the starting brightness and the window size; the row's tag becomes part
        // of every saved file name.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("window");
        QTest::newRow("light") << false << QSize(900, 760);
        QTest::newRow("dark-800x600") << true << QSize(800, 600);
    }
    void screenshots() {
        const QString dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        QFETCH(bool, dark);
        QFETCH(QSize, window);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // A scripted audio player is installed before the app is built.
        installScriptedAudioPlayer();
        waitTask(DatabaseService::initialize());
        waitTask(DatabaseService::addSentences(appSentences()));
        const SentenceModel first = storedSentence(appSentences().first().value("_id").toLongLong());
        // Writes a file named after the first sentence's tag into the fixture's documents folder
        // before the app opens.
        QVERIFY(writeFile(fx->documents() + "/" + first.tag + ".mp3", "mp3"));
        auto &settings = Services::get<SettingsService>();
        fromLato(dark);
        MainApp app;
        app.resize(window);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        Homepage *home = nullptr;
        QTRY_VERIFY((home = app.findChild<Homepage *>()) && !home->loading());
        QAbstractButton *tune = nullptr;
        // Polls until the first sentence's card exists and its tune button is visible, since cards
        // can appear after loading.
        QTRY_VERIFY(home->card(first.originalId) &&
                    (tune = home->card(first.originalId)->findChild<QAbstractButton *>("tuneButton")) && tune->isVisible());
        tune->click();
        QTRY_VERIFY(app.findChild<PlaybackControlModal *>());
        QVERIFY(waitForAnimations(&app));
        // The playback sheet is open while the family and scale change, so the image shows the
        // sheet after a live change.
        toOpenSansAtOneAndAHalf();
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/playback-live-" + tag + ".png");
        app.findChild<QWidget *>("playbackBody")->grab().save(dir + "/playback-live-all-" + tag + ".png");
        // After closing the sheet, the test polls until it is gone and animations end before
        // grabbing the page beneath.
        BottomSheet::close(app.findChild<PlaybackControlModal *>());
        QTRY_VERIFY(!app.findChild<PlaybackControlModal *>());
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/sentences-live-" + tag + ".png");
        // The other theme, switched to with the window open.
        waitTask(settings.setDarkMode(!dark));
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/sentences-switched-" + tag + ".png");
        // Restores scale and light mode in the settings before the next row runs.
        waitTask(settings.setFontSizeMultiplier(1.0));
        waitTask(settings.setDarkMode(false));
    }

    // The Idioms and Vocabulary tabs with an open card each, and a card of
    // each practice, after a live change from Lato at 1.0 to Open Sans at 1.5:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_theme_live_fonts studyScreenshots
    void studyScreenshots_data() { screenshots_data(); }
    void studyScreenshots() {
        const QString dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        QFETCH(bool, dark);
        QFETCH(QSize, window);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        installScriptedAudioPlayer();
        waitTask(DatabaseService::initialize());
        // Idioms and vocabulary are seeded and both controllers loaded before the app is built, so
        // both tabs have cards to show.
        waitTask(IdiomService::seedIdioms(appIdioms()));
        waitTask(VocabService::seedVocab(appVocab()));
        waitTask(Services::get<IdiomController>().load());
        waitTask(Services::get<VocabController>().load());
        auto &settings = Services::get<SettingsService>();
        fromLato(dark);
        MainApp app;
        app.resize(window);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Selects a tab, waits for its deferred page to build and returns its content, or nullptr
        // on timeout, which the following QVERIFY catches.
        const auto tab = [&app](int index) {
            app.shell()->setCurrentIndex(index);
            auto *deferred = qobject_cast<DeferredPage *>(app.shell()->page(index));
            return QTest::qWaitFor([deferred] { return deferred->built(); }) ? deferred->content() : nullptr;
        };
        auto *idioms = qobject_cast<IdiomsPage *>(tab(1));
        QVERIFY(idioms);
        QTRY_VERIFY(!idioms->shownIds().isEmpty());
        // Opens the first shown card on each tab, so the images include an expanded card.
        idioms->setExpanded(idioms->shownIds().first(), true);
        auto *vocabulary = qobject_cast<VocabularyPage *>(tab(2));
        QVERIFY(vocabulary);
        QTRY_VERIFY(!vocabulary->shownIds().isEmpty());
        vocabulary->toggleExpanded(vocabulary->shownIds().first());
        // Both practices open on a turned flashcard while the change happens.
        auto *idiomPractice = new IdiomPracticePage;
        app.host()->push(idiomPractice);
        // Each practice page is pushed on top of the host and must reach setup before its mode is
        // set and a session started.
        QTRY_COMPARE(idiomPractice->model()->phase(), IdiomPracticeModel::Phase::setup);
        idiomPractice->model()->setMode(IdiomMode::flashcard);
        waitTask(idiomPractice->model()->_startSession(true));
        // Revealing turns the flashcard, so the live change happens while each practice shows a
        // turned card.
        idiomPractice->model()->reveal();
        auto *vocabPractice = new VocabPracticePage;
        app.host()->push(vocabPractice);
        QTRY_COMPARE(vocabPractice->model()->phase(), VocabPracticeModel::Phase::setup);
        vocabPractice->model()->setMode(VocabMode::flashcard);
        waitTask(vocabPractice->model()->_startSession());
        vocabPractice->model()->reveal();
        QVERIFY(waitForAnimations(&app));
        toOpenSansAtOneAndAHalf();
        QVERIFY(waitForAnimations(&app));
        // The pages are grabbed from the top down: the vocabulary practice first, then each pop
        // uncovers the idiom practice and then the Vocabulary tab.
        app.grab().save(dir + "/vocab-practice-live-" + tag + ".png");
        app.host()->pop();
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/idiom-practice-live-" + tag + ".png");
        app.host()->pop();
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/vocabulary-live-" + tag + ".png");
        // The Idioms tab is selected last, since popping both practices leaves the Vocabulary tab
        // in view.
        app.shell()->setCurrentIndex(1);
        QVERIFY(waitForAnimations(&app));
        app.grab().save(dir + "/idioms-live-" + tag + ".png");
        waitTask(settings.setFontSizeMultiplier(1.0));
        waitTask(settings.setDarkMode(false));
    }
};

QUILLET_TEST_MAIN(TstLiveFonts)
#include "tst_theme_live_fonts.moc"
