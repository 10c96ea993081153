#include "core/dictionary/cambridge_dictionary_service.h"

#include "core/base/clock.h"
#include "core/base/log.h"
#include "core/net/endpoints.h"
#include "core/net/html_document.h"
#include "core/net/http.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace {


// The word stays one path segment: characters that would end it, start a
// query or fragment, or read as an escape are percent-encoded, and so are the
// brackets that QUrl leaves raw; QUrl encodes whatever else a path cannot hold.
QString pathSegment(const QString &word) {
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '/': out += QLatin1String("%2F"); break;
        case '?': out += QLatin1String("%3F"); break;
        case '#': out += QLatin1String("%23"); break;
        case '[': out += QLatin1String("%5B"); break;
        case ']': out += QLatin1String("%5D"); break;
        default: out += c;
        }
    }
    return out;
}

// Nested matches repeat the text inside them, so a hostile page of a few MB
// could ask for gigabytes of texts; a real entry's texts are a small part of
// its page. Reading stops, as at the document's work limit, once the texts
// taken pass the budget.
class TextBudget {
public:
    explicit TextBudget(qsizetype chars) : m_left(chars) {}
    QString of(const HtmlElement &e) {
        QString text = e.text();
        m_left -= text.size();
        if (m_left < 0)
            throw HtmlWorkLimitError(QStringLiteral("Dictionary page texts pass their budget"));
        return text;
    }
    QString of(const std::optional<HtmlElement> &e) { return e ? of(*e) : QString(); }

private:
    qsizetype m_left;
};

// Audio goes to the media player: only web URLs on the dictionary site itself.
bool isSiteAudio(const QString &url, const QString &origin) {
    const QUrl u(url, QUrl::StrictMode);
    const QUrl site(origin);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
           && u.host() == site.host() && u.port() == site.port();
}

// Throws HtmlWorkLimitError for a page that needs too much reading.
DictionaryEntry readEntry(const HtmlDocument &doc, const QString &headword, const QString &origin,
                          TextBudget &texts) {
    DictionaryEntry entry;
    entry.word = headword;

    // A definition's part of speech is the first ".pos.dpos" below the
    // block's parent. Found for every element in one pass, so a page of many
    // blocks costs no more than one walk over it: walking up from each match,
    // in document order, marks the ancestors that have none yet.
    QHash<HtmlElement, QString> firstPosBelow;
    QSet<QString> seenPos;
    for (const HtmlElement &p : doc.querySelectorAll(".pos.dpos")) {
        const QString text = texts.of(p);
        if (!seenPos.contains(text)) {
            seenPos.insert(text);
            entry.pos.append(text);
        }
        for (HtmlElement up = p.parent(); !up.isNull() && !firstPosBelow.contains(up); up = up.parent())
            firstPosBelow.insert(up, text);
    }

    for (const HtmlElement &header : doc.querySelectorAll(".pos-header.dpos-h")) {
        const auto group = header.querySelector(".dpos-g");
        if (!group)
            continue;
        const QString groupPos = texts.of(*group);
        for (const HtmlElement &item : header.querySelectorAll(".dpron-i")) {
            const QString lang = texts.of(item.querySelector(".region.dreg"));
            const auto source = item.querySelector("audio source");
            const QString pron = texts.of(item.querySelector(".pron.dpron"));
            if (!source || !source->hasAttribute("src") || pron.isEmpty())
                continue;
            const QString url = origin + source->attribute("src");
            if (!isSiteAudio(url, origin))
                continue;
            entry.pronunciation.append({groupPos, lang, url, pron});
        }
    }

    int j = 0;
    for (const HtmlElement &block : doc.querySelectorAll(".def-block.ddef_block")) {
        DictionaryDefinition def;
        def.id = j++;
        const HtmlElement parent = block.parent();
        if (!parent.isNull()) {
            def.pos = firstPosBelow.value(parent);
            def.source = parent.attribute("data-id");
        }
        def.text = texts.of(block.querySelector(".def.ddef_d.db"));
        def.translation = texts.of(block.querySelector(".def-body.ddef_b > span.trans.dtrans"));
        int k = 0;
        for (const HtmlElement &ex : block.querySelectorAll(".def-body.ddef_b > .examp.dexamp")) {
            def.example.append({QString::number(k++), texts.of(ex.querySelector(".eg.deg")),
                                texts.of(ex.querySelector(".trans.dtrans"))});
        }
        entry.definition.append(def);
    }
    return entry;
}

} // namespace

qint64 CambridgeDictionaryService::now() { return AppClock::now().toMSecsSinceEpoch() * 1000; }

QHash<QString, CambridgeDictionaryService::CacheItem> &CambridgeDictionaryService::_cache() {
    static QHash<QString, CacheItem> cache;
    return cache;
}

QString CambridgeDictionaryService::_getCacheKey(const QString &url) {
    QString key = url;
    for (QChar &c : key) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')))
            c = QLatin1Char('_');
    }
    return QStringLiteral("cache_") + key;
}

std::optional<DictionaryEntry> CambridgeDictionaryService::_getFromCache(const QString &key) {
    auto &cache = _cache();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd() && now() - it->timestamp < kMaxAgeMicros)
        return it->data;
    cache.remove(key);
    return std::nullopt;
}

void CambridgeDictionaryService::_setCache(const QString &key, DictionaryEntry entry) {
    auto &cache = _cache();
    cache.insert(key, CacheItem{std::move(entry), now()});
    if (cache.size() <= kPruneAbove)
        return;
    const qint64 at = now();
    cache.removeIf([at](const auto &it) { return at - it.value().timestamp > kMaxAgeMicros; });
}

QCoro::Task<std::optional<DictionaryEntry>> CambridgeDictionaryService::fetchDictionaryEntry(QString word) {
    const QString site = Endpoints::url(Endpoint::WebDictionary);
    const QString path = QStringLiteral("/dictionary/english/");
    const QString key = _getCacheKey(site + path + word);
    if (auto cached = _getFromCache(key))
        co_return cached;

    const QUrl url(site + path + pathSegment(word));
    HttpHeaders headers;
    headers.append(qMakePair(QByteArray("User-Agent"), kUserAgent));
    const HttpResponse res = co_await Http::get(url, headers, std::chrono::seconds(30), kMaxPageBytes);
    if (res.status != 200) {
        logError(QStringLiteral("Word not found"));
        co_return std::nullopt;
    }
    if (res.tooLarge) {
        logError(QStringLiteral("Dictionary page too large: %1").arg(url.toString()));
        co_return std::nullopt;
    }
    HtmlDocument doc(res.text());
    doc.setWorkLimit(kMaxReadVisits);
    const QString tooComplex = QStringLiteral("Dictionary page too complex to read: %1").arg(url.toString());
    if (doc.tooComplex()) {
        logError(tooComplex);
        co_return std::nullopt;
    }
    TextBudget texts(kMaxPageBytes);
    DictionaryEntry entry;
    try {
        const QString headword = texts.of(doc.querySelector(".hw.dhw"));
        if (headword.isEmpty()) {
            logError(QStringLiteral("Word not found"));
            co_return std::nullopt;
        }
        entry = readEntry(doc, headword, site, texts);
    } catch (const HtmlWorkLimitError &) {
        logError(tooComplex);
        co_return std::nullopt;
    }
    _setCache(key, entry);
    co_return entry;
}
