#pragma once

#include "core/dictionary/dictionary_entry.h"

#include <QList>
#include <QString>

// One chip of the dictionary sheet: the clip it plays and its label.
struct PronunciationChip {
    QString url;
    QString label;

    bool operator==(const PronunciationChip &) const = default;
};

// Only web clips go to the player: an absolute http(s) URL with a host.
bool isPlayablePronunciationUrl(const QString &url);

// The region label, one blank and the transcription. The blank stays when
// the label is empty, so such a label begins with it.
QString pronunciationLabel(const DictionaryPronunciation &pronunciation);

// One chip per playable URL, in order. Empty and repeated URLs give none; of
// several pronunciations with one URL the first supplies the label.
QList<PronunciationChip> pronunciationChips(const QList<DictionaryPronunciation> &pronunciations);
