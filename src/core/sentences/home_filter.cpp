#include "core/sentences/home_filter.h"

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

char16_t lower(char16_t c) {
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toLower(c);
}

// Whether the lower-cased text contains q (lower case already), lower-casing
// as it compares instead of copying the text first.
bool containsLowered(QStringView text, QStringView q) {
    const qsizetype n = text.size(), m = q.size();
    if (m > n)
        return false;
    const char16_t first = q[0].unicode();
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (lower(text[i].unicode()) != first)
            continue;
        qsizetype k = 1;
        while (k < m && lower(text[i + k].unicode()) == q[k].unicode())
            ++k;
        if (k == m)
            return true;
    }
    return false;
}
} // namespace

std::vector<int> apply(const std::vector<SentenceModel> &all, const QString &tab, const QString &search) {
    const QString q = search.toLower();
    std::vector<int> out;
    for (int i = 0; i < int(all.size()); ++i) {
        const SentenceModel &s = all[i];
        if (tab == favoriteTab) {
            if (!s.isFavorite)
                continue;
        } else if (tab != allTab && !hasCategory(s.category, tab)) {
            continue;
        }
        if (!q.isEmpty()) {
            const bool hit = containsLowered(s.english, q) || (s.question && containsLowered(*s.question, q))
                             || containsLowered(s.description, q) || containsLowered(s.tag, q)
                             || containsLowered(s.example, q);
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
