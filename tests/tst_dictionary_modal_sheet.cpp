/*
 * Tests the dictionary bottom sheet and the look-up action that opens it, using the app's audio
 * player driven by a scripted backend and a loopback HTTP server in place of the dictionary sites.
 * Each test gets a fresh fixture, theme and overlay host from init(), and cleanup() tears them
 * down again. The sheet is opened either directly from a hand-built DictionaryEntry or through
 * showDictionaryModal. Both paths are then checked through the host's top layer, the sheet's chips
 * and named child widgets, the backend's command list and captured log lines.
 */
#include "core/audio/audio_player.h"
#include "core/dictionary/cambridge_dictionary_service.h"
#include "core/dictionary/dictionary_service.h"
#include "core/net/endpoints.h"
#include "support/animations.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/root_overlay_host.h"
#include "support/screenshots.h"
#include "support/scripted_audio_backend.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/text_font_recorder.h"
#include "support/wait_task.h"
#include "ui/dictionary/dictionary_modal_sheet.h"
#include "ui/overlay/bottom_sheet.h"
#include "ui/overlay/snackbar.h"
#include "ui/shared/rich_text_label.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

namespace {
// Two distinct clip URLs, so tests can tell which chip the player and the marks belong to.
const QString kClipA = QStringLiteral("https://media.example/run-uk.mp3");
const QString kClipB = QStringLiteral("https://media.example/run-us.mp3");

// Builds the entry every test looks at: the word "run" with parts of speech "verb" and "noun",
// which the header shows as "verb, noun".
DictionaryEntry entryWith(QList<DictionaryPronunciation> prons, QList<DictionaryDefinition> defs = {}) {
    DictionaryEntry e;
    e.word = QStringLiteral("run");
    e.pos = QStringList{QStringLiteral("verb"), QStringLiteral("noun")};
    e.pronunciation = std::move(prons);
    e.definition = std::move(defs);
    return e;
}

DictionaryEntry twoClips() {
    // Both pronunciations share the same IPA and differ only in region and URL, giving two chips
    // that map to kClipA and kClipB in order.
    return entryWith({{"", "UK", kClipA, "/rʌn/"}, {"", "US", kClipB, "/rʌn/"}});
}

QStringList chipLabels(const DictionaryModalSheet *sheet) {
    QStringList out;
    for (auto *chip : sheet->chips())
        out << chip->text();
    return out;
}

// The URLs of the chips that show as playing.
QStringList markedChips(const DictionaryModalSheet *sheet) {
    QStringList out;
    for (auto *chip : sheet->chips())
        if (chip->property("playing").toBool())
            out << chip->property("url").toString();
    return out;
}

// Keeps only log lines starting with the ANSI cyan escape; the player state names are logged that
// way and compared as LogCapture::cyan lines.
QStringList cyanLines(const LogCapture &log) {
    QStringList out;
    for (const QString &line : log.lines())
        if (line.startsWith("\x1b[36m"))
            out << line;
    return out;
}

// Collects the text of every T under root with that object name; an empty name matches every T,
// which definitionCards uses to gather all visible text.
template <class T>
QStringList textsOf(const QWidget *root, const QString &name) {
    QStringList out;
    for (auto *w : root->findChildren<T *>(name))
        out << w->text();
    return out;
}
} // namespace

// fx, host and page are rebuilt for every test function by init(). backend is the scripted audio
// backend behind the app player, so tests can read the commands it received, fail chosen URLs and
// end a clip.
class TestDictionaryModalSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<RootOverlayHost> host;
    QWidget *page = nullptr;
    ScriptedAudioBackend *backend = nullptr;

    AudioPlayer &player() { return appAudioPlayer(); }

    // Opens the sheet directly over page and returns its content, or null if that content is not a
    // DictionaryModalSheet.
    DictionaryModalSheet *open(DictionaryEntry entry) {
        BottomSheet *sheet = openDictionaryModalSheet(page, std::move(entry));
        return qobject_cast<DictionaryModalSheet *>(sheet->content());
    }

    // Null when the top layer is not a BottomSheet or holds something other than the dictionary
    // sheet, so QTRY_VERIFY(shownSheet()) waits for the entry to appear.
    DictionaryModalSheet *shownSheet() const {
        auto *top = qobject_cast<BottomSheet *>(host->topLayer());
        return top ? qobject_cast<DictionaryModalSheet *>(top->content()) : nullptr;
    }

    QString topContentName() const {
        auto *top = qobject_cast<BottomSheet *>(host->topLayer());
        return top ? top->content()->objectName() : QStringLiteral("<none>");
    }

