#include "core/content/vocab_translations.h"

#include <QHash>

namespace {
using Glosses = QHash<QString, QString>;

// Word id -> language code -> gloss. Filled with the built-in word list.
const QHash<std::int64_t, Glosses> &table() {
    static const QHash<std::int64_t, Glosses> t;
    return t;
}
} // namespace

QString vocabTranslation(std::int64_t originalId, const QString &code) {
    const auto &t = table();
    auto word = t.constFind(originalId);
    if (word == t.constEnd())
        return QString();
    return word->value(code);
}
