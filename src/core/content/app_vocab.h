#pragma once

#include "core/content/entry.h"

// The built-in vocabulary words, built on first use and kept for the run.
const QList<BuiltInEntry> &appVocab();
// The same words read afresh for a caller that needs them once (the start's
// seeding), so that the run does not keep them.
QList<BuiltInEntry> readAppVocab();
