#include "core/content/app_vocab.h"

#include "core/base/json_reader.h"
#include "core/base/log.h"
#include "core/content/vocab_files.h"

#include <QFile>
#include <QJsonDocument>
#include <iterator>

namespace {
// A file that is missing or unreadable contributes no entries: the list stays usable, and
// the data test reports the file.
void appendEntries(const VocabFile &file, QList<BuiltInEntry> &out) {
    QFile f(QLatin1String(file.entries));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const std::optional<QVariant> doc = jsonReader::toVariant(bytes.constData(), std::size_t(bytes.size()));
    if (!doc || doc->typeId() != QMetaType::QVariantList) {
        // Qt's reader says what is wrong and where.
        QJsonParseError error;
        QJsonDocument::fromJson(bytes, &error);
        logError(QStringLiteral("Built-in vocabulary file %1 is not a JSON list: %2")
                     .arg(QLatin1String(file.entries),
                          error.error == QJsonParseError::NoError ? QStringLiteral("not a list") : error.errorString()));
        return;
    }
    for (const QVariant &v : doc->toList())
        if (v.typeId() == QMetaType::QVariantMap)
            out.append(v.toMap());
}
} // namespace

int appVocabFileCount() { return int(std::size(kVocabFiles)); }

void readAppVocabFile(int index, QList<BuiltInEntry> &into) {
    initVocabResources();
    if (index >= 0 && index < appVocabFileCount())
        appendEntries(kVocabFiles[index], into);
}

QList<BuiltInEntry> readAppVocab() {
    initVocabResources();
    QList<BuiltInEntry> list;
    list.reserve(kVocabFiles[std::size(kVocabFiles) - 1].lastId);
    for (const VocabFile &file : kVocabFiles)
        appendEntries(file, list);
    return list;
}

const QList<BuiltInEntry> &appVocab() {
    static const QList<BuiltInEntry> list = readAppVocab();
    return list;
}
