#pragma once

#include "models/dictionary_entry.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// Reads a word's entry page from the web dictionary site. Entries read stay
// in memory for thirty minutes, so a second look-up makes no request.
class CambridgeDictionaryService {
public:
    static inline const QString kOrigin = QStringLiteral("https://dictionary.cambridge.org");
    static inline const QByteArray kUserAgent =
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/120.0.0.0 Safari/537.36";
    static constexpr qint64 kMaxAgeMicros = 1'800'000'000; // thirty minutes
    static constexpr int kPruneAbove = 1000;
    // Real entry pages are well under a megabyte; anything far bigger is not a page we can use.
    static constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
    // Node visits allowed for reading one page: a real page needs well under a
    // million; nested matches on a hostile one could need billions.
    static constexpr qint64 kMaxReadVisits = 20'000'000;

    struct CacheItem {
        DictionaryEntry data;
        qint64 timestamp = 0; // microseconds since the epoch, when stored
    };

    // The entry, or nothing when the site has none (final status other than
    // 200, or no headword). A failed request or undecodable body throws.
    static QCoro::Task<std::optional<DictionaryEntry>> fetchDictionaryEntry(QString word);

    static QString _getCacheKey(const QString &url);
    static std::optional<DictionaryEntry> _getFromCache(const QString &key);
    static void _setCache(const QString &key, DictionaryEntry entry);
    static QHash<QString, CacheItem> &_cache();

    // The site origin in use; tests point it at a loopback server (empty restores the site).
    static QString origin();
    static void setOrigin(const QString &origin);
    // Microseconds since the epoch; tests set their own clock (an empty function restores the real one).
    using Clock = std::function<qint64()>;
    static qint64 now();
    static void setClock(Clock clock);
};
