#pragma once

#include <QList>
#include <QString>
#include <optional>

// Picking and highlighting single words of a sentence shown in the playback
// sheet. A word is at least two characters of A-Z, a-z, 0-9, _ and '.
namespace TappableWords {

// A stretch of the text: a run of word characters, optionally with one inner
// apostrophe and a second run (don't), or a run of any other characters.
struct Piece {
    qsizetype start = 0;
    QString text;
    // The piece without the characters that cannot be part of a word.
    QString key;
    bool operator==(const Piece &) const = default;
};

// The text cut into consecutive pieces that cover it in order.
QList<Piece> pieces(const QString &text);

// The word around a character position, found by the Unicode word rules
// (an apostrophe between letters stays inside) and then reduced to the word
// characters and apostrophes. None when fewer than two characters remain.
std::optional<QString> wordAt(const QString &text, qsizetype position);

// A word of the text that a keyboard user can step to: its place and the
// word it picks.
struct Target {
    qsizetype start = 0;
    qsizetype end = 0;
    QString word;
    bool operator==(const Target &) const = default;
};
// Every stretch between Unicode word boundaries that picks a word, in order.
QList<Target> targets(const QString &text);

// Whether a piece is drawn highlighted: highlighting is on and its key is the
// word of the open menu or the word under the pointer (case-sensitive).
bool isHighlighted(const Piece &piece, bool highlightOn, const std::optional<QString> &menuWord,
                   const std::optional<QString> &hoverWord);

} // namespace TappableWords
