/*
 * Runs both dictionary readers against a local HTTP test server and checks what each returns,
 * logs, throws and caches. Each test starts a fresh server and points both endpoints at it. It
 * replaces the app clock with gNow and empties the web reader's static cache before and after, so
 * no test sees another's entries. The web page reader throws FormatError or NetworkError on
 * failures but logs and returns no entry when a word is missing. The free reader logs every
 * failure and returns no entry. Further tests cover page size and complexity limits and the
 * thirty-minute cache with its pruning.
 */
#include "core/base/clock.h"
#include "core/dictionary/cambridge_dictionary_service.h"
#include "core/dictionary/free_dictionary_service.h"
#include "core/net/endpoints.h"
#include "core/net/http.h"
#include "support/http_test_server.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QCoroTask>
#include <QFile>
#include <QtTest>

using Cambridge = CambridgeDictionaryService;
using Free = FreeDictionaryService;

namespace {
// Test time in microseconds. The app clock reads it divided by 1000 as milliseconds, so changes
// smaller than 1000 are invisible to the clock.
qint64 gNow = 0;
// One minute in microseconds: 60 × 1000 × 1000 = 60,000,000.
constexpr qint64 kMinute = 60 * 1000 * 1000;

QByteArray fixture(const QString &name) { return testData(QStringLiteral("dictionary/") + name); }

// Defaults to a UTF-8 content type; the charset tests pass their own type.
HttpTestServer::Response html(const QByteArray &body, const QByteArray &type = "text/html; charset=utf-8") {
    return HttpTestServer::ok(body, type);
}

HttpTestServer::Response json(const QByteArray &body) { return HttpTestServer::ok(body, "application/json"); }

// Smallest page that yields an entry: a headword span with classes "hw dhw" inside a
// part-of-speech header, and one definition block. page("") serves as the empty-headword case.
QByteArray page(const QByteArray &headword) {
    return "<html><body><div class=\"pos-header dpos-h\"><span class=\"hw dhw\">" + headword
           + "</span></div><div class=\"def-block ddef_block\"><div class=\"def ddef_d db\">sense of " + headword
           + "</div></div></body></html>";
}

// Drives the coroutine to completion; anything it throws reaches the test through waitTask, which
// the failure tests rely on.
std::optional<DictionaryEntry> cambridge(const QString &word) {
    return waitTask(Cambridge::fetchDictionaryEntry(word));
}

std::optional<DictionaryEntry> freeDict(const QString &word) { return waitTask(Free::fetchDictionaryEntry(word)); }

// The headword, or a mark for no entry, so a failed check never reads an empty result.
QString wordOf(const std::optional<DictionaryEntry> &e) { return e ? e->word : QStringLiteral("<no entry>"); }

// An entry with only its word set, used to fill the cache directly without any request.
DictionaryEntry entryNamed(const QString &word) {
    DictionaryEntry e;
    e.word = word;
    return e;
}
} // namespace

class TestDictionaryReaders : public QObject {
    Q_OBJECT

    HttpTestServer *server = nullptr;
    // Base URL of the current test's server, refreshed in each init because every test gets a new
    // server.
    QString base;

private slots:
    // The server must be started before its URL is handed to the endpoints. The clock is fixed at
    // 1,700,000,000 seconds, stored as microseconds, so cache ages are exact.
    void init() {
        server = new HttpTestServer(this);
        QVERIFY(server->start());
        base = server->baseUrl();
        Endpoints::set(Endpoint::WebDictionary, base);
        Endpoints::set(Endpoint::FreeDictionary, base);
        gNow = 1700000000LL * 1000000;
        AppClock::set([] { return QDateTime::fromMSecsSinceEpoch(gNow / 1000); });
        Cambridge::_cache().clear();
    }
    // Undoes init in full: the clock override is cleared with an empty function and the cache is
    // emptied, so later tests start from defaults.
    void cleanup() {
        delete server;
        server = nullptr;
        Endpoints::reset();
        AppClock::set({});
        Cambridge::_cache().clear();
    }

    // ---- web dictionary page reader ----

