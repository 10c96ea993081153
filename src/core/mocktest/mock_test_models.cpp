/*
 * Gives the mock-test models their behaviour: printable enum names, question numbers gathered from
 * any content block, flat lists of block pointers, gap parsing, word counting and the timing of
 * speaking moments. Numbers flow up from each block through QuestionGroup to a part or passage,
 * which sorts them. Block and moment lists hold pointers into the test data, so they are valid
 * only while that data lives.
 */
#include "core/mocktest/mock_test_models.h"

#include <algorithm>

namespace {

// The enum's underlying value indexes the name list, so names must follow declaration order:
// LineDash::dotted is 2, the third name, and prints "LineDash.dotted".
template <class E>
QString printed(const char *enumName, E value, std::initializer_list<const char *> names) {
    const auto index = std::size_t(value);
    return QStringLiteral("%1.%2").arg(QLatin1String(enumName), QLatin1String(names.begin()[index]));
}

QList<int> numbersOf(const std::vector<MatchItem> &items) {
    QList<int> out;
    out.reserve(qsizetype(items.size()));
    for (const auto &item : items)
        out.append(item.number);
    return out;
}

// Groups' numbers are joined and then sorted, so a part's list is ascending even when its blocks
// are not; a repeated number stays twice.
QList<int> sortedNumbersOf(const std::vector<QuestionGroup> &groups) {
    QList<int> out;
    for (const auto &group : groups)
        out.append(group.questionNumbers());
    std::sort(out.begin(), out.end());
    return out;
}

// Stores the addresses of the blocks inside the groups, not copies, so the vector must not outlive
// the test.
void appendBlocks(std::vector<const ContentBlock *> &out, const std::vector<QuestionGroup> &groups) {
    for (const auto &group : groups)
        for (const auto &block : group.blocks)
            out.push_back(&block);
}

// JavaScript's \s: Unicode spaces and line ends, and the byte-order mark.
bool isWordSeparator(QChar c) {
    return c.isSpace() || c == QChar(0xFEFF);
}

bool isAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

QString qualifiedName(MockSkill v) {
    return printed("MockSkill", v, {"listening", "reading", "writing", "speaking"});
}
QString qualifiedName(TextStyleKind v) {
    return printed("TextStyleKind", v, {"body", "heading", "bullet", "caption"});
}
QString qualifiedName(LineMarker v) {
    return printed("LineMarker", v, {"circle", "triangle", "square", "diamond"});
}
QString qualifiedName(LineDash v) {
    return printed("LineDash", v, {"solid", "dashed", "dotted", "dashDot"});
}
QString qualifiedName(SpeakingMomentKind v) {
    return printed("SpeakingMomentKind", v, {"question", "prepare", "longTurn"});
}

QList<int> VerdictBlock::questionNumbers() const { return numbersOf(statements); }
QList<int> BoxMatchBlock::questionNumbers() const { return numbersOf(items); }
QList<int> GridBlock::questionNumbers() const { return numbersOf(items); }

// Numbers {21, 22} give "21-22"; a single number gives just that number.
QString MultiSelectBlock::groupKey() const {
    QStringList parts;
    for (int n : numbers)
        parts.append(QString::number(n));
    return parts.join(QLatin1Char('-'));
}

QList<int> TableBlock::questionNumbers() const {
    QList<int> out;
    for (const auto &row : rows)
        for (const auto &cell : row)
            out.append(gapNumbersIn(cell));
    return out;
}

QList<int> TextBlock::questionNumbers() const { return gapNumbersIn(text); }

// std::visit calls the held alternative's member, so every block kind must declare questionNumbers
// for this to compile.
QList<int> questionNumbers(const ContentBlock &block) {
    return std::visit([](const auto &b) { return b.questionNumbers(); }, block);
}

QList<int> QuestionGroup::questionNumbers() const {
    QList<int> out;
    for (const auto &block : blocks)
        out.append(::questionNumbers(block));
    return out;
}

QList<int> ListeningPart::questionNumbers() const { return sortedNumbersOf(groups); }

std::vector<const ContentBlock *> ListeningTest::blocks() const {
    std::vector<const ContentBlock *> out;
    for (const auto &part : parts)
        appendBlocks(out, part.groups);
    return out;
}

QList<int> ReadingPassage::questionNumbers() const { return sortedNumbersOf(groups); }

QString ReadingPassage::rubric() const {
    const auto numbers = questionNumbers();
    return QStringLiteral("You should spend about 20 minutes on Questions %1-%2.")
        .arg(numbers.first())
        .arg(numbers.last());
}

std::vector<const ContentBlock *> ReadingTest::blocks() const {
    std::vector<const ContentBlock *> out;
    for (const auto &passage : passages)
        appendBlocks(out, passage.groups);
    return out;
}

// Rebuilds each passage's numbers on every call and returns a pointer into passages for the first
// match.
const ReadingPassage *ReadingTest::passageFor(int number) const {
    for (const auto &passage : passages)
        if (passage.questionNumbers().contains(number))
            return &passage;
    return nullptr;
}

double PieChartSpec::total() const {
    double sum = 0.0;
    for (const auto &slice : slices)
        sum += slice.value;
    return sum;
}

QString chartTitle(const ChartSpec &chart) {
    return std::visit([](const auto &c) { return c.title; }, chart);
}

int WritingTest::minimumWords() const {
    int sum = 0;
    for (const auto &task : tasks)
        sum += task.minWords;
    return sum;
}

// A cue-card part gives two moments with fixed 60 s and 120 s and skips its questions; any other
// part gives one moment per question, each lasting answerTime. Every moment points back at this
// part.
std::vector<SpeakingMoment> SpeakingPart::moments() const {
    std::vector<SpeakingMoment> out;
    if (cueCard) {
        out.push_back({this, SpeakingMomentKind::prepare, 0, Seconds(60)});
        out.push_back({this, SpeakingMomentKind::longTurn, 0, Seconds(120)});
        return out;
    }
    for (int i = 0; i < int(questions.size()); ++i)
        out.push_back({this, SpeakingMomentKind::question, i, answerTime});
    return out;
}

std::vector<SpeakingMoment> SpeakingTest::moments() const {
    std::vector<SpeakingMoment> out;
    for (const auto &part : parts) {
        const auto own = part.moments();
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

Seconds SpeakingTest::totalTime() const {
    Seconds sum{0};
    for (const auto &moment : moments())
        sum += moment.duration;
    return sum;
}

// Preparation ends on time; other moments get an overrun, part1Overrun in part 1 and laterOverrun
// elsewhere, including a moment with no part. A 30 s part 1 question thus stops at 30 s plus
// part1Overrun.
std::chrono::seconds SpeakingTimings::hardLimitFor(const SpeakingMoment &moment) const {
    if (moment.kind == SpeakingMomentKind::prepare)
        return moment.duration;
    return moment.duration + (moment.part && moment.part->number == 1 ? part1Overrun : laterOverrun);
}

// Compiled once on first use and shared by both gap functions; capture 1 holds the digits between
// the braces.
const QRegularExpression &gapPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\{(\\d+)\\}"));
    return pattern;
}

// Emits the text before each gap, then the gap: "at the {8} at 8.45 am" gives "at the ", gap 8, "
// at 8.45 am". No empty text piece is added, so adjacent gaps sit side by side.
QList<TextSegment> parseGapped(const QString &text) {
    QList<TextSegment> out;
    qsizetype position = 0;
    auto it = gapPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (position < match.capturedStart())
            out.append({text.mid(position, match.capturedStart() - position), std::nullopt});
        out.append({std::nullopt, match.captured(1).toInt()});
        position = match.capturedEnd();
    }
    if (position < text.size())
        out.append({text.mid(position), std::nullopt});
    return out;
}

// Numbers come in order of appearance; a repeated gap is listed each time.
QList<int> gapNumbersIn(const QString &text) {
    QList<int> out;
    auto it = gapPattern().globalMatch(text);
    while (it.hasNext())
        out.append(it.next().captured(1).toInt());
    return out;
}

// start is -1 outside a word; the loop runs one step past the end so that step closes a final
// word. "  a b" gives "a" and "b".
QList<QStringView> wordPieces(QStringView text) {
    QList<QStringView> pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isWordSeparator(text[i])) {
            if (start < 0)
                start = i;
            continue;
        }
        if (start >= 0)
            pieces.append(text.sliced(start, i - start));
        start = -1;
    }
    return pieces;
}

// A piece made only of punctuation or non-ASCII letters, such as a lone dash, is not counted,
// while "café" counts through its ASCII letters.
int countWords(const QString &text) {
    int count = 0;
    for (QStringView piece : wordPieces(text))
        if (std::any_of(piece.begin(), piece.end(), isAsciiAlnum))
            ++count;
    return count;
}
