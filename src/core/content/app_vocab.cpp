#include "core/content/app_vocab.h"

const QList<BuiltInEntry> &appVocab() {
    static const QList<BuiltInEntry> list;
    return list;
}
