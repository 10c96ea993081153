#pragma once

#include "core/content/entry.h"

#include <memory>

namespace jsonReader {
class ArrayReader;
}

// The built-in vocabulary words, built on first use and kept for the run.
const QList<BuiltInEntry> &appVocab();
// The same words read afresh for a caller that needs them once (the start's
// seeding), so that the run does not keep them; whole, or one resource file
// of them (there are appVocabFileCount()) at a time, in order, a part of it
// per call (each a few milliseconds).
QList<BuiltInEntry> readAppVocab();
int appVocabFileCount();

class AppVocabFileReader {
public:
    explicit AppVocabFileReader(int index);
    ~AppVocabFileReader();
    // Appends the file's next words to into; true once the file is read.
    bool readPart(QList<BuiltInEntry> &into);

private:
    int m_index;
    bool m_opened = false;
    std::unique_ptr<jsonReader::ArrayReader> m_reader;
};
