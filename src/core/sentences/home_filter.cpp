#include "core/sentences/home_filter.h"

#include <QSet>
#include <algorithm>

namespace HomeFilter {

std::vector<int> apply(const std::vector<SentenceModel> &all, const QString &tab, const QString &search) {
    const QString q = search.toLower();
    std::vector<int> out;
    for (int i = 0; i < int(all.size()); ++i) {
        const SentenceModel &s = all[i];
        if (tab == favoriteTab) {
            if (!s.isFavorite)
                continue;
        } else if (tab != allTab && !s.categories().contains(tab)) {
            continue;
        }
        if (!q.isEmpty()) {
            const bool hit = s.english.toLower().contains(q) || (s.question && s.question->toLower().contains(q))
                             || s.description.toLower().contains(q) || s.tag.toLower().contains(q)
                             || s.example.toLower().contains(q);
            if (!hit)
                continue;
        }
        out.push_back(i);
    }
    return out;
}

QList<Piece> highlight(const QString &text, const QString &query) {
    if (query.isEmpty())
        return {{text, false}};
    QList<Piece> out;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        const qsizetype at = text.indexOf(query, pos, Qt::CaseInsensitive);
        if (at < 0)
            break;
        if (at > pos)
            out.append({text.mid(pos, at - pos), false});
        out.append({text.mid(at, query.size()), true});
        pos = at + query.size();
    }
    if (pos < text.size())
        out.append({text.mid(pos), false});
    return out;
}

} // namespace HomeFilter
