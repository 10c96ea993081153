/*
 * Tests how the region is resolved and what depends on it. Each case injects platform facts
 * (timezone name, UI locale country, OS locale name) with RegionService::setPlatform, runs
 * RegionService::initialize to completion with waitTask, and checks the static countryCode and the
 * captured "Region ·" log lines. The needed order is AppFixture, then setPlatform, then
 * LogCapture, then initialize; otherwise the facts or the lines would be missed. Among these cases
 * only IR selects the first built-in storage base; any other or unknown country gets the second,
 * and setting both endpoints to one base stops the country from picking at all.
 */
#include "core/audio/audio_player.h"
#include "core/audio/region_service.h"
#include "core/models/database_service.h"
#include "core/net/endpoints.h"
#include "core/startup.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QtTest>

namespace {
// Both constants hold the same text, but facts tests the timezone only against kNoTimezone and the
// OS locale only against kBrokenLocale, so each data column decides its own failure.
const QString kNoTimezone = QStringLiteral("<error>");
const QString kBrokenLocale = QStringLiteral("<error>");

// Platform facts for one case; "<error>" makes the reading throw.
RegionService::Platform facts(QString tz, QString uiCountry, QString osLocale) {
    // Each member is a lambda that captures its value by copy, so the facts stay valid after this
    // function returns.
    RegionService::Platform p;
    p.timezoneName = [tz] {
        if (tz == kNoTimezone)
            throw AppError(QStringLiteral("no zone"));
        return tz;
    };
    // Only a null QString (the data rows' "none") means "no UI country"; an empty but non-null
    // string would still be returned as a value.
    p.uiLocaleCountry = [uiCountry]() -> std::optional<QString> {
        if (uiCountry.isNull())
            return std::nullopt;
        return uiCountry;
    };
    p.osLocaleName = [osLocale] {
        if (osLocale == kBrokenLocale)
            throw AppError(QStringLiteral("no locale"));
        return osLocale;
    };
    return p;
}

// Keeps only region lines, so other output from the fixture or startup cannot break the exact list
// comparisons.
QStringList regionLines(const LogCapture &log) {
    QStringList out;
    for (const QString &l : log.lines())
        if (l.contains(QStringLiteral("Region ·")))
            out << l;
    return out;
}

// Read once at static initialisation; tests compare against these rather than literal URLs, so a
// change to the built-in endpoints needs no edit here.
const QString kFirst = Endpoints::builtIn(Endpoint::StorageFirst);
const QString kSecond = Endpoints::builtIn(Endpoint::StorageSecond);
} // namespace

class TestRegionService : public QObject {
    Q_OBJECT
private slots:
    void resolves_data();
    void resolves();
    void urlsFollowTheCountry();
    void oneStorageBaseMakesTheRegionInformation_data();
    void oneStorageBaseMakesTheRegionInformation();
    void startupResolvesBeforeTheDatabase();
};

