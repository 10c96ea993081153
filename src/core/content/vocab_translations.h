#pragma once

#include <QString>
#include <cstdint>

// The built-in short meaning of a word (by its originalId) in one of the
// languages "ar", "de", "tr", "es", "fr"; "" when the table has none.
QString vocabTranslation(std::int64_t originalId, const QString &code);
