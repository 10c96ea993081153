// The servers a learner or the run command sets, and the built-in ones when
// nothing is set.
#include "core/audio/region_service.h"
#include "core/net/endpoints.h"
#include "core/net/server_settings.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

// Each test builds a fresh AppFixture and clears both environment variables; cleanup clears them
// again and resets RegionService, so neither a variable nor a region carries into the next test.
class TstNetServerSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        qunsetenv(ServerSettings::kStorageEnvironment);
        qunsetenv(ServerSettings::kSpeechEnvironment);
    }
    void cleanup() {
        qunsetenv(ServerSettings::kStorageEnvironment);
        qunsetenv(ServerSettings::kSpeechEnvironment);
        RegionService::reset();
        fx.reset();
    }

    void theStorageBaseComesFromTheEnvironmentThenTheSettings_data() {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("stored");   // empty: no key
        QTest::addColumn<QString>("expected"); // empty: the region decides
        // An empty expected value means the built-in storage server for the region. The last two
        // rows show that a non-http environment value and a URL without a host are passed over.
        QTest::newRow("nothing set") << "" << "" << "";
        QTest::newRow("settings file") << "" << "http://lab.example:8080/Quillet" << "http://lab.example:8080/Quillet";
        // The environment beats the settings file, and the trailing slash is dropped: .../Quillet/
        // becomes .../Quillet.
        QTest::newRow("environment wins") << "http://127.0.0.1:8880/Quillet/" << "http://lab.example/Quillet"
                                          << "http://127.0.0.1:8880/Quillet";
        // A value of only spaces counts as unset, so the stored value applies.
        QTest::newRow("blank environment: the settings") << "  " << "https://lab.example/Quillet"
                                                         << "https://lab.example/Quillet";
        QTest::newRow("not http: ignored") << "file:///etc" << "" << "";
        QTest::newRow("no host: ignored") << "" << "http:///Quillet" << "";
    }
    void theStorageBaseComesFromTheEnvironmentThenTheSettings() {
        QFETCH(QString, env);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (!env.isEmpty())
            qputenv(ServerSettings::kStorageEnvironment, env.toUtf8());
        auto store = KeyValueStore::open(fx->root() + "/settings.json");
        // Only rows with a stored value write the key, so an empty column leaves the key absent
        // rather than empty.
        if (!stored.isEmpty())
            waitTask(store->write(ServerSettings::kStorageKey, stored));
        // apply reads the environment and the store once; everything checked below follows from
        // that call.
        ServerSettings::apply(*store);
        for (const QString &zone : {QStringLiteral("Asia/Tehran"), QStringLiteral("Europe/London")}) {
            // The platform is swapped for one reporting each time zone in turn, an empty optional
            // as its second value and the en_GB locale. The region is then initialized again, and
            // the expected built-in base is whichever endpoint isIran selects.
            RegionService::setPlatform({[zone] { return zone; }, [] { return std::optional<QString>(); },
                                        [] { return QStringLiteral("en_GB"); }});
            waitTask(RegionService::initialize());
            const QString region = Endpoints::builtIn(RegionService::isIran() ? Endpoint::StorageFirst
                                                                              : Endpoint::StorageSecond);
            // A set base overrides the region's choice in both zones. The sentence audio URL is
            // that base plus /Sentences/<id>.mp3; STC.A.0001 gives
            // <base>/Sentences/STC.A.0001.mp3.
            QCOMPARE(RegionService::storageBase(), expected.isEmpty() ? region : expected);
            QCOMPARE(RegionService::sentenceAudioUrl("STC.A.0001"),
                     (expected.isEmpty() ? region : expected) + "/Sentences/STC.A.0001.mp3");
        }
        // The storage base leaves the speech server where it was.
        QCOMPARE(Endpoints::url(Endpoint::SpeechServer), Endpoints::builtIn(Endpoint::SpeechServer));
    }

    // The speech key moves only the speech server and loses its trailing slash. Storage stays on
    // StorageSecond, since no region is initialized in this test.
    void theSpeechServerCanBeMoved() {
        auto store = KeyValueStore::open(fx->root() + "/settings.json");
        waitTask(store->write(ServerSettings::kSpeechKey, QStringLiteral("http://speech.lab.example:8880/")));
        ServerSettings::apply(*store);
        QCOMPARE(Endpoints::url(Endpoint::SpeechServer), QStringLiteral("http://speech.lab.example:8880"));
        QCOMPARE(RegionService::storageBase(), Endpoints::builtIn(Endpoint::StorageSecond));
        // The environment value beats the stored one, but it takes effect only when apply is
        // called again.
        qputenv(ServerSettings::kSpeechEnvironment, "http://127.0.0.1:9000");
        ServerSettings::apply(*store);
        QCOMPARE(Endpoints::url(Endpoint::SpeechServer), QStringLiteral("http://127.0.0.1:9000"));
    }
};

QUILLET_GUILESS_TEST_MAIN(TstNetServerSettings)
#include "tst_net_server_settings.moc"
