/*
 * Cuts sentence text into word and separator pieces for drawing, and picks words for taps (wordAt)
 * and keyboard stops (targets) using Qt's Unicode word boundaries. Both paths end in keyOf, so
 * isHighlighted can match a drawn piece's key against a picked word.
 */
#include "core/sentences/tappable_words.h"

#include "core/base/ecma_text.h"

#include <QTextBoundaryFinder>

namespace TappableWords {
namespace {
bool isWordOrApostrophe(QChar c) { return ecma::isWordChar(c) || c == QLatin1Char('\''); }

QString keyOf(const QString &text) {
    QString out;
    for (QChar c : text)
        if (isWordOrApostrophe(c))
            out += c;
    return out;
}

// Trims, then drops every character but word characters and apostrophes. A one-letter word, or a
// segment of blanks or punctuation, gives nothing.
std::optional<QString> reduce(const QString &segment) {
    QString word = keyOf(ecma::trimmed(segment));
    if (word.size() < 2)
        return std::nullopt;
    return word;
}
} // namespace

QList<Piece> pieces(const QString &text) {
    QList<Piece> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        if (ecma::isWordChar(text.at(i))) {
            while (i < n && ecma::isWordChar(text.at(i)))
                ++i;
            // One apostrophe followed by more word characters stays in the piece.
            if (i + 1 < n && text.at(i) == QLatin1Char('\'') && ecma::isWordChar(text.at(i + 1))) {
                ++i;
                while (i < n && ecma::isWordChar(text.at(i)))
                    ++i;
            }
        } else {
            // A separator piece runs up to the next word character, so in " 'hi" the quote joins
            // the blank, giving the pieces " '" and "hi".
            while (i < n && !ecma::isWordChar(text.at(i)))
                ++i;
        }
        const QString piece = text.mid(start, i - start);
        out.append(Piece{start, piece, keyOf(piece)});
    }
    return out;
}

std::optional<QString> wordAt(const QString &text, qsizetype position) {
    if (position < 0 || position >= text.size())
        return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(position);
    const qsizetype start = finder.isAtBoundary() ? position : finder.toPreviousBoundary();
    finder.setPosition(position);
    const qsizetype end = finder.toNextBoundary();
    if (start < 0 || end <= start)
        return std::nullopt;
    return reduce(text.mid(start, end - start));
}

QList<Target> targets(const QString &text) {
    QList<Target> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    // toNextBoundary returns -1 after the last boundary, which ends the loop, so empty text yields
    // no targets.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (auto word = reduce(text.mid(start, end - start)))
            out.append(Target{start, end, *word});
        start = end;
    }
    return out;
}

bool isHighlighted(const Piece &piece, bool highlightOn, const std::optional<QString> &menuWord,
                   const std::optional<QString> &hoverWord) {
    // An unset menu or hover word never equals a key, and a separator piece has an empty key, so a
    // separator is never lit.
    if (!highlightOn || piece.key.isEmpty())
        return false;
    return piece.key == menuWord || piece.key == hoverWord;
}

} // namespace TappableWords
