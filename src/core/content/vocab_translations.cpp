/*
 * Builds, on the first lookup, one table from word id to language code to gloss by merging every
 * translation resource file in kVocabFiles order, then answers each lookup from that table. A file
 * that cannot be opened is skipped without a log entry, while one that is not a JSON object is
 * logged and skipped.
 */
#include "core/content/vocab_translations.h"

#include "core/base/log.h"
#include "core/content/vocab_files.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Glosses = QHash<QString, QString>;
using Table = QHash<std::int64_t, Glosses>;

void addGlosses(const VocabFile &file, Table &table) {
    QFile f(QLatin1String(file.translations));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        logError(QStringLiteral("Vocabulary translation file %1 is not a JSON object: %2")
                     .arg(QLatin1String(file.translations), error.errorString()));
        return;
    }
    const QJsonObject words = doc.object();
    for (auto word = words.begin(); word != words.end(); ++word) {
        bool ok = false;
        // Keys must be decimal id text, such as "42"; a key that does not parse, or whose value is
        // not an object, is skipped.
        const std::int64_t id = word.key().toLongLong(&ok);
        if (!ok || !word->isObject())
            continue;
        Glosses glosses;
        const QJsonObject codes = word->toObject();
        for (auto code = codes.begin(); code != codes.end(); ++code)
            if (code->isString())
                glosses.insert(code.key(), code->toString());
        // insert replaces, so an id repeated in a later file keeps only that file's glosses.
        table.insert(id, glosses);
    }
}

// Word id -> language code -> gloss, read once from the built-in files.
const Table &table() {
    // The function-local static is built once and held for the rest of the run.
    static const Table t = [] {
        initVocabResources();
        Table out;
        for (const VocabFile &file : kVocabFiles)
            addGlosses(file, out);
        return out;
    }();
    return t;
}
} // namespace

QString vocabTranslation(std::int64_t originalId, const QString &code) {
    const auto &t = table();
    auto word = t.constFind(originalId);
    if (word == t.constEnd())
        return QString();
    // A code the word has no gloss for yields an empty QString, the same result as an unknown id.
    return word->value(code);
}
