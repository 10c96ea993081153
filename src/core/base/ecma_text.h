#pragma once

#include <QString>
#include <QStringList>

// Text matching with the character classes of ECMAScript regular expressions.
// QRegularExpression (PCRE2) differs from them: its \s misses U+FEFF and takes
// U+0085, and with Unicode properties on its \w and \b take non-ASCII letters.
// Practice and dictionary code that must treat text like those patterns uses
// these helpers instead. Positions are UTF-16 code units, as in QString; lone
// surrogates are ordinary non-word, non-space units.
namespace ecma {

// The \s class: white space and line terminators (tab, line feed, vertical
// tab, form feed, carriage return, the Unicode space separators, U+FEFF,
// U+2028 and U+2029).
bool isSpace(QChar c);

// The \w class: A-Z, a-z, 0-9 and the underscore, nothing else.
bool isWordChar(QChar c);

// \b at pos (0..size): exactly one of the units before and at pos is a word
// character; the text's ends count as non-word.
bool isBoundary(const QString &text, qsizetype pos);

// Index of the first match of \b<word>\b (word taken literally, case-sensitive)
// at or after from; -1 when there is none.
qsizetype indexOfWholeWord(const QString &text, const QString &word, qsizetype from = 0);

// text.split(/\s+/) with the empty pieces dropped.
QStringList splitOnSpace(const QString &text);

// String.prototype.trim: removes \s units from both ends.
QString trimmed(const QString &text);

// text.replace(/\s+/g, with).
QString replaceSpaceRuns(const QString &text, const QString &with);

}  // namespace ecma
