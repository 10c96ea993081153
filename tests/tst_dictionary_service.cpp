/*
 * Checks how DictionaryService::lookup chooses between the web page reader and the free service,
 * and when it falls back to the other. Each row starts two local servers and may register a
 * SettingsService holding a source. It then compares the result and the number of requests each
 * server received. Without a settings service the source is cambridge. A last test checks the map
 * form of an entry built from the free service.
 */
#include "core/base/service_locator.h"
#include "core/dictionary/cambridge_dictionary_service.h"
#include "core/dictionary/dictionary_service.h"
#include "core/dictionary/free_dictionary_service.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "support/app_fixture.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QtTest>

namespace {
// How one source answers the word "run".
enum class Answer { Entry, NotFound, ServerError, NoEntry, Refused };

// NoEntry and Refused share a page with no headword. For Refused the endpoint points at a closed
// origin, so this page is never served.
HttpTestServer::Response cambridgeAnswer(Answer a) {
    switch (a) {
    case Answer::Entry:
        return HttpTestServer::ok("<html><body><span class=\"hw dhw\">run</span><div class=\"def-block ddef_block\">"
                                  "<div class=\"def ddef_d db\">from the web page</div></div></body></html>",
                                  "text/html; charset=utf-8");
    case Answer::NotFound: return HttpTestServer::status(404);
    case Answer::ServerError: return HttpTestServer::status(500);
    case Answer::NoEntry:
    case Answer::Refused: return HttpTestServer::ok("<html><body><h1>Search</h1></body></html>", "text/html");
    }
    return {};
}

// As for the web page, NoEntry and Refused both give an empty array, which the free reader reads
// as no entry.
HttpTestServer::Response freeAnswer(Answer a) {
    switch (a) {
    case Answer::Entry:
        return HttpTestServer::ok(R"([{"word":"run","meanings":[{"definitions":[{"definition":"from the free service"}]}]}])",
                                  "application/json");
    case Answer::NotFound: return HttpTestServer::status(404);
    case Answer::ServerError: return HttpTestServer::status(500);
    case Answer::NoEntry:
    case Answer::Refused: return HttpTestServer::ok("[]", "application/json");
    }
    return {};
}

// An origin on which nothing listens: a server's port after it closed.
QString closedOrigin() {
    // The server is destroyed on return, so its URL is left with nothing listening on it.
    HttpTestServer s;
    s.start();
    return s.baseUrl();
}
} // namespace

// Needed for addColumn<Answer> and QFETCH on the enum.
Q_DECLARE_METATYPE(Answer)

class TestDictionaryService : public QObject {
    Q_OBJECT
private slots:
    // Every row looks up "run", so an entry left in the static web cache would let a later row
    // skip its web request.
    void cleanup() {
        Endpoints::reset();
        CambridgeDictionaryService::_cache().clear();
    }