private slots:
    // The fixture comes first so the theme and the scripted player are installed into it. The host
    // is shown active before any test opens a sheet or sends keys to the focus widget.
    void init() {
        fx = std::make_unique<AppFixture>();
        AppTheme::instance().apply(ThemeSettings{});
        backend = installScriptedAudioPlayer();
        page = new QWidget;
        host = std::make_unique<RootOverlayHost>(QSize(1000, 800), page);
        QVERIFY(host->showActive());
    }
    // Order matters: the theme is reset and the host destroyed while the fixture still exists. The
    // Cambridge cache is emptied so a look-up in one test cannot reuse another test's result.
    void cleanup() {
        AppTheme::instance().apply(ThemeSettings{});
        host.reset();
        CambridgeDictionaryService::_cache().clear();
        fx.reset();
    }

    // ---- the sheet ----

    void pronunciationChips_data() {
        QTest::addColumn<QList<DictionaryPronunciation>>("prons");
        QTest::addColumn<QStringList>("labels");
        // Two pronunciations share kClipA, so only one chip is made, and its label comes from the
        // first: region "UK", a space, then "/rʌn/".
        QTest::newRow("one URL twice: one chip, labelled by the first")
            << QList<DictionaryPronunciation>{{"verb", "UK", kClipA, "/rʌn/"}, {"noun", "US", kClipA, "/other/"}}
            << QStringList{"UK /rʌn/"};
        QTest::newRow("empty URL dropped")
            << QList<DictionaryPronunciation>{{"", "UK", "", "/rʌn/"}, {"", "US", kClipB, "/rʌn/"}}
            << QStringList{"US /rʌn/"};
        QTest::newRow("all URLs empty: no title either")
            << QList<DictionaryPronunciation>{{"", "UK", "", "/rʌn/"}} << QStringList{};
        // An empty region still leaves the separating space, giving " /rʌn/".
        QTest::newRow("no region: the label begins with a blank")
            << QList<DictionaryPronunciation>{{"", "", kClipA, "/rʌn/"}} << QStringList{" /rʌn/"};
    }
    void pronunciationChips() {
        QFETCH(QList<DictionaryPronunciation>, prons);
        QFETCH(QStringList, labels);
        auto *sheet = open(entryWith(prons));
        QCOMPARE(chipLabels(sheet), labels);
        auto *title = sheet->findChild<QLabel *>("pronunciationTitle");
        // The title is hidden exactly when no chip is made, yet its text stays "Pronunciation"
        // either way.
        QCOMPARE(title->isVisible(), !labels.isEmpty());
        QCOMPARE(title->text(), "Pronunciation");
        QVERIFY(title->font().bold()); // kept once the sheet is in its window
        QCOMPARE(sheet->findChild<QLabel *>("dictionaryWord")->text(), "run");
        QCOMPARE(sheet->findChild<QLabel *>("dictionaryPos")->text(), "verb, noun");
    }

    // The section title is drawn in 0xFF258786 in both themes.
    void pronunciationTitleIsTeal_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void pronunciationTitleIsTeal() {
        QFETCH(bool, dark);
        AppTheme::instance().setDarkMode(dark);
        auto *sheet = open(twoClips());
        auto *title = sheet->findChild<QLabel *>("pronunciationTitle");
        QTRY_VERIFY(title->isVisible());
        // The ink farthest from the background is the text's own colour.
        const QImage img = title->grab().toImage();
        // The top-left pixel is taken as the label's background.
        const QColor background = img.pixelColor(0, 0);
        QColor ink = background;
        int farthest = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Summed per-channel distance in RGB, from 0 for the same colour up to 765 for
                // black against white.
                const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                              qAbs(c.blue() - background.blue());
                if (d > farthest) {
                    farthest = d;
                    ink = c;
                }
            }
        const QColor teal = QColor::fromRgba(0xFF258786);
        const int off = qAbs(ink.red() - teal.red()) + qAbs(ink.green() - teal.green()) + qAbs(ink.blue() - teal.blue());
        // The tolerance is summed over all three channels. On failure the message shows the colour
        // that was found.
        QVERIFY2(off < 24, qPrintable(ink.name()));
    }

    void headerReadsOnTeal() {
        // The parts of speech in white at 70 % on the teal band, semi-bold so
        // that the thin italic strokes stay readable.
        auto *sheet = open(twoClips());
        auto *pos = sheet->findChild<QLabel *>("dictionaryPos");
        QTRY_VERIFY(pos->isVisible());
        // Alpha 179 is 70 % of 255 (178.5) rounded up.
        QCOMPARE(pos->palette().color(QPalette::WindowText), QColor(255, 255, 255, 179));
        QVERIFY(pos->font().italic());
        QVERIFY(pos->font().weight() >= QFont::DemiBold);
        QCOMPARE(sheet->findChild<QLabel *>("dictionaryWord")->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void chipMarkFollowsThePlayer() {
        LogCapture log;
        auto *sheet = open(twoClips());
        // Opening the sheet logs the player's current state once, here "idle".
        QCOMPARE(cyanLines(log), QStringList{LogCapture::cyan("idle")}); // the state at opening
        backend->commands.clear();
        sheet->chips()[0]->click();
        // Playing is shown once the clip is ready, not before.
        QCOMPARE(markedChips(sheet), QStringList{});
        QTRY_COMPARE(markedChips(sheet), QStringList{kClipA});
        QTRY_VERIFY(player().playing());
        // Each tap stops the player before loading the chip's URL and playing it.
        QCOMPARE(backend->commands, (QStringList{"stop", "load " + kClipA, "play"}));
        QCOMPARE(player().source()->kind, AudioSource::Kind::Url);
        QCOMPARE(player().source()->tag, mediaItem(kClipA, "Pronunciation", "Dictionary"));

        backend->finishClip();
        QTRY_VERIFY(!player().playing());
        QCOMPARE(markedChips(sheet), QStringList{});
        QCOMPARE(sheet->playingUrl(), QString());
        // Every state the player reported is logged by name.
        const QStringList states{"idle", "loading", "ready", "ready", "completed", "completed"};
        QStringList expected;
        for (const QString &s : states)
            expected << LogCapture::cyan(s);
        QCOMPARE(cyanLines(log), expected);
    }

    void openingOverOtherAudioThenSwitchingChips() {
        // The player is already loaded with another clip before the sheet opens.
        waitTask(player().setSource(remoteAudio("https://media.example/other.mp3", "Sentences", "Other")));
        auto *sheet = open(twoClips());
        // Ready with other audio: no chip is this sheet's.
        QVERIFY(sheet->isPlaying());
        QCOMPARE(markedChips(sheet), QStringList{});
        sheet->chips()[0]->click();
        // Unlike the first tap in chipMarkFollowsThePlayer, the mark is checked here without
        // waiting.
        QCOMPARE(markedChips(sheet), QStringList{kClipA}); // at once
        QTRY_VERIFY(player().playing());
        backend->commands.clear();
        sheet->chips()[1]->click();
        QCOMPARE(markedChips(sheet), QStringList{kClipB});
        QTRY_VERIFY(player().playing() && player().source()->location == kClipB);
        QCOMPARE(backend->commands, (QStringList{"stop", "load " + kClipB, "play"}));
        QCOMPARE(markedChips(sheet), QStringList{kClipB});
    }

    void clipThatFailsReturnsItsChipToIdle() {
        // The backend refuses to load kClipB, so the second chip's load fails.
        backend->failing << kClipB;
        auto *sheet = open(twoClips());
        sheet->chips()[0]->click();
        QTRY_VERIFY(player().playing());
        // Captured only after the first clip is playing, so the count below covers just the
        // failing tap.
        LogCapture log;
        sheet->chips()[1]->click();
        QCOMPARE(markedChips(sheet), QStringList{kClipB});
        QTRY_COMPARE(sheet->playingUrl(), QString());
        QCOMPARE(markedChips(sheet), QStringList{});
        // Exactly one red line for the one failed clip.
        QCOMPARE(log.count(LogCapture::red("Pronunciation could not be played: Cannot load")), 1);
        // The sheet still plays the next tap.
        sheet->chips()[0]->click();
        QTRY_COMPARE(markedChips(sheet), QStringList{kClipA});
        QTRY_VERIFY(player().playing());
    }

    void onlyWebAddressesArePlayed() {
        auto *sheet = open(twoClips());
        backend->commands.clear();
        LogCapture log;
        // Called directly, bypassing the chips, with a file URL instead of an http(s) one.
        // waitTask runs it to completion before the checks.
        waitTask(sheet->_playPronunciation("file:///etc/passwd"));
        QCOMPARE(backend->commands, QStringList{});
        QCOMPARE(sheet->playingUrl(), QString());
        // The refusal leaves one log line and sends nothing to the backend.
        QCOMPARE(log.lines().size(), 1);
    }

    void closingStopsPlayback_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("Escape") << true;
    }
    void closingStopsPlayback() {
        QFETCH(bool, escape);
        auto *sheet = open(twoClips());
        sheet->chips()[1]->click();
        QTRY_VERIFY(player().playing());
        backend->commands.clear();
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            sheet->findChild<QAbstractButton *>("dictionaryClose")->click();
        // The sheet is gone from the host, and only then is the backend expected to have received
        // a stop.
        QTRY_COMPARE(host->topLayer(), nullptr);
        QTRY_VERIFY(backend->commands.contains("stop"));
        // Not playing and Idle: closing stops the clip rather than leaving it loaded.
        QCOMPARE(player().state(), (PlayerState{false, ProcessingState::Idle}));
    }

    void keyboardReachesEveryChip() {
        auto *sheet = open(entryWith({{"", "UK", kClipA, "/a/"}, {"", "US", kClipB, "/b/"},
                                      {"", "AU", "https://media.example/run-au.mp3", "/c/"}}));
        QList<QWidget *> reached;
        // Eight Tab presses are more than the four targets (three chips and the close button), so
        // the walk wraps at least once. The test checks only that each target was reached, not the
        // order.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(sheet->findChild<QAbstractButton *>("dictionaryClose")));
        for (auto *chip : sheet->chips())
            QVERIFY2(reached.contains(chip), qPrintable(chip->text()));
        // Space on a focused chip plays it.
        QWidget *second = sheet->chips()[1];
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Space);
        QTRY_COMPARE(markedChips(sheet), QStringList{kClipB});
    }

    void enterActsAsSpace() {
        auto *sheet = open(twoClips());
        QWidget *first = sheet->chips()[0];
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_COMPARE(markedChips(sheet), QStringList{kClipA});
        auto *close = sheet->findChild<QAbstractButton *>("dictionaryClose");
        close->setFocus(Qt::TabFocusReason);
        // Keypad Enter, sent with KeypadModifier, closes the sheet from the close button just as
        // Return plays a chip.
        QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(host->topLayer(), nullptr);
    }

    void definitionCards() {
        // The ids 0, 1 and 7 are not consecutive, so the card numbers 1, 2 and 3 can only come
        // from position. The middle definition has no part of speech and no examples.
        const QList<DictionaryDefinition> defs{
            {0, "verb", "cald4-1", "to move along quickly on foot", "correr",
             {{"0", "The children had to run to keep up.", "Los niños tuvieron que correr."},
              {"1", "I ran for the bus.", ""}}},
            {1, "", "source-2", "to operate or work", "", {}},
            {7, "noun", "", "a period of running", "", {{"0", "A quick run before work.", ""}}},
        };
        auto *sheet = open(entryWith({}, defs));
        const auto cards = sheet->findChildren<QWidget *>("definitionCard");
        QCOMPARE(cards.size(), 3);
        // Numbered by position, not by id.
        QStringList numbers, pos, texts, boxes;
        for (QWidget *card : cards) {
            numbers << textsOf<QLabel>(card, "definitionNumber");
            // Joined with "|" so each card adds exactly one entry; a card without a part-of-speech
            // label adds "".
            pos << textsOf<QLabel>(card, "definitionPos").join("|");
            texts << card->findChild<RichTextLabel *>("definitionText")->text();
            // One examples box for a card with examples, none for a card without.
            boxes << QString::number(card->findChildren<QWidget *>("examplesBox").size());
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(pos, (QStringList{"verb", "", "noun"}));
        QCOMPARE(boxes, (QStringList{"1", "0", "1"}));
        // Text between '>' and '<' means it appears as element content in the rich-text markup,
        // not only inside an attribute.
        QVERIFY(texts[0].contains(">to move along quickly on foot<"));
        QVERIFY(texts[1].contains(">to operate or work<"));

        const QStringList examples = textsOf<RichTextLabel>(cards[0], "exampleText");
        QCOMPARE(examples.size(), 2);
        QVERIFY(examples[0].contains(">• The children had to run to keep up.<"));
        QVERIFY(examples[1].contains(">• I ran for the bus.<"));
        const QStringList translations = textsOf<RichTextLabel>(cards[0], "exampleTranslation");
        // The second example's translation is empty, so it gets no translation label.
        QCOMPARE(translations.size(), 1); // only the example that has one
        QVERIFY(translations[0].contains(">Los niños tuvieron que correr.<"));
        QCOMPARE(textsOf<QLabel>(cards[0], "examplesTitle"), QStringList{"Examples"});
        // A definition's own translation, source and id are not shown.
        const QString shown = (textsOf<QLabel>(sheet, QString()) + textsOf<RichTextLabel>(sheet, QString())).join('\n');
        // ">correr<" is the first definition's own translation, distinct from its example's
        // translation, which is shown.
        for (const char *hidden : {">correr<", "cald4-1", "source-2"})
            QVERIFY2(!shown.contains(hidden), hidden);
        // No pronunciation, no section.
        QVERIFY(!sheet->findChild<QWidget *>("pronunciationSection")->isVisible());
    }

    void everyTextFollowsALiveFontChange_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void everyTextFollowsALiveFontChange() {
        QFETCH(bool, dark);
        AppTheme::instance().apply(ThemeSettings{"Open Sans", 1.0, dark});
        const QList<DictionaryDefinition> defs{
            {0, "verb", "", "to move fast", "", {{"0", "I ran home.", "Corrí a casa."}}},
            {1, "noun", "", "a trip", "", {}},
        };
        auto *sheet = open(entryWith({{"", "UK", kClipA, "/rʌn/"}}, defs));
        auto *layer = qobject_cast<BottomSheet *>(host->topLayer());
        // Waits until the panel's bottom edge sits on the host's last row, so the sheet is fully
        // in place before fonts are changed.
        QTRY_COMPARE(layer->panelRect().bottom(), host->height() - 1);
        // The sheet, and its list of definitions whole.
        const QString fault = TextFontRecorder::liveChangeFault(
            {sheet, sheet->findChild<QScrollArea *>("definitionList")->widget()},
            {"run", "verb, noun", "Pronunciation", "UK /rʌn/", "1", "verb", "to move fast", "Examples", "• I ran home.",
             "Corrí a casa.", "2", "a trip"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The paragraphs' line pitch follows the scale: 16 × 1.5 × 1.5.
        QVERIFY(sheet->findChild<RichTextLabel *>("definitionText")->text().contains("line-height:36.0px"));
    }

    void sheetStaysWithinTheWindow() {
        QList<DictionaryDefinition> many;
        // Thirty definitions are enough to overflow the panel, so the list must scroll.
        for (int i = 0; i < 30; ++i)
            many << DictionaryDefinition{i, "verb", "", QStringLiteral("sense number %1 of the word").arg(i), "", {}};
        host->resize(800, 600);
        auto *sheet = open(entryWith({{"", "UK", kClipA, "/rʌn/"}}, many));
        auto *layer = qobject_cast<BottomSheet *>(host->topLayer());
        QTRY_COMPARE(layer->panelRect().bottom(), host->height() - 1);
        // At 800 × 600 the panel may be at most 540 pixels tall and 720 wide.
        QVERIFY(layer->panelRect().height() <= 0.9 * host->height());
        QVERIFY(layer->panelRect().width() <= 0.9 * host->width());
        // The header and the chips stay; the definitions scroll.
        QVERIFY(sheet->findChild<QWidget *>("definitionList")->geometry().bottom() <= sheet->height());
        QVERIFY(sheet->chips()[0]->isVisible());
    }

    // ---- the look-up action, against a loopback dictionary ----

    void lookupShowsBusySheetThenEntry() {
        HttpTestServer server;
        QVERIFY(server.start());
        // Both sources point at the test server, but only the web dictionary route answers.
        Endpoints::set(Endpoint::WebDictionary, server.baseUrl());
        Endpoints::set(Endpoint::FreeDictionary, server.baseUrl());
        server.route("GET", "/dictionary/english/run", HttpTestServer::ok(testData("dictionary/run.html"), "text/html; charset=utf-8"));
        auto task = showDictionaryModal(page, "run");
        // The busy sheet is on top as soon as the call returns, before the task is awaited.
        QCOMPARE(topContentName(), "dictionaryBusySheet");
        waitTask(std::move(task));
        QTRY_VERIFY(shownSheet());
        DictionaryModalSheet *sheet = shownSheet();
        QCOMPARE(sheet->entry().word, "run");
        // The third pronunciation in the test page has no region, so its label starts with a
        // space.
        QCOMPARE(chipLabels(sheet), (QStringList{"uk /rʌn/", "us /rʌn/", " /rən/"}));
        QCOMPARE(sheet->findChildren<QWidget *>("definitionCard").size(), 4);
        // A successful look-up shows no snackbar.
        QCOMPARE(host->snackbar(), nullptr);
        // The busy sheet is gone: closing the entry leaves nothing open.
        sheet->findChild<QAbstractButton *>("dictionaryClose")->click();
        QTRY_COMPARE(host->topLayer(), nullptr);
    }

    // Without a connection the snackbar says so in plain words; a server
    // that was reached and failed keeps its own failure text.
    void lookupWithoutEntryShowsSnackbar_data() {
        QTest::addColumn<QString>("dictionaries"); // empty: the test's own server
        QTest::addColumn<QString>("expected");     // empty: the look-up's own failure text
        const QString offline = QStringLiteral(
            "The dictionary could not be reached. It needs an internet connection; everything else works offline.");
        QTest::newRow("neither source knows the word") << QString() << QStringLiteral("Word not found");
        QTest::newRow("connection refused") << refusedBaseUrl() << offline;
        QTest::newRow("host not found") << kUnknownHostBaseUrl << offline;
        QTest::newRow("no route") << kNoRouteBaseUrl << offline;
        QTest::newRow("server drops the connection") << QStringLiteral("drop") << QString();
    }
    void lookupWithoutEntryShowsSnackbar() {
        QFETCH(QString, dictionaries);
        QFETCH(QString, expected);
        HttpTestServer server;
        QVERIFY(server.start());
        // "drop" is a row marker, not an address: it makes the test server drop the connection on
        // the word's route.
        const bool drops = dictionaries == QStringLiteral("drop");
        if (drops) {
            HttpTestServer::Response drop;
            drop.dropConnection = true;
            server.route("GET", "/dictionary/english/zzxq", drop);
        }
        // Rows with an empty or "drop" value use the test server; the others point both sources at
        // an unreachable address.
        const QString base = dictionaries.isEmpty() || drops ? server.baseUrl() : dictionaries;
        Endpoints::set(Endpoint::WebDictionary, base);
        Endpoints::set(Endpoint::FreeDictionary, base);
        // Runs the service look-up on its own to learn its raw failure text. The not-found row
        // expects this to be empty, every other row non-empty.
        const QString raw = failureOf([]() -> QCoro::Task<> { co_await DictionaryService::lookup("zzxq"); }());
        QCOMPARE(raw.isEmpty(), dictionaries.isEmpty());
        if (expected.isEmpty())
            expected = raw;
        LogCapture log;
        // The look-up ends with no sheet on top and a snackbar titled "Error".
        waitTask(showDictionaryModal(page, "zzxq"));
        QTRY_COMPARE(host->topLayer(), nullptr);
        QVERIFY(host->snackbar());
        QCOMPARE(host->snackbar()->title(), "Error");
        QCOMPARE(host->snackbar()->message(), expected);
        // The transport's own words stay in the log.
        const bool plain = !raw.isEmpty() && expected != raw;
        QCOMPARE(log.contains(LogCapture::yellow(QStringLiteral("Dictionary look-up failed: ") + raw)), plain);
    }

    void onlyTheBusySheetIsEverClosed_data() {
        QTest::addColumn<QString>("whileWaiting");
        QTest::addColumn<QString>("top"); // what is on top once the look-up has ended
        QTest::newRow("nothing") << "" << "dictionaryModalSheet";
        QTest::newRow("user closes the busy sheet") << "escape" << "underneath";
        QTest::newRow("the asking view goes away") << "delete context" << "underneath";
    }
    void onlyTheBusySheetIsEverClosed() {
        QFETCH(QString, whileWaiting);
        QFETCH(QString, top);
        HttpTestServer server;
        QVERIFY(server.start());
        Endpoints::set(Endpoint::WebDictionary, server.baseUrl());
        server.route("GET", "/dictionary/english/run", HttpTestServer::ok(testData("dictionary/run.html"), "text/html; charset=utf-8"));
        // A sheet already open, as the playback sheet is when its word menu asks.
        auto *underneath = new QLabel("a sheet underneath");
        underneath->setObjectName("underneath");
        openBottomSheet(page, underneath);
        // The asking widget is a child of the sheet underneath, the same shape as a view inside an
        // open sheet.
        auto *context = new QLabel("the tapped text", underneath);
        // The busy sheet goes on top of the existing one before any reply arrives.
        auto task = showDictionaryModal(context, "run");
        QCOMPARE(topContentName(), "dictionaryBusySheet");
        if (whileWaiting == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (whileWaiting == "delete context")
            delete context;
        waitTask(std::move(task));
        // With nothing done, the entry sheet replaces the busy one. After Escape or deleting the
        // context, no entry is shown and the sheet underneath is left on top.
        QCOMPARE(topContentName(), top);
        QVERIFY(underneath->isVisible());
        // Neither the closed busy sheet nor the deleted context leads to an error snackbar.
        QCOMPARE(host->snackbar(), nullptr);
    }

    // Pictures for a person to look at:
    // QUILLET_SCREENSHOT_DIR=/some/dir tst_dictionary_modal_sheet screenshots
    void screenshots_data() { Screenshots::addRows(QSize(1000, 720)); }
    // Runs only when the screenshot directory is set. Each row applies its own theme and window
    // size, then saves two pictures: a found entry and the offline failure.
    void screenshots() {
        const auto shot = Screenshots::current();
        if (!shot)
            QSKIP("QUILLET_SCREENSHOT_DIR is not set");
        Screenshots::applyTheme(*shot);
        host->resize(shot->window);
        HttpTestServer server;
        QVERIFY(server.start());
        server.route("GET", "/dictionary/english/run", HttpTestServer::ok(testData("dictionary/run.html"), "text/html; charset=utf-8"));
        Endpoints::set(Endpoint::WebDictionary, server.baseUrl());
        waitTask(showDictionaryModal(page, "run"));
        QVERIFY(waitForAnimations(host.get()));
        host->grab().save(shot->path(QStringLiteral("dictionary-entry")));
        // The entry sheet is closed first so the second picture shows only the failure.
        QTest::keyClick(host->topLayer(), Qt::Key_Escape);
        QTRY_COMPARE(host->topLayer(), nullptr);
        // Both sources point at an unknown host, so the second look-up fails with the offline
        // message.
        Endpoints::set(Endpoint::WebDictionary, kUnknownHostBaseUrl);
        Endpoints::set(Endpoint::FreeDictionary, kUnknownHostBaseUrl);
        waitTask(showDictionaryModal(page, "zzxq"));
        QVERIFY(waitForAnimations(host.get()));
        host->grab().save(shot->path(QStringLiteral("dictionary-offline")));
    }
};

QUILLET_TEST_MAIN(TestDictionaryModalSheet)
#include "tst_dictionary_modal_sheet.moc"
