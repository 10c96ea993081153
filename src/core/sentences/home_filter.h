#pragma once

#include "core/models/sentence_model.h"

#include <QStringList>
#include <vector>

// The home list's tabs, filter and search highlighting, kept apart from the page
// so they are testable without widgets.
namespace HomeFilter {

inline const QString allTab = QStringLiteral("All");
inline const QString favoriteTab = QStringLiteral("Favorite");

// Indexes into `all` of the sentences the tab and the (trimmed) search text keep.
std::vector<int> apply(const std::vector<SentenceModel> &all, const QString &tab, const QString &search);

struct Piece {
    QString text;
    bool highlighted = false;
};

// The text cut into plain and highlighted pieces, matching the query as the
// search does (SearchText) on the text itself. An empty query gives the whole
// text plain.
QList<Piece> highlight(const QString &text, const QString &query);

} // namespace HomeFilter
