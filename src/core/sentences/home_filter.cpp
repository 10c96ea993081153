/*
 * Filters the home list by tab and search, and cuts text into highlighted pieces. apply checks
 * each sentence once and keeps its index if it passes the tab test and the search test. Favorite
 * needs isFavorite, All keeps every row, and any other tab must be one of the comma-separated
 * categories. A non-empty folded query must also appear in one of five text fields. highlight
 * folds the query the same way and walks the text with SearchText::find, adding plain and matched
 * pieces in turn.
 */
#include "core/sentences/home_filter.h"

#include "core/base/search_text.h"

#include <QSet>
#include <algorithm>

namespace HomeFilter {

namespace {
// Whether one of the comma-separated, trimmed names in category is tab. The
// filter runs on every keystroke over every row, so nothing here allocates.
bool hasCategory(QStringView category, QStringView tab) {
    for (QStringView name : category.tokenize(u','))
        if (name.trimmed() == tab)
            return true;
    return false;
}
} // namespace

std::vector<int> apply(const std::vector<SentenceModel> &all, const QString &tab, const QString &search) {
    const QString q = SearchText::fold(search);
    std::vector<int> out;
    for (int i = 0; i < int(all.size()); ++i) {
        const SentenceModel &s = all[i];
        if (tab == favoriteTab) {
            if (!s.isFavorite)
                continue;
        } else if (tab != allTab && !hasCategory(s.category, tab)) {
            continue;
        }
        // An empty folded query, such as a search of only spaces, skips the text test, so the tab
        // alone decides.
        if (!q.isEmpty()) {
            using SearchText::contains;
            const bool hit = contains(s.english, q) || (s.question && contains(*s.question, q)) ||
                             contains(s.description, q) || contains(s.tag, q) || contains(s.example, q);
            if (!hit)
                continue;
        }
        out.push_back(i);
    }
    return out;
}

QList<Piece> highlight(const QString &text, const QString &query) {
    const QString q = SearchText::fold(query);
    if (q.isEmpty())
        return {{text, false}};
    QList<Piece> out;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        const SearchText::Span at = SearchText::find(text, q, pos);
        if (!at.found())
            break;
        if (at.start > pos)
            out.append({text.mid(pos, at.start - pos), false});
        out.append({text.mid(at.start, at.end - at.start), true});
        // Searching goes on from the end of each match, so matches never overlap; the text after
        // the last match becomes one plain piece.
        pos = at.end;
    }
    if (pos < text.size())
        out.append({text.mid(pos), false});
    return out;
}

} // namespace HomeFilter