// An empty expected code means no signal gave a usable country.
void TestRegionService::resolves_data() {
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QString>("uiCountry");
    QTest::addColumn<QString>("osLocale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");
    // A default QString is null, so passing it as uiCountry makes uiLocaleCountry return nullopt.
    const QString none;

    // When timezone and locale disagree, the timezone's country is taken and the country line says
    // so.
    QTest::newRow("Tehran with en_US: time zone wins")
        << "Asia/Tehran" << "US" << "en_US" << "IR"
        << QStringList{LogCapture::cyan("Region · timezone: Asia/Tehran → IR"),
                       LogCapture::cyan("Region · locale:   en_US → US"),
                       LogCapture::green("Region · country: Iran (IR)  (signals disagree — trusting the timezone)"),
                       LogCapture::green("Region · media base: " + kFirst)};
    QTest::newRow("alias Iran")
        << "Iran" << none << "C" << "IR"
        << QStringList{LogCapture::cyan("Region · timezone: Iran → IR"),
                       LogCapture::cyan("Region · locale:   C → unknown"),
                       LogCapture::green("Region · country: Iran (IR)"),
                       LogCapture::green("Region · media base: " + kFirst)};
    // The log shows the zone exactly as read, padding included, yet it still resolves to UA, so
    // the lookup ignores surrounding blanks.
    QTest::newRow("padded Europe/Kiev")
        << "  Europe/Kiev " << "UA" << "uk_UA" << "UA"
        << QStringList{LogCapture::cyan("Region · timezone:   Europe/Kiev  → UA"),
                       LogCapture::cyan("Region · locale:   uk_UA → UA"),
                       LogCapture::green("Region · country: Ukraine (UA)"),
                       LogCapture::green("Region · media base: " + kSecond)};
    QTest::newRow("Dubai with fa_IR")
        << "Asia/Dubai" << "IR" << "fa_IR" << "AE"
        << QStringList{LogCapture::cyan("Region · timezone: Asia/Dubai → AE"),
                       LogCapture::cyan("Region · locale:   fa_IR → IR"),
                       LogCapture::green("Region · country: United Arab Emirates (AE)  (signals disagree — trusting the timezone)"),
                       LogCapture::green("Region · media base: " + kSecond)};
    // The failed timezone read is logged in yellow before the per-signal lines, and the lower-case
    // "ir" still resolves to IR.
    QTest::newRow("no time zone, locale country ir")
        << kNoTimezone << "ir" << "fa_IR" << "IR"
        << QStringList{LogCapture::yellow("Region · could not read the timezone: no zone"),
                       LogCapture::cyan("Region · timezone: unknown → unknown"),
                       LogCapture::cyan("Region · locale:   fa_IR → IR"),
                       LogCapture::green("Region · country: Iran (IR)"),
                       LogCapture::green("Region · media base: " + kFirst)};
    // With no UI country, the OS locale name is parsed, and the hyphen form fa-IR gives IR just as
    // fa_IR would.
    QTest::newRow("locale without country, OS name fa-IR")
        << kNoTimezone << none << "fa-IR" << "IR"
        << QStringList{LogCapture::yellow("Region · could not read the timezone: no zone"),
                       LogCapture::cyan("Region · timezone: unknown → unknown"),
                       LogCapture::cyan("Region · locale:   fa-IR → IR"),
                       LogCapture::green("Region · country: Iran (IR)"),
                       LogCapture::green("Region · media base: " + kFirst)};
    // A locale with a script subtag yields no country here, so the yellow fallback warning appears
    // and the second base is used.
    QTest::newRow("zh-Hans-CN gives nothing")
        << kNoTimezone << none << "zh-Hans-CN" << ""
        << QStringList{LogCapture::yellow("Region · could not read the timezone: no zone"),
                       LogCapture::cyan("Region · timezone: unknown → unknown"),
                       LogCapture::cyan("Region · locale:   zh-Hans-CN → unknown"),
                       LogCapture::yellow("Region · country could not be determined — falling back to audio.tarnwick.com:2020"),
                       LogCapture::green("Region · media base: " + kSecond)};
    // The locale warning comes before the timezone line even though the timezone was readable, so
    // every reading is made before any per-signal line is logged.
    QTest::newRow("unlisted zone, unreadable locale")
        << "Etc/UTC" << none << kBrokenLocale << ""
        << QStringList{LogCapture::yellow("Region · could not read the locale: no locale"),
                       LogCapture::cyan("Region · timezone: Etc/UTC → unknown"),
                       LogCapture::cyan("Region · locale:   unknown → unknown"),
                       LogCapture::yellow("Region · country could not be determined — falling back to audio.tarnwick.com:2020"),
                       LogCapture::green("Region · media base: " + kSecond)};
    // The outdated code ZR is mapped to CD, and the lower-case "zr" is accepted.
    QTest::newRow("deprecated region code, code without a name")
        << "Etc/UTC" << "zr" << "fr_ZR" << "CD"
        << QStringList{LogCapture::cyan("Region · timezone: Etc/UTC → unknown"),
                       LogCapture::cyan("Region · locale:   fr_ZR → CD"),
                       LogCapture::green("Region · country: DR Congo (CD)"),
                       LogCapture::green("Region · media base: " + kSecond)};
    // A country with no known name is shown by its code in both places.
    QTest::newRow("unnamed locale country")
        << "Etc/UTC" << "XK" << "sq_XK" << "XK"
        << QStringList{LogCapture::cyan("Region · timezone: Etc/UTC → unknown"),
                       LogCapture::cyan("Region · locale:   sq_XK → XK"),
                       LogCapture::green("Region · country: XK (XK)"),
                       LogCapture::green("Region · media base: " + kSecond)};
    // Links that zone.tab does not list keep their country.
    QTest::newRow("Europe/Nicosia")
        << "Europe/Nicosia" << "CY" << "el_CY" << "CY"
        << QStringList{LogCapture::cyan("Region · timezone: Europe/Nicosia → CY"),
                       LogCapture::cyan("Region · locale:   el_CY → CY"),
                       LogCapture::green("Region · country: Cyprus (CY)"),
                       LogCapture::green("Region · media base: " + kSecond)};
    QTest::newRow("America/Quito")
        << "America/Quito" << "EC" << "es_EC" << "EC"
        << QStringList{LogCapture::cyan("Region · timezone: America/Quito → EC"),
                       LogCapture::cyan("Region · locale:   es_EC → EC"),
                       LogCapture::green("Region · country: Ecuador (EC)"),
                       LogCapture::green("Region · media base: " + kSecond)};
}

// LogCapture is created after setPlatform and before initialize, so only the lines of this
// resolution are compared.
void TestRegionService::resolves() {
    QFETCH(QString, tz);
    QFETCH(QString, uiCountry);
    QFETCH(QString, osLocale);
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    AppFixture fx;
    RegionService::setPlatform(facts(tz, uiCountry, osLocale));
    LogCapture log;
    waitTask(RegionService::initialize());
    QCOMPARE(RegionService::countryCode, code);
    QCOMPARE(regionLines(log), lines);
}

