#include "core/content/app_vocab.h"

#include "core/base/log.h"
#include "core/content/vocab_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iterator>

namespace {
// A file that is missing or unreadable contributes no entries: the list stays usable, and
// the data test reports the file.
void appendEntries(const VocabFile &file, QList<BuiltInEntry> &out) {
    QFile f(QLatin1String(file.entries));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        logError(QStringLiteral("Built-in vocabulary file %1 is not a JSON list: %2")
                     .arg(QLatin1String(file.entries), error.errorString()));
        return;
    }
    for (const QJsonValue &v : doc.array())
        if (v.isObject())
            out.append(v.toObject().toVariantMap());
}

QList<BuiltInEntry> load() {
    initVocabResources();
    QList<BuiltInEntry> list;
    list.reserve(kVocabFiles[std::size(kVocabFiles) - 1].lastId);
    for (const VocabFile &file : kVocabFiles)
        appendEntries(file, list);
    return list;
}
} // namespace

const QList<BuiltInEntry> &appVocab() {
    static const QList<BuiltInEntry> list = load();
    return list;
}
