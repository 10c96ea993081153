#pragma once

#include "core/content/entry.h"

// The built-in sentence list, built on first use and kept for the run.
const QList<BuiltInEntry> &appSentences();
