#pragma once

#include "core/dictionary/dictionary_entry.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <optional>

// Reads a word's entry page from the web dictionary site. Entries read stay
// in memory for thirty minutes, so a second look-up makes no request.
class CambridgeDictionaryService {
public:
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

    // Microseconds since the epoch, from the app clock.
    static qint64 now();
};
