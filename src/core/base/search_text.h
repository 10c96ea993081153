#pragma once

#include <QString>
#include <QStringView>

// How the app's searches compare texts: ignoring case, ignoring the
// zero-width non-joiner (Persian words are typed with or without it), and
// taking the Arabic yeh and kaf (ي ك, on many keyboards) as the Persian ones
// (ی ک). Both the searched text and the query are folded alike; a match is
// found in the stored text itself, so a highlight covers what is shown.
namespace SearchText {

// The unit as the search compares it; 0 for a unit it skips.
char16_t foldUnit(char16_t c);
// The whole text folded.
QString fold(QStringView text);

// Where a match lies in the unfolded text: [start, end).
struct Span {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};
// The first match of a folded, non-empty query at or after from.
Span find(QStringView text, QStringView foldedQuery, qsizetype from = 0);
inline bool contains(QStringView text, QStringView foldedQuery) { return find(text, foldedQuery).found(); }

} // namespace SearchText
