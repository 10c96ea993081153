#pragma once

#include "core/content/entry.h"

// The built-in vocabulary words, built on first use and kept for the run.
const QList<BuiltInEntry> &appVocab();
// The same words read afresh for a caller that needs them once (the start's
// seeding), so that the run does not keep them; whole, or one resource file
// of them (there are appVocabFileCount()) at a time, in order.
QList<BuiltInEntry> readAppVocab();
int appVocabFileCount();
void readAppVocabFile(int index, QList<BuiltInEntry> &into);
