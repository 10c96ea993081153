/*
 * Holds the learner's highlight ranges per paragraph and cuts paragraph text into runs for
 * display. applyMark() replaces whatever a new range covers while keeping the parts of older marks
 * outside it. spans() splits a paragraph at every mark and quote boundary and gives each run its
 * look. PassageMarks keys the mark lists by passage and paragraph and stores only non-empty lists.
 */
#include "core/mocktest/reading/passage_marks.h"

#include <algorithm>

QString highlighterLabel(Highlighter h) {
    switch (h) {
    case Highlighter::none:
        return QStringLiteral("Clear");
    case Highlighter::yellow:
        return QStringLiteral("Yellow");
    case Highlighter::green:
        return QStringLiteral("Green");
    case Highlighter::blue:
        return QStringLiteral("Blue");
    case Highlighter::red:
        return QStringLiteral("Red");
    }
    // Reached only for a value outside the enum's listed members.
    return {};
}

QRgb highlighterColor(Highlighter h) {
    switch (h) {
    case Highlighter::none:
        return 0x00000000;
    case Highlighter::yellow:
        return 0xFFFFD54F;
    case Highlighter::green:
        return 0xFF66BB6A;
    case Highlighter::blue:
        return 0xFF42A5F5;
    case Highlighter::red:
        return 0xFFEF5350;
    }
    return 0;
}

MarkList applyMark(const MarkList &marks, int start, int end, Highlighter h) {
    if (start >= end)
        return marks;
    MarkList out;
    // One split mark adds at most one extra entry, and the new mark adds another.
    out.reserve(marks.size() + 2);
    for (const Mark &m : marks) {
        // The comparisons are strict, so a mark ending exactly at start is kept whole. With marks
        // [{0,10,yellow}], applying green to [4,6) gives {0,4,yellow}, {4,6,green} and
        // {6,10,yellow}.
        if (start < m.end && m.start < end) {
            if (m.start < start)
                out.push_back({m.start, start, m.highlighter});
            if (end < m.end)
                out.push_back({end, m.end, m.highlighter});
        } else {
            out.push_back(m);
        }
    }
    if (h != Highlighter::none)
        out.push_back({start, end, h});
    // The split parts were pushed out of order and the new mark was appended last, so a sort by
    // start restores the list's order.
    std::stable_sort(out.begin(), out.end(), [](const Mark &a, const Mark &b) { return a.start < b.start; });
    return out;
}

std::vector<TextRun> spans(int length, const MarkList &marks, int quoteStart, int quoteLength) {
    const int L = std::max(0, length);
    const bool quoted = quoteStart >= 0;
    const int quoteEnd = quoteStart + quoteLength;
    // 0 and L are always cuts, so the runs cover the whole text.
    std::vector<int> cuts{0, L};
    for (const Mark &m : marks) {
        cuts.push_back(std::clamp(m.start, 0, L));
        cuts.push_back(std::clamp(m.end, 0, L));
    }
    if (quoted) {
        cuts.push_back(quoteStart);
        cuts.push_back(quoteEnd);
    }
    std::sort(cuts.begin(), cuts.end());
    // Duplicate cuts would make zero-length runs; the loop below also skips any that remain.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<TextRun> runs;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int a = cuts[i], b = cuts[i + 1];
        if (a >= b)
            continue;
        TextRun run{a, b, TextRun::Kind::plain, Highlighter::none};
        // Every mark end is a cut, so each run lies wholly inside or outside each mark and the
        // quote, and containment is enough to pick its look. With length 10, a yellow mark [2,5)
        // and a quote at 4 of length 3, the runs are plain 0–2, mark 2–4, quote 4–5, quote 5–7 and
        // plain 7–10.
        if (quoted && a >= quoteStart && b <= quoteEnd) {
            run.kind = TextRun::Kind::quote;
        } else {
            const auto m = std::find_if(marks.begin(), marks.end(),
                                        [&](const Mark &m) { return m.start <= a && m.end >= b; });
            if (m != marks.end()) {
                run.kind = TextRun::Kind::mark;
                run.highlighter = m->highlighter;
            }
        }
        runs.push_back(run);
    }
    return runs;
}

int quoteStart(const QString &text, const QString &quote) {
    if (quote.isEmpty())
        return -1;
    // indexOf() gives -1 when the quote does not occur.
    return int(text.indexOf(quote));
}

QString PassageMarks::key(int passage, int paragraph) {
    return QString::number(passage) + QLatin1Char(':') + QString::number(paragraph);
}

const MarkList &PassageMarks::of(int passage, int paragraph) const {
    // An absent key returns this static empty list, so the returned reference stays valid without
    // inserting an entry.
    static const MarkList none;
    const auto it = m_marks.find(key(passage, paragraph));
    return it == m_marks.end() ? none : it->second;
}

void PassageMarks::apply(int passage, int paragraph, int start, int end, Highlighter h) {
    if (start >= end)
        return;
    const QString k = key(passage, paragraph);
    MarkList next = applyMark(of(passage, paragraph), start, end, h);
    // A paragraph left with no marks loses its entry, so isEmpty() is true exactly when no
    // highlight remains.
    if (next.empty())
        m_marks.erase(k);
    else
        m_marks[k] = std::move(next);
}