    void readsEveryFieldOfAnEntryPage() {
        server->route("GET", "/dictionary/english/run", html(fixture("run.html")));
        const auto entry = cambridge("run");
        QVERIFY(entry);
        QCOMPARE(entry->word, QString("run"));
        QCOMPARE(entry->pos, (QStringList{"verb", "noun"}));

        const QString media = base + "/media/english/";
        const QList<DictionaryPronunciation> prons{
            {"verb", "uk", media + "uk_pron/u/ukr/ukrun/ukrun__001.mp3", "/rʌn/"},
            {"verb", "us", media + "us_pron/r/run/run__/run.mp3", "/rʌn/"},
            {"verb", "", media + "no_region.mp3", "/rən/"},
            // A group without ".dpos-g" gives none; the repeated URL stays.
            {"noun [ C ]", "uk", media + "uk_pron/u/ukr/ukrun/ukrun__001.mp3", "/rʌn/"},
        };
        QCOMPARE(entry->pronunciation, prons);

        // The fixture has four definition blocks. Id 2 has no text at all but still yields a
        // definition, with every text field empty.
        QCOMPARE(entry->definition.size(), 4);
        const QList<DictionaryDefinition> defs{
            {0, "verb", "cald4-1", "to move along, faster than walking, by taking quick steps: ", "correr",
             {{"0", "The children had to run to keep up.", "Los niños tuvieron que correr."},
              {"1", "I ran for the bus.", ""}}},
            {1, "", "", "to operate or work", "", {{"0", "The engine runs on diesel.", "El motor funciona con diésel."}}},
            {2, "", "", "", "", {}},
            {3, "noun", "cald4-2", "a period of running", "carrera", {}},
        };
        // Compared one by one so that a failure names the definition that differs.
        for (int i = 0; i < defs.size(); ++i)
            QCOMPARE(entry->definition[i], defs[i]);

        // The map form carries every key, empty texts included.
        const QVariantMap map = entry->toMap();
        // The keys come out sorted because QVariantMap orders by key.
        QCOMPARE(map.keys(), (QStringList{"definition", "pos", "pronunciation", "word"}));
        const QVariantMap def2 = map["definition"].toList()[2].toMap();
        QCOMPARE(def2.keys(), (QStringList{"example", "id", "pos", "source", "text", "translation"}));
        QCOMPARE(def2["id"].toInt(), 2);
        QCOMPARE(def2["text"].toString(), QString(""));
        QCOMPARE(map["pronunciation"].toList()[0].toMap()["url"].toString(), prons[0].url);
        // Example ids are strings, while a definition's id is an int.
        QCOMPARE(map["definition"].toList()[0].toMap()["example"].toList()[1].toMap()["id"].toString(), QString("1"));
    }

