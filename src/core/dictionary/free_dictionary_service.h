#pragma once

#include "core/dictionary/dictionary_entry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Asks the free dictionary service's JSON API for a word. Never fails: every
// problem is logged and ends in no entry.
class FreeDictionaryService {
public:
    // Written as the source of every definition.
    static inline const QString kSource = QStringLiteral("dictionaryapi.dev");
    // Answers for one word are a few kilobytes; a huge one is refused unread.
    static constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;

    static QCoro::Task<std::optional<DictionaryEntry>> fetchDictionaryEntry(QString word);
    static std::optional<DictionaryEntry> parse(const QJsonValue &value);
    static QList<QJsonObject> _mapsIn(const QJsonValue &value);
};
