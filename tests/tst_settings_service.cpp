/*
 * Tests SettingsService over a KeyValueStore file inside an AppFixture. Most tests seed entries or
 * write the file directly, then build a store and service through Settings, which loads at once,
 * as a fresh process would. Values are checked through the service's accessors and, where the
 * stored form matters, read straight from the store. Persistence across restarts is checked by
 * letting one Settings go out of scope and opening another on the same file. The remaining tests
 * cover the two code-backed enumerations and startup registration.
 */
#include "core/base/app_paths.h"
#include "core/base/errors.h"
#include "core/base/service_locator.h"
#include "core/settings/settings_service.h"
#include "core/settings/vocab_language.h"
#include "core/startup.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// The store and service as a fresh process would build them from the file.
struct Settings {
    // The service is constructed from *store, so the store must be declared first; members are
    // destroyed in reverse order, so the service goes before its store.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SettingsService> service;

    // Loading in the constructor means every test can read values right after building a Settings.
    explicit Settings(const QString &path = KeyValueStore::defaultPath())
        : store(KeyValueStore::open(path)), service(std::make_unique<SettingsService>(*store)) {
        service->loadSettings();
    }
    // The arrow forwards to the service, so `s->darkMode()` reads a setting, while `s.store`
    // reaches the raw store.
    SettingsService *operator->() { return service.get(); }
};