    // The User-Agent header is matched case-insensitively and must appear exactly once with
    // kUserAgent's value.
    void sendsOneRequestWithTheBrowserUserAgent() {
        server->route("GET", "/dictionary/english/run", html(page("run")));
        QVERIFY(cambridge("run"));
        QCOMPARE(server->requestCount(), 1);
        const auto req = server->requests().first();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.target, QByteArray("/dictionary/english/run"));
        int agents = 0;
        for (const auto &h : req.rawHeaders)
            if (h.first.toLower() == "user-agent") {
                ++agents;
                QCOMPARE(h.second, Cambridge::kUserAgent);
            }
        QCOMPARE(agents, 1);
    }

    // The word is sent as a single percent-encoded path segment, keeping its case and blanks.
    // Slash, ?, #, backslash, brackets and % are encoded, while ' ; : @ ! $ & * + , = ~ stay. An
    // existing escape such as %2F becomes %252F instead of turning into a slash.
    void wordStaysOnePathSegment_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("as given") << "Run" << QByteArray("/dictionary/english/Run");
        QTest::newRow("blanks kept") << " look up " << QByteArray("/dictionary/english/%20look%20up%20");
        QTest::newRow("non-ASCII as UTF-8") << "café" << QByteArray("/dictionary/english/caf%C3%A9");
        QTest::newRow("slash, query and fragment")
            << "a/../b?x=1#top" << QByteArray("/dictionary/english/a%2F..%2Fb%3Fx=1%23top");
        QTest::newRow("backslash and brackets") << "a\\b[c]" << QByteArray("/dictionary/english/a%5Cb%5Bc%5D");
        QTest::newRow("other marks") << "{|}^`\"<>';:@!$&*+,=~" << QByteArray("/dictionary/english/%7B%7C%7D%5E%60%22%3C%3E';:@!$&*+,=~");
        QTest::newRow("escapes stay literal") << "100%2F" << QByteArray("/dictionary/english/100%252F");
    }
    void wordStaysOnePathSegment() {
        QFETCH(QString, word);
        QFETCH(QByteArray, target);
        // The fallback answers every path, since each row asks for a different target.
        server->setFallback([](const HttpTestServer::Request &) { return html(page("x")); });
        QVERIFY(cambridge(word));
        QCOMPARE(server->requests().first().target, target);
        // The cache key is built from the raw word.
        QVERIFY(Cambridge::_cache().contains(Cambridge::_getCacheKey(base + "/dictionary/english/" + word)));
    }

    // The 301 is followed: asking for "color" returns the headword of the page it moves to, after
    // two requests.
    void followsRedirects() {
        HttpTestServer::Response moved = HttpTestServer::status(301);
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/dictionary/english/colour")));
        server->route("GET", "/dictionary/english/color", moved);
        server->route("GET", "/dictionary/english/colour", html(page("colour")));
        const auto entry = cambridge("color");
        QVERIFY(entry);
        QCOMPARE(entry->word, QString("colour"));
        QCOMPARE(server->requestCount(), 2);
    }

    // Rows for a 404, a 500, a page whose headword element lacks the "dhw" class and is not a
    // span, and an empty headword.
    void noEntryIsLoggedAndNotCached_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << page("run");
        QTest::newRow("500") << 500 << page("run");
        QTest::newRow("no headword") << 200 << QByteArray("<html><body><p class='hw'>run</p></body></html>");
        QTest::newRow("empty headword") << 200 << page("");
    }
    // Each row logs one red "Word not found" line and caches nothing. The repeat lookup therefore
    // reaches the server again, for two requests in all.
    void noEntryIsLoggedAndNotCached() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        HttpTestServer::Response r = html(body);
        r.status = status;
        server->route("GET", "/dictionary/english/run", r);
        LogCapture log;
        QCOMPARE(cambridge("run"), std::nullopt);
        QCOMPARE(log.lines(), QStringList{LogCapture::red("Word not found")});
        QVERIFY(Cambridge::_cache().isEmpty());
        QCOMPARE(cambridge("run"), std::nullopt);
        QCOMPARE(server->requestCount(), 2);
    }

    // The charset is taken from Content-Type, with a quoted value and any letter case accepted.
    // Byte 0xE9 under ISO-8859-1 and the UTF-8 bytes C3 A9 both read as "café".
    void decodesByTheNamedCharset() {
        server->route("GET", "/dictionary/english/a", html(page("caf\xe9"), "text/html; charset=\"ISO-8859-1\""));
        server->route("GET", "/dictionary/english/b", html(page("caf\xc3\xa9"), "text/html"));
        server->route("GET", "/dictionary/english/c", html(page("caf\xc3\xa9"), "text/html;charset=UTF-8"));
        QCOMPARE(wordOf(cambridge("a")), QString("café"));
        // No charset named: ISO-8859-1.
        QCOMPARE(wordOf(cambridge("b")), QString("cafÃ©"));
        QCOMPARE(wordOf(cambridge("c")), QString("café"));
    }

    // Undecodable text throws FormatError: either a byte that is invalid UTF-8 under
    // charset=utf-8, or an unknown charset name. A dropped connection and a connection to a port
    // nothing answers both throw NetworkError. None of the failures is cached.
    void requestFailuresReachTheCaller() {
        server->route("GET", "/dictionary/english/bad", html(page("caf\xe9"), "text/html; charset=utf-8"));
        server->route("GET", "/dictionary/english/odd", html(page("run"), "text/html; charset=x-no-such-set"));
        QVERIFY_THROWS_EXCEPTION(FormatError, cambridge("bad"));
        QVERIFY_THROWS_EXCEPTION(FormatError, cambridge("odd"));
        HttpTestServer::Response drop;
        drop.dropConnection = true;
        server->route("GET", "/dictionary/english/drop", drop);
        QVERIFY_THROWS_EXCEPTION(NetworkError, cambridge("drop"));
        Endpoints::set(Endpoint::WebDictionary, "http://127.0.0.1:1");
        QVERIFY_THROWS_EXCEPTION(NetworkError, cambridge("refused"));
        QVERIFY(Cambridge::_cache().isEmpty());
    }

    // Four pages overrun the reader's limits. The first is one page plus kMaxPageBytes spaces, so
    // it is over the byte limit. The second has 200,000 unclosed nested divs. Each gives no entry
    // and one red line naming the full URL, with separate messages for size and complexity.
    // Nothing is cached.
    void hostilePagesGiveNoEntry() {
        QByteArray huge = page("big");
        huge.append(QByteArray(int(Cambridge::kMaxPageBytes), ' '));
        server->route("GET", "/dictionary/english/big", html(huge));
        QByteArray deep = "<span class=\"hw dhw\">deep</span>" + QByteArray("<div>").repeated(200000);
        server->route("GET", "/dictionary/english/deep", html(deep));
        // Each of the nested parts of speech holds the whole text below it: gigabytes in all.
        QByteArray nested = "<span class=\"hw dhw\">nested</span>" + QByteArray("<div class=\"pos dpos\">").repeated(2000)
                            + QByteArray(3'000'000, 'a');
        server->route("GET", "/dictionary/english/nested", html(nested));
        // Nested headers over many empty items: every header walks them all.
        QByteArray headers = "<span class=\"hw dhw\">headers</span>"
                             + QByteArray("<div class=\"pos-header dpos-h\"><b class=\"dpos-g\">v</b>").repeated(2000)
                             + QByteArray("<i class=\"dpron-i\"></i>").repeated(100000);
        server->route("GET", "/dictionary/english/headers", html(headers));
        LogCapture log;
        QCOMPARE(cambridge("big"), std::nullopt);
        QCOMPARE(cambridge("deep"), std::nullopt);
        QCOMPARE(cambridge("nested"), std::nullopt);
        QCOMPARE(cambridge("headers"), std::nullopt);
        QCOMPARE(log.lines(),
                 (QStringList{LogCapture::red("Dictionary page too large: " + base + "/dictionary/english/big"),
                              LogCapture::red("Dictionary page too complex to read: " + base
                                              + "/dictionary/english/deep"),
                              LogCapture::red("Dictionary page too complex to read: " + base
                                              + "/dictionary/english/nested"),
                              LogCapture::red("Dictionary page too complex to read: " + base
                                              + "/dictionary/english/headers")}));
        QVERIFY(Cambridge::_cache().isEmpty());
    }

    // 50,000 definition blocks and 50,000 part-of-speech elements under the byte limit must still
    // read. Parts of speech cycle through i % 25,000, so after "inner" there are 25,000 distinct
    // values: 25,001 in total, the last being "24999". There are 1 + 1 + 50,000 = 50,002
    // definitions.
    void widePagesAreReadWhole() {
        // Tens of thousands of blocks and parts of speech: each must not cost a walk over the page.
        const int n = 50000;
        QByteArray body = "<html><body><span class=\"hw dhw\">wide</span>"
                          "<div data-id=\"c\"><p class=\"def-block ddef_block\"></p></div>"
                          "<div data-id=\"b\"><div><b class=\"pos dpos\">inner</b></div>"
                          "<p class=\"def-block ddef_block\"></p></div><div data-id=\"a\">";
        for (int i = 0; i < n; ++i)
            body += "<p class=\"def-block ddef_block\"></p>";
        for (int i = 0; i < n; ++i)
            body += "<b class=\"pos dpos\">" + QByteArray::number(i % (n / 2)) + "</b>";
        body += "</div></body></html>";
        QVERIFY(body.size() < Cambridge::kMaxPageBytes);
        server->route("GET", "/dictionary/english/wide", html(body));
        const auto entry = cambridge("wide");
        QVERIFY(entry);
        QCOMPARE(entry->pos.size(), 1 + n / 2);
        QCOMPARE(entry->pos.first(), QString("inner"));
        QCOMPARE(entry->pos.last(), QString::number(n / 2 - 1));
        // Each block takes the first part of speech inside its data-id container, even one that
        // follows it. Block "c" has none and gets "". Block "b" gets "inner" and source "b". Every
        // block in "a" gets "0".
        QCOMPARE(entry->definition.size(), 2 + n);
        QCOMPARE(entry->definition[0].pos, QString(""));
        QCOMPARE(entry->definition[1].pos, QString("inner"));
        QCOMPARE(entry->definition[1].source, QString("b"));
        for (int i = 2; i < entry->definition.size(); ++i)
            QCOMPARE(entry->definition[i].pos, QString("0"));

        // 100,000 meanings whose parts of speech cycle through i % 50,000, plus a final meaning
        // that has a definition but no part of speech. The result keeps 50,000 distinct values,
        // the last being "49999".
        QByteArray answer = "[{\"word\": \"wide\", \"meanings\": [";
        for (int i = 0; i < 2 * n; ++i)
            answer += "{\"partOfSpeech\": \"" + QByteArray::number(i % n) + "\"},";
        answer += "{\"definitions\": [{\"definition\": \"d\"}]}]}]";
        server->route("GET", "/api/v2/entries/en/wide", json(answer));
        const auto free = freeDict("wide");
        QVERIFY(free);
        QCOMPARE(free->pos.size(), n);
        QCOMPARE(free->pos.last(), QString::number(n - 1));
    }

    // ---- cache ----

    void secondLookupWithinThirtyMinutesMakesNoRequest() {
        server->route("GET", "/dictionary/english/run", html(fixture("run.html")));
        auto first = cambridge("run");
        // 1000 microseconds is one millisecond of app time, so the entry is just under thirty
        // minutes old and still fresh.
        gNow += 30 * kMinute - 1000; // one step of the app clock short
        const auto second = cambridge("run");
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(second);
        QCOMPARE(*second, *first);
        // Each caller owns its copy.
        first->word = "changed";
        first->definition.clear();
        const auto third = cambridge("run");
        QVERIFY(third);
        QCOMPARE(third->word, QString("run"));
        QCOMPARE(third->definition.size(), 4);
    }

    // Queued answers are served in order, so a second request would bring back "ran".
    void thirtyMinutesOldIsExpired() {
        server->enqueue("GET", "/dictionary/english/run", html(page("run")));
        server->enqueue("GET", "/dictionary/english/run", html(page("ran")));
        QCOMPARE(wordOf(cambridge("run")), QString("run"));
        // At exactly thirty minutes the entry counts as expired and is fetched again. The new
        // entry is stored with the current gNow as its timestamp, in the same microsecond unit.
        gNow += 30 * kMinute;
        QCOMPARE(wordOf(cambridge("run")), QString("ran"));
        QCOMPARE(server->requestCount(), 2);
        const QString key = Cambridge::_getCacheKey(base + "/dictionary/english/run");
        QCOMPARE(Cambridge::_cache().value(key).timestamp, gNow);
        QCOMPARE(Cambridge::_cache().value(key).data.word, QString("ran"));
    }

    // Keys are "cache_" followed by the URL with each character that is not an ASCII letter or
    // digit replaced by "_". é is one UTF-16 unit and the emoji two, so three underscores follow
    // the prefix.
    void cacheKeys() {
        QCOMPARE(Cambridge::_getCacheKey("https://site.example/dictionary/english/re-enter"),
                 QString("cache_https___site_example_dictionary_english_re_enter"));
        // One UTF-16 unit, one underscore.
        QCOMPARE(Cambridge::_getCacheKey("é😀"), QString("cache____"));

        // The server answers with the decoded last path segment as the headword, so each word's
        // page names itself.
        server->setFallback([](const HttpTestServer::Request &r) {
            return html(page(QUrl::fromPercentEncoding(r.path.mid(r.path.lastIndexOf('/') + 1)).toUtf8()));
        });
        // Case is kept in the key, so "Run" and "run" are separate entries and take two requests.
        QCOMPARE(wordOf(cambridge("Run")), QString("Run"));
        QCOMPARE(wordOf(cambridge("run")), QString("run"));
        QCOMPARE(server->requestCount(), 2);
        QCOMPARE(wordOf(cambridge("re-enter")), QString("re-enter"));
        // "re enter" maps to the same key as "re-enter", so the cached "re-enter" entry comes back
        // with no third request.
        QCOMPARE(wordOf(cambridge("re enter")), QString("re-enter"));
        QCOMPARE(server->requestCount(), 3);
    }

    // Adding an entry prunes only when the store holds more than a thousand, and then removes only
    // entries older than thirty minutes. Here 1001 fresh entries are inserted, 300 are aged by
    // thirty minutes plus one microsecond, and 10 by exactly thirty minutes. Adding "new" makes
    // 1002 and removes the 300, leaving 702.
    void storesPruneOnlyStaleItemsAboveAThousand() {
        auto &cache = Cambridge::_cache();
        for (int i = 0; i < 1001; ++i)
            Cambridge::_setCache(QString::number(i), entryNamed("w"));
        QCOMPARE(cache.size(), 1001); // all fresh: nothing removed
        for (int i = 0; i < 300; ++i)
            cache[QString::number(i)].timestamp -= 30 * kMinute + 1;
        for (int i = 300; i < 310; ++i)
            cache[QString::number(i)].timestamp -= 30 * kMinute; // exactly 30 minutes: kept by pruning
        Cambridge::_setCache("new", entryNamed("w"));
        QCOMPARE(cache.size(), 1002 - 300);
        QVERIFY(!cache.contains("0") && !cache.contains("299"));
        QVERIFY(cache.contains("300") && cache.contains("1000") && cache.contains("new"));
        // ...but reading one expires it.
        QCOMPARE(Cambridge::_getFromCache("300"), std::nullopt);
        QVERIFY(!cache.contains("300"));
        // Entry "310" was not aged, so reading it returns the stored entry.
        QCOMPARE(Cambridge::_getFromCache("310").value().word, QString("w"));
    }

    // ---- free dictionary client ----

    void freeEncodesTheTrimmedWord_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("padded") << "  Run \t" << QByteArray("/api/v2/entries/en/Run");
        QTest::newRow("two words") << "look up" << QByteArray("/api/v2/entries/en/look%20up");
        QTest::newRow("component marks") << "it's (so)!*~" << QByteArray("/api/v2/entries/en/it's%20(so)!*~");
        QTest::newRow("delimiters") << "a/b?c#d%e&f" << QByteArray("/api/v2/entries/en/a%2Fb%3Fc%23d%25e%26f");
        QTest::newRow("non-ASCII") << "naïve" << QByteArray("/api/v2/entries/en/na%C3%AFve");
    }
    // No route is set, so each lookup gets a 404. The yellow line quotes the word as given,
    // untrimmed, together with the status.
    void freeEncodesTheTrimmedWord() {
        QFETCH(QString, word);
        QFETCH(QByteArray, target);
        LogCapture log;
        QCOMPARE(freeDict(word), std::nullopt);
        QCOMPARE(server->requests().first().target, target);
        QCOMPARE(log.lines(), QStringList{LogCapture::yellow("Free dictionary: no entry for \"" + word + "\" (404)")});
    }

    // A successful read logs nothing. Every definition carries kSource, an empty translation and
    // the part of speech of its meaning, or "" if the meaning has none. Ids run 0 to 4 across the
    // whole answer.
    void freePhoneticsAndHomographs() {
        server->route("GET", "/api/v2/entries/en/run", json(fixture("run.json")));
        LogCapture log;
        const auto entry = freeDict("run");
        QVERIFY(entry);
        QCOMPARE(log.lines(), QStringList{});
        QCOMPARE(entry->word, QString("run"));
        QCOMPARE(entry->pos, (QStringList{"verb", "noun"}));
        const QList<DictionaryPronunciation> prons{
            {"", "UK", "https://cdn.example/media/run-uk.mp3", "/rʌn/"},
            {"", "US", "https://cdn.example/media/RUN-US.MP3", "/rʌn/"},
            {"", "AU", "https://cdn.example/media/run-au.mp3", ""},
            {"", "", "https://cdn.example/en-uk/run.mp3", "/rʌn/"},
            {"", "", "http://cdn.example/run-ca.mp3", "7"},
            {"", "", "https://cdn.example/run-2.mp3", "/ran/"},
        };
        QCOMPARE(entry->pronunciation, prons);
        const QString src = Free::kSource;
        const QList<DictionaryDefinition> defs{
            {0, "verb", src, "To move quickly on foot.", "", {{"0", "Run home!", ""}}},
            {1, "verb", src, "To manage.", "", {}},
            {2, "", src, "Without a part of speech.", "", {}},
            {3, "noun", src, "An act of running.", "", {{"0", "A quick run.", ""}}},
            {4, "verb", src, "42", "", {}},
        };
        QCOMPARE(entry->definition, defs);
    }

    // The scheme-relative clip gets https:, which makes it equal to the second clip's URL. Only
    // the first of the two is kept, with the entry-level phonetic, so "/again/" is dropped. The
    // hostless clip gives nothing.
    void freeSchemelessAudioIsFetchedOverHttps() {
        // Older answers name the clip's host without a scheme.
        server->route("GET", "/api/v2/entries/en/run",
                      json(R"([{"word": "run", "phonetic": "/rʌn/", "phonetics": [)"
                           R"({"audio": "//ssl.example/media/run-uk.mp3"},)"
                           R"({"text": "/again/", "audio": "https://ssl.example/media/run-uk.mp3"},)"
                           R"({"audio": "///no-host-us.mp3"}],)"
                           R"("meanings": [{"definitions": [{"definition": "To move quickly on foot."}]}]}])"));
        const auto entry = freeDict("run");
        QVERIFY(entry);
        QCOMPARE(entry->pronunciation,
                 (QList<DictionaryPronunciation>{{"", "UK", "https://ssl.example/media/run-uk.mp3", "/rʌn/"}}));
    }

    // Bodies that parse as JSON but hold no usable entry: no word, an empty word, or no non-empty
    // definition.
    void freeAnswersWithoutEntry_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("object") << QByteArray(R"({"title": "No Definitions Found"})");
        QTest::newRow("scalar") << QByteArray("42");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("no objects") << QByteArray("[1, \"a\", []]");
        QTest::newRow("no word") << QByteArray(R"([{"meanings": [{"definitions": [{"definition": "d"}]}]}])");
        QTest::newRow("empty word") << QByteArray(R"([{"word": "", "meanings": [{"definitions": [{"definition": "d"}]}]}])");
        QTest::newRow("no definitions") << QByteArray(R"([{"word": "w", "meanings": [{"partOfSpeech": "noun"}]}])");
        QTest::newRow("only empty definitions")
            << QByteArray(R"([{"word": "w", "meanings": [{"definitions": [{"definition": ""}, {"example": "e"}]}]}])");
    }
    // Unlike the 404 case, these give no entry without logging anything.
    void freeAnswersWithoutEntry() {
        QFETCH(QByteArray, body);
        server->route("GET", "/api/v2/entries/en/w", json(body));
        LogCapture log;
        QCOMPARE(freeDict("w"), std::nullopt);
        QCOMPARE(log.lines(), QStringList{});
    }

    // The "too large" body is kMaxBodyBytes spaces plus two brackets, so it is just over the
    // limit.
    void freeFailuresAreLoggedNotThrown_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("<html>Too many requests</html>") << "Invalid JSON: ";
        QTest::newRow("two values") << QByteArray("[] []") << "Invalid JSON: ";
        QTest::newRow("empty body") << QByteArray("") << "Invalid JSON: ";
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"word\": \"caf\xe9\"}]") << "Invalid UTF-8 text";
        QTest::newRow("too large") << QByteArray("[" + QByteArray(int(Free::kMaxBodyBytes), ' ') + "]")
                                   << "Answer larger than";
    }
    // The leading blank in " w" is trimmed for the request but kept in the logged message.
    void freeFailuresAreLoggedNotThrown() {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        server->route("GET", "/api/v2/entries/en/w", json(body));
        LogCapture log;
        QCOMPARE(freeDict(" w"), std::nullopt);
        QCOMPARE(log.lines().size(), 1);
        const QString prefix = LogCapture::red("Free dictionary lookup failed for \" w\": " + reason);
        // chopped(4) drops the four characters that red() puts after the text, so the check
        // matches the coloured prefix and lets the reason's details follow.
        QVERIFY2(log.lines().first().startsWith(prefix.chopped(4)), qPrintable(log.lines().first()));
    }

    // The JSON body is read as UTF-8 even though the header names ISO-8859-1.
    void freeReadsUtf8WhateverTheNamedCharset() {
        server->route("GET", "/api/v2/entries/en/cafe",
                      HttpTestServer::ok(R"([{"word": "café", "meanings": [{"definitions": [{"definition": "d"}]}]}])",
                                         "application/json; charset=iso-8859-1"));
        QCOMPARE(wordOf(freeDict("cafe")), QString("café"));
    }

    // A refused connection is logged in red and returns no entry; nothing is thrown.
    void freeRefusedConnectionIsLogged() {
        Endpoints::set(Endpoint::FreeDictionary, "http://127.0.0.1:1");
        LogCapture log;
        QCOMPARE(freeDict("run"), std::nullopt);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(LogCapture::red("Free dictionary lookup failed for \"run\": ").chopped(4)));
    }
};

QUILLET_GUILESS_TEST_MAIN(TestDictionaryReaders)
#include "tst_dictionary_readers.moc"
