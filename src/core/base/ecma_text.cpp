/*
 * Implements the ECMAScript \s, \w and \b character classes over QString's UTF-16 units and builds
 * whole-word search, splitting, trimming and run replacement on top of them. isSpace and
 * isWordChar are the two predicates. isBoundary derives \b from isWordChar, and indexOfWholeWord
 * tests both ends of each candidate with it. The split, trim and replace helpers all rely on
 * isSpace. No state is shared, so any call can be made on its own.
 */
#include "core/base/ecma_text.h"

namespace ecma {

bool isSpace(QChar c) {
    const char16_t u = c.unicode();
    switch (u) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0020: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000: case 0xFEFF:
        return true;
    default:
        // The range covers the remaining space separators: U+2003 is a space, U+200B is not.
        return u >= 0x2000 && u <= 0x200A;
    }
}

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

bool isBoundary(const QString &text, qsizetype pos) {
    // A position outside 0..size has no boundary, so the text is never read out of range.
    if (pos < 0 || pos > text.size())
        return false;
    const bool before = pos > 0 && isWordChar(text.at(pos - 1));
    const bool after = pos < text.size() && isWordChar(text.at(pos));
    // In "a b", pos 1 has a word unit before and a space after, so it is a boundary. Pos 0 of "ab"
    // has the start before it and a word unit after it, so it is one too.
    return before != after;
}

qsizetype indexOfWholeWord(const QString &text, const QString &word, qsizetype from) {
    if (from < 0)
        from = 0;
    const qsizetype last = text.size() - word.size();
    for (qsizetype p = from; p <= last; ++p) {
        if (!word.isEmpty()) {
            // indexOf jumps straight to the next occurrence. For "catalog cat" and "cat", p=0
            // fails at its end ('a' follows), and the search from 1 lands on 8. An empty word
            // skips this, so every position is tried.
            p = text.indexOf(word, p, Qt::CaseSensitive);
            if (p < 0)
                return -1;
        }
        if (isBoundary(text, p) && isBoundary(text, p + word.size()))
            return p;
    }
    return -1;
}

QStringList splitOnSpace(const QString &text) {
    QStringList pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // i == size acts as a closing space, so a piece running to the end is still appended.
        const bool space = i == text.size() || isSpace(text.at(i));
        if (space && start >= 0) {
            pieces.append(text.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return pieces;
}

QString trimmed(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString replaceSpaceRuns(const QString &text, const QString &with) {
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (QChar c : text) {
        if (isSpace(c)) {
            // Only the first unit of a run emits with: "a \t b" with "_" gives "a_b".
            if (!inRun)
                out += with;
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

}  // namespace ecma