// Stores raw entries as an older or hand-edited store file would hold them.
void seed(const QList<std::pair<QString, KeyValueStore::Value>> &entries) {
    // Opens a separate store on the default path and waits for each write; that store is released
    // when seed returns, before the test opens its own.
    auto store = KeyValueStore::open(KeyValueStore::defaultPath());
    for (const auto &[key, value] : entries)
        waitTask(store->write(key, value));
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // With no file, every accessor returns its default and the store has no keys.
    void emptyStoreGivesTheDefaults() {
        AppFixture fx;
        Settings s;
        QCOMPARE(s->enableHighlight(), true);
        QCOMPARE(s->enablePopupMenu(), true);
        QCOMPARE(s->fontFamily(), QStringLiteral("Open Sans"));
        QCOMPARE(s->fontSizeMultiplier(), 1.0);
        QCOMPARE(s->darkMode(), false);
        QCOMPARE(s->vocabLanguage(), VocabLanguage(VocabLanguage::persian));
        QCOMPARE(s->idiomRemindersEnabled(), true);
        QCOMPARE(s->idiomReminderHour(), 9);
        QCOMPARE(s->dictionarySource(), DictionarySource(DictionarySource::cambridge));
        QCOMPARE(s->podcastGapSeconds(), 3);
        QCOMPARE(s->podcastSpeed(), 1.0);
        QCOMPARE(s->speakingReadingSeconds(), 10);
        QCOMPARE(s->speakingPart1OverrunSeconds(), 10);
        QCOMPARE(s->speakingLaterOverrunSeconds(), 20);
        QCOMPARE(s->speakingAutoAdvance(), true);
        QCOMPARE(s->tabOrder(), QStringList());
        QVERIFY(s.store->keys().isEmpty());
        // The 10, 10 and 20 second values and auto-advance read back as one SpeakingTimings value.
        QCOMPARE(s->speakingTimings(), (SpeakingTimings{10s, 10s, 20s, true}));
        const QStringList available{"All", "Favorite", "Art", "Art", "Work"};
        // With nothing saved, orderedTabs keeps the available order and drops the second "Art".
        QCOMPARE(s->orderedTabs(available), (QStringList{"All", "Favorite", "Art", "Work"}));
        // Loading an empty store writes nothing.
        QVERIFY(!QFile::exists(KeyValueStore::defaultPath()));
    }

    // Every setter writes inside an inner scope; a fresh store and service on the same file must
    // then read each value back.
    void everySetterSurvivesARestartWithItsKind() {
        AppFixture fx;
        {
            Settings s;
            waitTask(s->setEnableHighlight(false));
            waitTask(s->setEnablePopupMenu(false));
            waitTask(s->setFontFamily("Lexend"));
            waitTask(s->setFontSizeMultiplier(1.5));
            waitTask(s->setDarkMode(true));
            waitTask(s->setVocabLanguage(VocabLanguage::none));
            waitTask(s->setIdiomRemindersEnabled(false));
            // Hour 0 is the lowest hour the range accepts and must not be mistaken for a missing
            // value.
            waitTask(s->setReminderHour(0));
            waitTask(s->setDictionarySource(DictionarySource::free));
            waitTask(s->setPodcastGapSeconds(12));
            waitTask(s->setPodcastSpeed(0.75));
            waitTask(s->setSpeakingReadingSeconds(0));
            waitTask(s->setSpeakingPart1OverrunSeconds(5));
            waitTask(s->setSpeakingLaterOverrunSeconds(45));
            waitTask(s->setSpeakingAutoAdvance(false));
            waitTask(s->setTabOrder({"Work", "All"}));
        }
        Settings s;
        QCOMPARE(s->enableHighlight(), false);
        QCOMPARE(s->enablePopupMenu(), false);
        QCOMPARE(s->fontFamily(), QStringLiteral("Lexend"));
        QCOMPARE(s->fontSizeMultiplier(), 1.5);
        QCOMPARE(s->darkMode(), true);
        QCOMPARE(s->vocabLanguage(), VocabLanguage(VocabLanguage::none));
        QCOMPARE(s->idiomRemindersEnabled(), false);
        QCOMPARE(s->idiomReminderHour(), 0);
        QCOMPARE(s->dictionarySource(), DictionarySource(DictionarySource::free));
        QCOMPARE(s->podcastGapSeconds(), 12);
        QCOMPARE(s->podcastSpeed(), 0.75);
        QCOMPARE(s->speakingTimings(), (SpeakingTimings{0s, 5s, 45s, false}));
        QCOMPARE(s->tabOrder(), (QStringList{"Work", "All"}));

        // Stored forms: codes for the two choices, and each number keeps its kind.
        const auto &st = *s.store;
        // The enumerations are stored by code: none as "off", free as "free".
        QCOMPARE(std::get<QString>(*st.read("vocab_translation_language")), QStringLiteral("off"));
        QCOMPARE(std::get<QString>(*st.read("dictionary_source")), QStringLiteral("free"));
        QVERIFY(std::holds_alternative<double>(*st.read("font_size_multiplier")));
        QVERIFY(std::holds_alternative<std::int64_t>(*st.read("idiom_reminder_hour")));
        QVERIFY(std::holds_alternative<bool>(*st.read("dark_mode")));
        QVERIFY(std::holds_alternative<QStringList>(*st.read("tab_order")));
        // Sixteen setters were called above and sixteen keys exist, so each setter writes one key
        // of its own.
        QCOMPARE(st.keys().size(), 16);
    }

    // Seeds values in older or oddly typed forms: an old family name is mapped when read, integers
    // where reals are expected are widened, and "Free" does not match the code "free", so the
    // dictionary falls back to cambridge.
    void specialReadings() {
        AppFixture fx;
        seed({{"font_family", QString("Source Sans Pro")},
              {"podcast_speed", std::int64_t(1)},
              {"font_size_multiplier", std::int64_t(2)},
              {"vocab_translation_language", QString("FA")},
              {"dictionary_source", QString("Free")}});
        Settings s;
        QCOMPARE(s->fontFamily(), QStringLiteral("Source Sans 3"));
        // The stored name stays until the font is set again.
        QCOMPARE(std::get<QString>(*s.store->read("font_family")), QStringLiteral("Source Sans Pro"));
        // The integer 1 seeded for the speed reads as the real 1.0.
        QCOMPARE(s->podcastSpeed(), 1.0);
        // Read as a real, then brought into the slider's range.
        QCOMPARE(s->fontSizeMultiplier(), 1.5);
        QCOMPARE(s->vocabLanguage(), VocabLanguage(VocabLanguage::persian));
        QCOMPARE(s->dictionarySource(), DictionarySource(DictionarySource::cambridge));
    }

    void orderedTabs_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("expected");
        // Saved names come first in saved order; names not available ("Gone") and repeats (the
        // second "Travel") are dropped; the unsaved available tabs follow in their own order.
        QTest::newRow("saved names first, gone and repeated ones dropped")
            << QStringList{"Travel", "Gone", "All", "Travel"} << QStringList{"All", "Favorite", "Art", "Travel", "Work"}
            << QStringList{"Travel", "All", "Favorite", "Art", "Work"};
        QTest::newRow("nothing saved") << QStringList{} << QStringList{"All", "Favorite", "Art"}
                                       << QStringList{"All", "Favorite", "Art"};
        // With nothing available the result is empty, whatever was saved.
        QTest::newRow("nothing available") << QStringList{"Art"} << QStringList{} << QStringList{};
    }

    void orderedTabs() {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, available);
        QFETCH(QStringList, expected);
        AppFixture fx;
        Settings s;
        waitTask(s->setTabOrder(saved));
        QCOMPARE(s->orderedTabs(available), expected);
        // Asking for the order changes nothing stored.
        QCOMPARE(s->tabOrder(), saved);
    }

    // Every seeded value except enable_highlight has a kind its key does not accept, so each of
    // those keys reads its default and logs one warning; even 2^40 = 1,099,511,627,776, an
    // integer, falls back to 10 seconds.
    void wrongKindReadsTheDefaultWithAWarning() {
        AppFixture fx;
        seed({{"dark_mode", QString("yes")},
              {"tab_order", QString("All,Work")},
              {"idiom_reminder_hour", 7.5},
              {"podcast_speed", QString("fast")},
              {"speaking_reading_seconds", std::int64_t(1) << 40},
              {"enable_highlight", false}});
        LogCapture log;
        Settings s;
        QCOMPARE(s->darkMode(), false);
        QCOMPARE(s->tabOrder(), QStringList());
        QCOMPARE(s->idiomReminderHour(), 9);
        QCOMPARE(s->podcastSpeed(), 1.0);
        QCOMPARE(s->speakingReadingSeconds(), 10);
        // Well-formed keys still load.
        QCOMPARE(s->enableHighlight(), false);
        QVERIFY(log.contains(LogCapture::yellow(
            "Setting \"dark_mode\" holds a text, not a boolean; using its default")));
        QVERIFY(log.contains(LogCapture::yellow(
            "Setting \"idiom_reminder_hour\" holds a real number, not an integer; using its default")));
        // Five fallback warnings: one per seeded key except enable_highlight.
        QCOMPARE(log.lines().filter("using its default").size(), 5);
    }

    // Values written by hand that no control offers: brought into range and
    // logged (a text scale of 1e308 crashed the painting of every card).
    void outOfRangeValuesAreBroughtIntoRange_data() {
        // From these rows the limits are: text scale 0.8 to 1.5, hour 0 to 23, speed 0.5 to 1.5,
        // gap and overruns at least 0, and reading seconds at most 3600.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("loaded");
        QTest::newRow("huge text scale") << QByteArray(R"({"font_size_multiplier": 1e308})") << "font_size_multiplier" << 1.5;
        QTest::newRow("tiny text scale") << QByteArray(R"({"font_size_multiplier": -2.5})") << "font_size_multiplier" << 0.8;
        QTest::newRow("hour 99") << QByteArray(R"({"idiom_reminder_hour": 99})") << "idiom_reminder_hour" << 23.0;
        QTest::newRow("hour -1") << QByteArray(R"({"idiom_reminder_hour": -1})") << "idiom_reminder_hour" << 0.0;
        QTest::newRow("pace 40") << QByteArray(R"({"podcast_speed": 40})") << "podcast_speed" << 1.5;
        QTest::newRow("pace 0") << QByteArray(R"({"podcast_speed": 0.0})") << "podcast_speed" << 0.5;
        QTest::newRow("gap -5") << QByteArray(R"({"podcast_gap_seconds": -5})") << "podcast_gap_seconds" << 0.0;
        QTest::newRow("reading a day") << QByteArray(R"({"speaking_reading_seconds": 86400})") << "speaking_reading_seconds" << 3600.0;
        QTest::newRow("overrun -30") << QByteArray(R"({"speaking_later_overrun_seconds": -30})") << "speaking_later_overrun_seconds" << 0.0;
    }
    void outOfRangeValuesAreBroughtIntoRange() {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(double, loaded);
        AppFixture fx;
        // Bare JSON numbers written straight to the file, bypassing the store's writer.
        writeFile(KeyValueStore::defaultPath(), json);
        LogCapture log;
        Settings s;
        // Every read value is widened to double so one table column can compare any key; these
        // small integers convert exactly.
        const QHash<QString, double> values{
            {"font_size_multiplier", s->fontSizeMultiplier()},
            {"idiom_reminder_hour", s->idiomReminderHour()},
            {"podcast_speed", s->podcastSpeed()},
            {"podcast_gap_seconds", s->podcastGapSeconds()},
            {"speaking_reading_seconds", s->speakingReadingSeconds()},
            {"speaking_later_overrun_seconds", s->speakingLaterOverrunSeconds()},
        };
        QCOMPARE(values.value(key), loaded);
        // Exactly one warning for the key, and it names the value used as formatted by
        // QString::arg(double); for the hour 99 row it contains "; using 23".
        const QStringList lines = log.lines().filter(QStringLiteral("Setting \"%1\" holds").arg(key));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains(QStringLiteral("; using %1").arg(loaded)), qPrintable(lines.front()));
    }

    // Values inside the range, and a stored seconds value beyond its slider, load as they are.
    void valuesInRangeLoadUnchanged() {
        AppFixture fx;
        writeFile(KeyValueStore::defaultPath(),
                  R"({"font_size_multiplier": 0.8, "idiom_reminder_hour": 23, "podcast_speed": 1.5,
                      "podcast_gap_seconds": 0, "speaking_reading_seconds": 45})");
        LogCapture log;
        Settings s;
        QCOMPARE(s->fontSizeMultiplier(), 0.8);
        QCOMPARE(s->idiomReminderHour(), 23);
        QCOMPARE(s->podcastSpeed(), 1.5);
        QCOMPARE(s->podcastGapSeconds(), 0);
        QCOMPARE(s->speakingReadingSeconds(), 45);
        QVERIFY(log.lines().filter("Setting \"").isEmpty());
    }

    // A family name no font can have gives the default at once (a 50 MB name
    // took minutes in the font system); an unknown short name is kept.
    void implausibleFontFamilyGivesTheDefault_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("loaded");
        // Over 200 characters or containing a line break gives the default; exactly 200 characters
        // is kept, as is a short name no installed font may have.
        QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('A')) << "Open Sans";
        QTest::newRow("201 characters") << QString(201, QLatin1Char('x')) << "Open Sans";
        QTest::newRow("line break") << "Lato\nRoboto" << "Open Sans";
        QTest::newRow("200 characters") << QString(200, QLatin1Char('x')) << QString(200, QLatin1Char('x'));
        QTest::newRow("unknown family") << "Papyrus" << "Papyrus";
    }
    void implausibleFontFamilyGivesTheDefault() {
        QFETCH(QString, family);
        QFETCH(QString, loaded);
        AppFixture fx;
        seed({{"font_family", family}});
        LogCapture log;
        Settings s;
        QCOMPARE(s->fontFamily(), loaded);
        const QStringList warned = log.lines().filter("Setting \"font_family\" holds a text of");
        // A warning appears only when the family was replaced, and its line stays under 200
        // characters, so it cannot echo the whole rejected value.
        QCOMPARE(warned.size(), loaded == family ? 0 : 1);
        for (const QString &line : warned)
            QVERIFY(line.size() < 200);
    }

    // Three setters are called without awaiting in between. When the calls return, the value, the
    // stored entry and the change count already show the last one. The tasks are then awaited out
    // of order, and a reopened store must still hold 1.3.
    void writesAreImmediateAndTheLastOneWins() {
        AppFixture fx;
        {
            Settings s;
            int changes = 0;
            QObject ctx;
            // ctx scopes the connection; each of the three sets raises one change.
            s->fontSizeMultiplier.onChanged(&ctx, [&] { ++changes; });
            // A dragged slider: setters called without waiting in between.
            auto a = s->setFontSizeMultiplier(1.1);
            auto b = s->setFontSizeMultiplier(1.2);
            auto c = s->setFontSizeMultiplier(1.3);
            QCOMPARE(s->fontSizeMultiplier(), 1.3);
            QCOMPARE(std::get<double>(*s.store->read("font_size_multiplier")), 1.3);
            QCOMPARE(changes, 3);
            waitTask(std::move(b));
            waitTask(std::move(a));
            waitTask(std::move(c));
        }
        Settings s;
        QCOMPARE(s->fontSizeMultiplier(), 1.3);
    }

    // The task is dropped unawaited at scope end, and the next Settings must still read true.
    void valueSetJustBeforeClosingIsKept() {
        AppFixture fx;
        {
            Settings s;
            // Set and never waited for: the store's end saves it.
            auto pending = s->setDarkMode(true);
        }
        Settings s;
        QCOMPARE(s->darkMode(), true);
    }

    // A plain file named blocked stands where the store's folder would go, so the save fails; the
    // failure text reaches the caller while the new value stays in memory.
    void failedWriteReachesTheCaller() {
        AppFixture fx;
        // A plain file where the store's folder should be makes every save fail.
        const QString path = fx.root() + "/blocked/settings.json";
        QVERIFY(writeFile(fx.root() + "/blocked", "not a folder"));
        auto store = KeyValueStore::open(path);
        SettingsService s(*store);
        s.loadSettings();
        QVERIFY(failureOf(s.setDarkMode(true)).startsWith("Settings could not be saved: "));
        // The value set stays for the run.
        QCOMPARE(s.darkMode(), true);
    }

    void corruptFileIsSetAsideAndDefaultsUsed_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated JSON") << QByteArray("{\"dark_mode\": {\"kind\": \"bool\", \"val");
        QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
        QTest::newRow("empty file") << QByteArray();
        // An explicit length keeps the leading NUL byte, which would otherwise end the literal.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    // First load: the defaults are used, the bad file is kept at a different path with the same
    // bytes and logged once, and a save starts a good file without touching it. Second load:
    // nothing is set aside. A new bad file then gets its own set-aside name.
    void corruptFileIsSetAsideAndDefaultsUsed() {
        QFETCH(QByteArray, content);
        AppFixture fx;
        const QString path = KeyValueStore::defaultPath();
        QVERIFY(writeFile(path, content));
        LogCapture log;
        QString firstAside;
        {
            Settings s;
            QCOMPARE(s->darkMode(), false);
            QCOMPARE(s->fontFamily(), QStringLiteral("Open Sans"));
            firstAside = s.store->setAsidePath();
            QVERIFY(!firstAside.isEmpty());
            QVERIFY(firstAside != path);
            QCOMPARE(readFile(firstAside), content);
            QCOMPARE(log.lines().filter(firstAside).size(), 1);
            // Saving now starts a good file and leaves the broken one alone.
            waitTask(s->setDarkMode(true));
            QCOMPARE(readFile(firstAside), content);
        }
        {
            Settings s;
            QCOMPARE(s->darkMode(), true);
            QVERIFY(s.store->setAsidePath().isEmpty());
        }
        // A second broken file in the same second gets a name of its own.
        QVERIFY(writeFile(path, "oops"));
        Settings s;
        QVERIFY(!s.store->setAsidePath().isEmpty());
        // The second set-aside name must differ from the first even within the same second, so the
        // earlier copy is not overwritten.
        QVERIFY(s.store->setAsidePath() != firstAside);
        QCOMPARE(readFile(firstAside), content);
        QCOMPARE(readFile(s.store->setAsidePath()), QByteArray("oops"));
    }

    // Each entry is tagged with kind and value; the unknown kind "colour" and a texts list holding
    // a number are each dropped with a warning, while the valid bool still loads.
    void malformedEntryIsDroppedOthersKept() {
        AppFixture fx;
        writeFile(KeyValueStore::defaultPath(),
                  R"({"dark_mode": {"kind": "bool", "value": true},
                      "font_family": {"kind": "colour", "value": "red"},
                      "tab_order": {"kind": "texts", "value": ["A", 3]}})");
        LogCapture log;
        Settings s;
        QCOMPARE(s->darkMode(), true);
        QCOMPARE(s->fontFamily(), QStringLiteral("Open Sans"));
        QCOMPARE(s->tabOrder(), QStringList());
        QVERIFY(log.contains(LogCapture::yellow("Settings entry \"font_family\" is malformed and was ignored")));
        QVERIFY(log.contains(LogCapture::yellow("Settings entry \"tab_order\" is malformed and was ignored")));
    }

    // Untagged JSON values are taken by their JSON type, and an array of integers reads as
    // IntList; an empty array and null are ignored with a message naming true or false.
    void plainValuesWrittenByHandAreRead() {
        AppFixture fx;
        writeFile(KeyValueStore::defaultPath(),
                  R"({"dark_mode": true, "font_size_multiplier": 1.25, "idiom_reminder_hour": 7, "podcast_speed": 1,
                      "font_family": "Lato", "tab_order": ["Writing", "All"], "vocab_struggled_ids": [4, 2],
                      "enable_highlight": [], "enable_popup_menu": null})");
        LogCapture log;
        Settings s;
        QCOMPARE(s->darkMode(), true);
        QCOMPARE(s->fontSizeMultiplier(), 1.25);
        QCOMPARE(s->idiomReminderHour(), 7);
        QCOMPARE(s->podcastSpeed(), 1.0);
        QCOMPARE(s->fontFamily(), QStringLiteral("Lato"));
        QCOMPARE(s->tabOrder(), (QStringList{"Writing", "All"}));
        QCOMPARE(*s.store->read(SettingsService::kVocabStruggledIds), KeyValueStore::Value(KeyValueStore::IntList{4, 2}));
        // An empty list could be texts or numbers: the warning names the forms that work.
        QCOMPARE(s->enableHighlight(), true);
        QCOMPARE(s->enablePopupMenu(), true);
        for (const char *key : {"enable_highlight", "enable_popup_menu"})
            QCOMPARE(log.lines().filter(QStringLiteral("Settings entry \"%1\" was ignored: write true or false").arg(key)).size(), 1);
        // The next save writes every entry in the file's own form.
        waitTask(s->setDarkMode(false));
        Settings again;
        QCOMPARE(again->fontSizeMultiplier(), 1.25);
        QCOMPARE(again->fontFamily(), QStringLiteral("Lato"));
    }

    // Round-trips each value kind through the file: the int64 minimum, non-ASCII text, a list
    // holding an empty string, and 9007199254740993 = 2^53 + 1, which a double cannot hold
    // exactly, so the integer list must keep it exact.
    void storeKeepsEveryKindIncludingIntegerLists() {
        AppFixture fx;
        const QList<std::pair<QString, KeyValueStore::Value>> values{
            {"b", true},
            {"i", std::numeric_limits<std::int64_t>::min()},
            {"r", 1.0},
            {"t", QString("tekst ü")},
            {"l", QStringList{"x", ""}},
            {SettingsService::kVocabStruggledIds, KeyValueStore::IntList{7, 3, 9007199254740993}},
        };
        seed(values);
        auto store = KeyValueStore::open(KeyValueStore::defaultPath());
        for (const auto &[key, value] : values)
            QCOMPARE(*store->read(key), value);
        // The removal persists: a newly opened store no longer contains b.
        waitTask(store->remove("b"));
        QVERIFY(!KeyValueStore::open(KeyValueStore::defaultPath())->contains("b"));
    }

    void vocabLanguageFromCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        // Upper-case, empty and unknown codes all give persian.
        QTest::newRow("off") << "off" << int(VocabLanguage::none);
        QTest::newRow("fa") << "fa" << int(VocabLanguage::persian);
        QTest::newRow("fr") << "fr" << int(VocabLanguage::french);
        QTest::newRow("upper case") << "FA" << int(VocabLanguage::persian);
        QTest::newRow("empty") << "" << int(VocabLanguage::persian);
        QTest::newRow("unknown") << "en" << int(VocabLanguage::persian);
    }

    void vocabLanguageFromCode() {
        QFETCH(QString, code);
        QFETCH(int, expected);
        QCOMPARE(VocabLanguage::fromCode(code).index(), expected);
    }

    // code() and fromCode round-trip for every value of both enumerations; in values() order only
    // persian and arabic are right-to-left. DictionarySource::fromCode gives cambridge for "Free"
    // and for the empty code.
    void enumerationFields() {
        QStringList rtl;
        for (VocabLanguage v : VocabLanguage::values()) {
            QCOMPARE(VocabLanguage::fromCode(v.code()), v);
            if (v.isRtl())
                rtl << v.name();
        }
        QCOMPARE(rtl, (QStringList{"persian", "arabic"}));
        const VocabLanguage german = VocabLanguage::german;
        QCOMPARE(german.code(), QStringLiteral("de"));
        QCOMPARE(german.englishName(), QStringLiteral("German"));
        QCOMPARE(german.nativeName(), QStringLiteral("Deutsch"));
        QCOMPARE(german.toString(), QStringLiteral("VocabLanguage.german"));
        QCOMPARE(VocabLanguage(VocabLanguage::none).nativeName(), QStringLiteral("Hide translations"));

        for (DictionarySource v : DictionarySource::values())
            QCOMPARE(DictionarySource::fromCode(v.code()), v);
        QCOMPARE(DictionarySource::fromCode("free"), DictionarySource(DictionarySource::free));
        QCOMPARE(DictionarySource::fromCode("Free"), DictionarySource(DictionarySource::cambridge));
        QCOMPARE(DictionarySource::fromCode(""), DictionarySource(DictionarySource::cambridge));
        const DictionarySource free = DictionarySource::free;
        QCOMPARE(free.label(), QStringLiteral("Free Dictionary"));
        QCOMPARE(free.description(), QStringLiteral("Structured and stable. Definitions are less learner-focused."));
        QCOMPARE(free.toString(), QStringLiteral("DictionarySource.free"));
    }

    // After runStartup, the registered settings service reads the seeded value and its store is
    // the registered KeyValueStore instance.
    void startupRegistersTheServiceWithTheStoredValues() {
        AppFixture fx;
        seed({{"dark_mode", true}});
        waitTask(runStartup());
        auto &settings = Services::get<SettingsService>();
        QCOMPARE(settings.darkMode(), true);
        QCOMPARE(&settings.store(), &Services::get<KeyValueStore>());
    }
};

// QUILLET_GUILESS_TEST_MAIN is used because these tests create no widgets.
QUILLET_GUILESS_TEST_MAIN(TestSettings)
#include "tst_settings_service.moc"
