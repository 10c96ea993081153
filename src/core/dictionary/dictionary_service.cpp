/*
 * Reads the dictionary source from the settings and runs a look-up against it. When the first
 * source has no entry, it asks the other source once.
 */
#include "core/dictionary/dictionary_service.h"

#include "core/base/service_locator.h"
#include "core/dictionary/cambridge_dictionary_service.h"
#include "core/dictionary/free_dictionary_service.h"
#include "core/settings/settings_service.h"

// Uses find, which may give nothing, so a look-up made before the settings service is registered
// still works and goes to the web dictionary.
DictionarySource DictionaryService::source() {
    if (const SettingsService *settings = Services::find<SettingsService>())
        return settings->dictionarySource.get();
    return DictionarySource::cambridge;
}

QCoro::Task<std::optional<DictionaryEntry>> DictionaryService::_fetch(DictionarySource source, QString word) {
    // A source whose index is above zero goes to the free client, and index zero goes to the web
    // dictionary.
    if (source.index() > 0)
        co_return co_await FreeDictionaryService::fetchDictionaryEntry(std::move(word));
    co_return co_await CambridgeDictionaryService::fetchDictionaryEntry(std::move(word));
}

QCoro::Task<std::optional<DictionaryEntry>> DictionaryService::lookup(QString word) {
    const DictionarySource first = source();
    // Only an empty answer moves on to the other source. An exception from the first source ends
    // the look-up without trying the second.
    if (auto entry = co_await _fetch(first, word))
        co_return entry;
    const DictionarySource other =
        first == DictionarySource::cambridge ? DictionarySource::free : DictionarySource::cambridge;
    co_return co_await _fetch(other, word);
}
