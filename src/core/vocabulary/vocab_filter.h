#pragma once

#include "core/models/vocab_model.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The chips of the vocabulary tab, in the order they show.
enum class VocabFilter { all, favorite, learning, learned };

const std::array<VocabFilter, 4> &vocabFilters();
// "All", "Favorite", "Learning", "Learned".
QString vocabFilterLabel(VocabFilter filter);
bool vocabFilterKeeps(VocabFilter filter, const VocabModel &word);

// What the search looks into, each folded for searching (SearchText): the
// headword, the short meaning in every language (whatever the settings show),
// each definition and each word form. Examples, speaking items, parts of
// speech and notes are not searched.
QStringList vocabSearchFields(const VocabModel &word);
// The search text as the fields are compared with it: trimmed and folded.
QString vocabSearchQuery(const QString &search);
// Whether the query (from vocabSearchQuery) is part of one of the fields.
bool vocabFieldsMatch(const QStringList &fields, const QString &query);
bool matchesVocabQuery(const VocabModel &word, const QString &query);

// Indexes into words of the ones the chip and the search text keep, in the
// order given; the search text is used as vocabSearchQuery makes it.
std::vector<int> applyVocabFilter(const std::vector<VocabModel> &words, VocabFilter filter, const QString &search);

// The list's width, at most maxListWidth, gives two columns from twoColumnWidth on.
constexpr int maxListWidth = 1200;
constexpr int twoColumnWidth = 700;
inline bool vocabTwoColumns(int availableWidth) { return std::min(availableWidth, maxListWidth) >= twoColumnWidth; }

// Rows of one or two items for the card list. One column: one item per row.
// Two columns: items pair up in order, except that an open item gets a row
// of its own, closing the pair before it (which may then hold one item).
template <typename T, typename IsExpanded>
std::vector<std::vector<T>> planCardRows(const std::vector<T> &items, IsExpanded isExpanded, bool twoColumns) {
    std::vector<std::vector<T>> rows;
    std::vector<T> pending;
    for (const T &item : items) {
        if (!twoColumns) {
            rows.push_back({item});
            continue;
        }
        if (isExpanded(item)) {
            if (!pending.empty())
                rows.push_back(std::exchange(pending, {}));
            rows.push_back({item});
            continue;
        }
        pending.push_back(item);
        if (pending.size() == 2)
            rows.push_back(std::exchange(pending, {}));
    }
    if (!pending.empty())
        rows.push_back(std::move(pending));
    return rows;
}
