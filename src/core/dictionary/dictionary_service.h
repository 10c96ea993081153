#pragma once

#include "core/dictionary/dictionary_entry.h"
#include "core/settings/dictionary_source.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// The one entry point of a word look-up: asks the source chosen in the
// settings and, when it has no entry, the other source once.
class DictionaryService {
public:
    // The entry, or nothing when neither source has one. A failed request of
    // the web dictionary reaches the caller (the free client never fails).
    static QCoro::Task<std::optional<DictionaryEntry>> lookup(QString word);

    // The settings' choice while the settings service is registered, else cambridge.
    static DictionarySource source();

    static QCoro::Task<std::optional<DictionaryEntry>> _fetch(DictionarySource source, QString word);
};
