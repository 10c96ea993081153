#include "core/content/app_idioms.h"

const QList<BuiltInEntry> &appIdioms() {
    static const QList<BuiltInEntry> list;
    return list;
}
