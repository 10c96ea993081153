#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One spoken form with its audio clip.
struct DictionaryPronunciation {
    QString pos;  // part of speech it stands under; empty from the free dictionary
    QString lang; // region label such as "UK"
    QString url;  // absolute audio URL
    QString pron; // phonetic transcription

    bool operator==(const DictionaryPronunciation &) const = default;
};

struct DictionaryExample {
    QString id; // 0-based position within its definition, in decimal
    QString text;
    QString translation;

    bool operator==(const DictionaryExample &) const = default;
};

struct DictionaryDefinition {
    int id = 0; // 0-based position in the entry's definition list
    QString pos;
    QString source;
    QString text;
    QString translation;
    QList<DictionaryExample> example;

    bool operator==(const DictionaryDefinition &) const = default;
};

// A dictionary entry as both dictionary sources produce it. Texts a source
// lacks are empty, never absent. Copies share their lists until one is changed.
struct DictionaryEntry {
    QString word;
    QStringList pos; // distinct, in order of first appearance
    QList<DictionaryPronunciation> pronunciation;
    QList<DictionaryDefinition> definition;

    bool operator==(const DictionaryEntry &) const = default;

    // The string-keyed map form: "word", "pos", "pronunciation", "definition",
    // with nested maps keyed like the fields above.
    QVariantMap toMap() const;
};
