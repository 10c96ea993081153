#pragma once

// The learner's highlights in a reading passage, without widgets. Offsets
// are UTF-16 positions in a paragraph's text (QString indexes), so they match
// what the text widgets select.

#include <QRgb>
#include <QString>
#include <array>
#include <map>
#include <vector>

enum class Highlighter { none, yellow, green, blue, red };

inline constexpr std::array<Highlighter, 5> allHighlighters{Highlighter::none, Highlighter::yellow, Highlighter::green,
                                                            Highlighter::blue, Highlighter::red};
// "Clear", "Yellow", ...
QString highlighterLabel(Highlighter h);
// Transparent for none.
QRgb highlighterColor(Highlighter h);

// One coloured range of a paragraph, start < end. The marks of a paragraph
// never overlap and are sorted by start.
struct Mark {
    int start = 0;
    int end = 0;
    Highlighter highlighter = Highlighter::none;

    bool operator==(const Mark &) const = default;
};
using MarkList = std::vector<Mark>;

// Colours [start, end) with h: whatever lay under the range is replaced, the
// parts of a mark outside it are kept, marks that only touch it are left
// whole, and none clears the range. An empty range changes nothing.
MarkList applyMark(const MarkList &marks, int start, int end, Highlighter h);

// A run of a paragraph's text with one look: plain, under a mark, or inside
// the quote being located (which wins over any mark beneath it).
struct TextRun {
    enum class Kind { plain, mark, quote };
    int start = 0;
    int end = 0;
    Kind kind = Kind::plain;
    Highlighter highlighter = Highlighter::none; // for a mark

    bool operator==(const TextRun &) const = default;
};

// The runs of a text of `length` cut at every mark's ends (clamped to the
// text) and at the quote's, in order. quoteStart is -1 when there is no quote.
std::vector<TextRun> spans(int length, const MarkList &marks, int quoteStart, int quoteLength);

// Where the quote starts in a paragraph: its first exact occurrence, -1 when
// it does not occur or is empty.
int quoteStart(const QString &text, const QString &quote);

// The highlights of a sitting, by passage number and paragraph index, so one
// store serves every passage and outlives the views that show them.
class PassageMarks {
public:
    // "2:0" for the first paragraph of passage 2.
    static QString key(int passage, int paragraph);

    const MarkList &of(int passage, int paragraph) const;
    void apply(int passage, int paragraph, int start, int end, Highlighter h);
    bool isEmpty() const { return m_marks.empty(); }

private:
    std::map<QString, MarkList> m_marks;
};