// Covers the state before and after initialize: an empty code gives the name "Unknown" and the
// second base, and resolving IR switches every URL to the first base.
void TestRegionService::urlsFollowTheCountry() {
    AppFixture fx;
    // Before initialize there is no country, so not the first server.
    QCOMPARE(RegionService::countryCode, QString());
    QCOMPARE(RegionService::countryName(), QStringLiteral("Unknown"));
    QCOMPARE(RegionService::storageBase(), kSecond);
    QCOMPARE(RegionService::storageHost(), QStringLiteral("audio.tarnwick.com:2020"));
    // The file name is appended unchanged, spaces included, between the folder and ".mp3".
    QCOMPARE(RegionService::sentenceAudioUrl("Good morning 1"), kSecond + "/Sentences/Good morning 1.mp3");
    QCOMPARE(RegionService::vocabAudioUrl("abandon"), kSecond + "/Vocabulary/abandon.mp3");

    RegionService::setPlatform(facts("Asia/Tehran", "IR", "fa_IR"));
    waitTask(RegionService::initialize());
    QVERIFY(RegionService::isIran());
    QCOMPARE(RegionService::storageHost(), QStringLiteral("audio-ir.tarnwick.com"));
    QCOMPARE(RegionService::sentenceAudioUrl("Tag With Blank"), kFirst + "/Sentences/Tag With Blank.mp3");
    // Takes no argument and always names the same listening file under the base.
    QCOMPARE(RegionService::listeningAudioUrl(), kFirst + "/Listening/Listening.Test.1.mp3");
    // URLs are built as base + "/Folder/...", so a trailing slash on either base would give a
    // double slash.
    QVERIFY(!kFirst.endsWith('/') && !kSecond.endsWith('/'));
    QVERIFY(kFirst.endsWith("/Quillet") && kSecond.endsWith(":2020/Quillet"));
}

// With one storage base for both servers (the run command sets one), the
// country picks nothing: what the region found or missed is told in plain
// lines, no warning; the media base is the one set.
void TestRegionService::oneStorageBaseMakesTheRegionInformation_data() {
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QString>("uiCountry");
    QTest::addColumn<QString>("osLocale");
    QTest::addColumn<QStringList>("lines");
    const QString none;
    const QString base = QStringLiteral("http://127.0.0.1:8880/Quillet");
    const QString media = LogCapture::green("Region · media base: " + base);
    // Only the media line carries a colour wrapper; the other expected lines are plain, because
    // with one base set nothing is reported as a warning.
    QTest::newRow("UTC and C, as on a build machine")
        << "Etc/UTC" << none << "C"
        << QStringList{"Region · timezone: Etc/UTC → unknown", "Region · locale:   C → unknown",
                       "Region · country: unknown (not needed: one storage base is set)", media};
    QTest::newRow("nothing readable")
        << kNoTimezone << none << kBrokenLocale
        << QStringList{"Region · could not read the timezone: no zone",
                       "Region · could not read the locale: no locale", "Region · timezone: unknown → unknown",
                       "Region · locale:   unknown → unknown",
                       "Region · country: unknown (not needed: one storage base is set)", media};
    QTest::newRow("Tehran, whose server is not used")
        << "Asia/Tehran" << "US" << "en_US"
        << QStringList{"Region · timezone: Asia/Tehran → IR", "Region · locale:   en_US → US",
                       "Region · country: Iran (IR)  (signals disagree — trusting the timezone)", media};
}

void TestRegionService::oneStorageBaseMakesTheRegionInformation() {
    QFETCH(QString, tz);
    QFETCH(QString, uiCountry);
    QFETCH(QString, osLocale);
    QFETCH(QStringList, lines);
    AppFixture fx;
    // Both endpoints get the same URL, which is what makes picksStorage false whatever the
    // country.
    Endpoints::set(Endpoint::StorageFirst, "http://127.0.0.1:8880/Quillet");
    Endpoints::set(Endpoint::StorageSecond, "http://127.0.0.1:8880/Quillet");
    RegionService::setPlatform(facts(tz, uiCountry, osLocale));
    LogCapture log;
    waitTask(RegionService::initialize());
    QVERIFY(!RegionService::picksStorage());
    QCOMPARE(regionLines(log), lines);
}

// Checks that startup resolves the region before the database sync and does not create the audio
// player.
void TestRegionService::startupResolvesBeforeTheDatabase() {
    AppFixture fx;
    RegionService::setPlatform(facts("Asia/Tehran", "IR", "fa_IR"));
    LogCapture log;
    waitTask(runStartup());
    QCOMPARE(RegionService::countryCode, QStringLiteral("IR"));
    const QStringList lines = log.lines();
    const auto base = lines.indexOf(LogCapture::green("Region · media base: " + kFirst));
    const auto synced = lines.indexOf(LogCapture::green("Database sync completed"));
    // base >= 0 requires the media line to be present, and synced > base requires the sync line to
    // be present and to come after it.
    QVERIFY(base >= 0 && synced > base);
    // Creating a player costs a noticeable moment; start-up leaves it to the first play.
    QVERIFY(!appAudioPlayerCreated());
}

// Runs the tests without a GUI application.
QUILLET_GUILESS_TEST_MAIN(TestRegionService)
#include "tst_audio_region_service.moc"
