/*
 * Folds UTF-16 units one at a time and matches a folded query against unfolded text, so units it
 * skips still fall inside the returned span.
 */
#include "core/base/search_text.h"

namespace SearchText {

char16_t foldUnit(char16_t c) {
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    switch (c) {
    case 0x200C: return 0;      // zero-width non-joiner
    case 0x064A: return 0x06CC; // Arabic yeh: Farsi yeh
    case 0x0643: return 0x06A9; // Arabic kaf: keheh
    default: return QChar::toLower(c);
    }
}

QString fold(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (const char16_t f = foldUnit(c.unicode()))
            out.append(QChar(f));
    return out;
}

Span find(QStringView text, QStringView q, qsizetype from) {
    const qsizetype n = text.size(), m = q.size();
    if (m == 0)
        return {};
    const char16_t first = q[0].unicode();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < n; ++i) {
        if (foldUnit(text[i].unicode()) != first)
            continue;
        qsizetype j = i + 1, k = 1;
        while (k < m && j < n) {
            const char16_t f = foldUnit(text[j].unicode());
            ++j;
            if (f == 0)
                continue;
            if (f != q[k].unicode())
                break;
            ++k;
        }
        // Example: for text A, b, ZWNJ, c and query abc, i=0 matches, the ZWNJ folds to 0 and is
        // stepped over, so the span is {0, 4}.
        if (k == m)
            return {i, j};
    }
    return {};
}

} // namespace SearchText