    // With cambridge first, a web entry ends the lookup, while a 404, a 500 or a missing headword
    // moves on to the free service. A refused web connection throws NetworkError before the free
    // service is asked. With free first, any free failure, even a refused connection, is treated
    // as no entry and the web is asked; a refused web connection then throws.
    void lookupFallback_data() {
        QTest::addColumn<QString>("setting"); // "" when no settings service is registered
        QTest::addColumn<Answer>("web");
        QTest::addColumn<Answer>("free");
        QTest::addColumn<QString>("result"); // the definition's text, "none", or "fails"
        QTest::addColumn<int>("webRequests");
        QTest::addColumn<int>("freeRequests");
        const QString web = "from the web page", fr = "from the free service";
        using A = Answer;
        QTest::newRow("cambridge: entry") << "cambridge" << A::Entry << A::Entry << web << 1 << 0;
        QTest::newRow("cambridge: 404, free asked") << "cambridge" << A::NotFound << A::Entry << fr << 1 << 1;
        QTest::newRow("cambridge: 500, free asked") << "cambridge" << A::ServerError << A::Entry << fr << 1 << 1;
        QTest::newRow("cambridge: no headword, free asked") << "cambridge" << A::NoEntry << A::Entry << fr << 1 << 1;
        QTest::newRow("cambridge: both without entry") << "cambridge" << A::NotFound << A::NoEntry << "none" << 1 << 1;
        QTest::newRow("cambridge: refused fails, free not asked")
            << "cambridge" << A::Refused << A::Entry << "fails" << 0 << 0;
        QTest::newRow("free: entry") << "free" << A::Entry << A::Entry << fr << 0 << 1;
        QTest::newRow("free: 404, web asked") << "free" << A::Entry << A::NotFound << web << 1 << 1;
        QTest::newRow("free: 500, web asked") << "free" << A::Entry << A::ServerError << web << 1 << 1;
        QTest::newRow("free: no entry, web asked") << "free" << A::Entry << A::NoEntry << web << 1 << 1;
        QTest::newRow("free: refused is no entry") << "free" << A::Entry << A::Refused << web << 1 << 0;
        QTest::newRow("free: 404, web refused fails") << "free" << A::Refused << A::NotFound << "fails" << 0 << 1;
        QTest::newRow("free: both without entry") << "free" << A::NotFound << A::ServerError << "none" << 1 << 1;
        QTest::newRow("no settings: web first") << "" << A::Entry << A::Entry << web << 1 << 0;
        QTest::newRow("no settings: 404, free asked") << "" << A::NotFound << A::Entry << fr << 1 << 1;
        QTest::newRow("no settings: both without entry") << "" << A::NoEntry << A::NotFound << "none" << 1 << 1;
    }
    void lookupFallback() {
        QFETCH(QString, setting);
        QFETCH(Answer, web);
        QFETCH(Answer, free);
        QFETCH(QString, result);
        QFETCH(int, webRequests);
        QFETCH(int, freeRequests);

        AppFixture fx;
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(fx.root() + "/settings.json");
        if (!setting.isEmpty()) {
            auto &settings = Services::put(std::make_unique<SettingsService>(*store));
            // The source is stored before lookup so the lookup reads it.
            waitTask(settings.setDictionarySource(DictionarySource::fromCode(setting)));
        }

        HttpTestServer webServer, freeServer;
        QVERIFY(webServer.start() && freeServer.start());
        webServer.route("GET", "/dictionary/english/run", cambridgeAnswer(web));
        freeServer.route("GET", "/api/v2/entries/en/run", freeAnswer(free));
        Endpoints::set(Endpoint::WebDictionary, web == Answer::Refused ? closedOrigin() : webServer.baseUrl());
        Endpoints::set(Endpoint::FreeDictionary, free == Answer::Refused ? closedOrigin() : freeServer.baseUrl());

        QString got;
        try {
            const auto entry = waitTask(DictionaryService::lookup("run"));
            // value(0) gives an empty default definition when the list is empty.
            got = entry ? entry->definition.value(0).text : QStringLiteral("none");
        } catch (const NetworkError &) {
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, result);
        QCOMPARE(webServer.requestCount(), webRequests);
        QCOMPARE(freeServer.requestCount(), freeRequests);
        // Removes the registered service so the next row starts without settings.
        Services::reset();
    }

    void sourceFollowsTheSetting() {
        AppFixture fx;
        // With no settings service registered, the source defaults to cambridge.
        QCOMPARE(DictionaryService::source(), DictionarySource::cambridge);
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(fx.root() + "/settings.json");
        auto &settings = Services::put(std::make_unique<SettingsService>(*store));
        QCOMPARE(DictionaryService::source(), DictionarySource::cambridge);
        waitTask(settings.setDictionarySource(DictionarySource::free));
        QCOMPARE(DictionaryService::source(), DictionarySource::free);
        Services::reset();
        // The getter never creates the settings service.
        QCOMPARE(DictionaryService::source(), DictionarySource::cambridge);
        QVERIFY(!Services::has<SettingsService>());
    }

    // The web page returns 404, so the entry comes from the free service. Its two homographs are
    // merged, with definition ids running 0 to 2 across both, every translation empty, and one
    // pronunciation whose pos is "".
    void freeEntryShape() {
        AppFixture fx;
        HttpTestServer server;
        QVERIFY(server.start());
        Endpoints::set(Endpoint::FreeDictionary, server.baseUrl());
        Endpoints::set(Endpoint::WebDictionary, server.baseUrl());
        server.route("GET", "/dictionary/english/run", HttpTestServer::status(404));
        server.route("GET", "/api/v2/entries/en/run", HttpTestServer::ok(
            "[{\"word\": \"run\", \"phonetics\": [{\"text\": \"/r/\", \"audio\": \"https://a.example/run-us.mp3\"}],"
            "  \"meanings\": [{\"partOfSpeech\": \"verb\", \"definitions\": [{\"definition\": \"a\"}, {\"definition\": \"b\"}]}]},"
            " {\"word\": \"run\", \"meanings\": [{\"partOfSpeech\": \"noun\", \"definitions\": [{\"definition\": \"c\"}]}]}]",
            "application/json"));
        const auto entry = waitTask(DictionaryService::lookup("run"));
        QVERIFY(entry);
        const QVariantMap map = entry->toMap();
        const QVariantList defs = map["definition"].toList();
        QCOMPARE(defs.size(), 3);
        for (int i = 0; i < defs.size(); ++i) {
            QCOMPARE(defs[i].toMap()["id"].toInt(), i);
            QCOMPARE(defs[i].toMap()["translation"].toString(), QString(""));
        }
        for (const QVariant &p : map["pronunciation"].toList())
            QCOMPARE(p.toMap()["pos"].toString(), QString(""));
        QCOMPARE(map["pronunciation"].toList().size(), 1);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestDictionaryService)
#include "tst_dictionary_service.moc"
