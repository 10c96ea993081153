#pragma once

// The built-in vocabulary is kept in one resource file per range of ids, so that each
// range can be written and checked on its own; the translation glosses follow the same split.
struct VocabFile {
    int firstId;
    int lastId;
    const char *entries;      // JSON array of entries, ids ascending within the range
    const char *translations; // JSON object: id -> {"ar", "de", "tr", "es", "fr"}
};

inline constexpr VocabFile kVocabFiles[] = {
    {1, 100, ":/vocab/entries_001_100.json", ":/vocab/translations_001_100.json"},
    {101, 200, ":/vocab/entries_101_200.json", ":/vocab/translations_101_200.json"},
    {201, 303, ":/vocab/entries_201_303.json", ":/vocab/translations_201_303.json"},
};

// Registers the resource files; safe to call more than once.
void initVocabResources();
