#pragma once

// The data of the four mock tests. Every value here is built once and never
// changes while the app runs; nothing of it is stored. The built-in papers
// live in their skill folders (listening/, reading/, writing/, speaking/).

#include "core/mocktest/speaking_timings.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <optional>
#include <variant>
#include <vector>

using Seconds = std::chrono::seconds;

// --- Enumerations. Each value prints as "Enum.value". (Not named toString:
// QCOMPARE would pick a free toString of the enum over its own printer and
// fail to compile.)

enum class MockSkill { listening, reading, writing, speaking };
enum class TextStyleKind { body, heading, bullet, caption };
enum class LineMarker { circle, triangle, square, diamond };
enum class LineDash { solid, dashed, dotted, dashDot };
enum class SpeakingMomentKind { question, prepare, longTurn };

QString qualifiedName(MockSkill v);
QString qualifiedName(TextStyleKind v);
QString qualifiedName(LineMarker v);
QString qualifiedName(LineDash v);
QString qualifiedName(SpeakingMomentKind v);

// --- Question groups and the seven kinds of content block.

struct ChoiceOption {
    QString letter; // "A", "B", ...
    QString text;
};

struct MatchItem {
    int number = 0; // the question number
    QString text;
};

// A run of plain text or a gap; exactly one of the two is set.
struct TextSegment {
    std::optional<QString> text;
    std::optional<int> gap;

    bool isGap() const { return gap.has_value(); }
    bool operator==(const TextSegment &) const = default;
};

// Statements answered with one of a few verdict labels (TRUE / FALSE / NOT GIVEN).
struct VerdictBlock {
    QStringList options; // the labels in display order
    std::vector<MatchItem> statements;

    QList<int> questionNumbers() const;
};

// Items matched against a box of lettered options.
struct BoxMatchBlock {
    std::optional<QString> title; // a heading for the box; no view shows it
    std::vector<ChoiceOption> options;
    std::vector<MatchItem> items;
    bool allowReuse = false; // false: a letter used by one item is not offered to the others

    QList<int> questionNumbers() const;
};

// "Choose TWO letters": the chosen letters fill `numbers` together.
struct MultiSelectBlock {
    QList<int> numbers; // ascending, e.g. 21, 22
    QString question;
    std::vector<ChoiceOption> options;

    QList<int> questionNumbers() const { return numbers; }
    // The key of the block's picks in TestAnswers: the numbers joined by "-".
    QString groupKey() const;
};

// Items each answered with one letter of a shared set of columns.
struct GridBlock {
    std::optional<QString> title; // no view shows it
    std::vector<ChoiceOption> options;
    std::vector<MatchItem> items;

    QList<int> questionNumbers() const;
};

// One question with lettered options, one of which is right.
struct ChoiceBlock {
    int number = 0;
    QString question;
    std::vector<ChoiceOption> options;

    QList<int> questionNumbers() const { return {number}; }
};

// A table whose cells may hold gaps. A cell may hold several lines split by
// "\n"; a line blank after trimming is a vertical gap. The first cell of a row
// names the row.
struct TableBlock {
    QStringList header;
    std::vector<QStringList> rows;

    // Gap numbers row by row, cell by cell; the header is not searched.
    QList<int> questionNumbers() const;
};

// A line or paragraph of text with gaps ("{8}").
struct TextBlock {
    QString text;
    TextStyleKind style = TextStyleKind::body;

    QList<int> questionNumbers() const;
};

// The closed set of block kinds: every view switches over exactly these.
using ContentBlock = std::variant<VerdictBlock, BoxMatchBlock, MultiSelectBlock, GridBlock,
                                  ChoiceBlock, TableBlock, TextBlock>;

QList<int> questionNumbers(const ContentBlock &block);

struct QuestionGroup {
    QString heading; // "Questions 1-6"
    QStringList instructions;
    std::vector<ContentBlock> blocks;

    // The blocks' numbers joined in block order, not sorted.
    QList<int> questionNumbers() const;
};

// Accepted answers per question number. A multi-select block's numbers each
// hold one of its right letters, a different one per number.
using AnswerKey = std::map<int, QStringList>;

// --- Listening.

struct ListeningPart {
    int number = 0; // 1 to 4
    std::vector<QuestionGroup> groups;

    // Sorted ascending.
    QList<int> questionNumbers() const;
};

struct ListeningTest {
    QString title;
    QString subtitle;
    QString audio; // a web address or an asset path
    Seconds duration{2400};
    std::vector<ListeningPart> parts;
    AnswerKey answerKey;

    bool isAudioRemote() const { return audio.startsWith(QStringLiteral("http")); }
    // Every block of the test: parts, groups, blocks, in order.
    std::vector<const ContentBlock *> blocks() const;
};

// --- Reading.

struct ReadingParagraph {
    std::optional<QString> letter; // "A", "B", ... where questions name paragraphs
    QString text;
};

struct AnswerExplanation {
    QString quote; // the words of the passage that hold the answer, verbatim
    QString passageSays;
    QString answerMeans;
    QString whyCorrect;
};

struct ReadingPassage {
    int number = 0; // from 1
    QString title;
    std::optional<QString> intro;
    std::vector<ReadingParagraph> paragraphs;
    QStringList footnotes;
    std::vector<QuestionGroup> groups;

    // Sorted ascending.
    QList<int> questionNumbers() const;
    // "You should spend about 20 minutes on Questions 14-26."
    QString rubric() const;
};

struct ReadingTest {
    QString id; // "reading-1"
    QString title;
    QString subtitle;
    Seconds timeLimit{3600};
    std::vector<ReadingPassage> passages;
    AnswerKey answerKey;
    std::map<int, AnswerExplanation> explanations; // not every number has one

    std::vector<const ContentBlock *> blocks() const;
    bool isFullLength() const { return answerKey.size() >= 40; }
    int questionCount() const { return int(answerKey.size()); }
    // The first passage holding the question; none when no passage does.
    const ReadingPassage *passageFor(int number) const;
};

// --- Writing.

struct PieSlice {
    QString label;
    double value = 0; // percent
    int colorIndex = 0;
};

struct LineSeries {
    QString name;
    QList<double> values; // one per x label
    int colorIndex = 0;   // taken modulo the palette size
    LineMarker marker = LineMarker::circle;
    LineDash dash = LineDash::solid;
};

struct LineChartSpec {
    QString title;
    QStringList xLabels;
    QString xTitle;
    QString yTitle;
    double yMax = 0;
    double yStep = 0;
    std::vector<LineSeries> series;
};

struct PieChartSpec {
    QString title;
    std::vector<PieSlice> slices;

    double total() const;
};

using ChartSpec = std::variant<LineChartSpec, PieChartSpec>;

QString chartTitle(const ChartSpec &chart);

struct ChartFigure {
    std::vector<ChartSpec> charts;
};

struct WritingSample {
    QString title;
    QString text; // paragraphs split by "\n\n"
    QString note; // shown under "What to notice"
};

struct WritingTask {
    int number = 1;
    QString instructions; // paragraphs split by "\n\n"
    std::optional<QString> statement;
    std::optional<QString> image; // a picture of the figure; no built-in task sets one
    std::optional<ChartFigure> figure;
    int minWords = 150;
    Seconds suggestedTime{1200};
    std::vector<WritingSample> samples;
};

struct WritingTest {
    QString id; // "writing-1"
    QString title;
    QString topics;
    Seconds duration{3600};
    std::vector<WritingTask> tasks;

    int minimumWords() const;
};

// --- Speaking.

struct SpeakingSample {
    double band = 0;
    QString text;
    QString note;
};

struct SpeakingQuestion {
    QString text;
    std::vector<SpeakingSample> samples;
    std::optional<QString> topic; // where it differs from the part's
};

struct SpeakingCueCard {
    QString title;
    QStringList bullets; // under "You should say:"
    QString closing;
    Seconds prepTime{60};
    Seconds talkTime{120};
    std::vector<SpeakingSample> samples;
};

struct SpeakingPart;

struct SpeakingMoment {
    const SpeakingPart *part = nullptr; // points into content that outlives the moment
    SpeakingMomentKind kind = SpeakingMomentKind::question;
    int questionIndex = 0; // 0 for the two cue-card moments
    Seconds duration{0};
};

struct SpeakingPart {
    int number = 1;
    QString title;
    std::optional<QString> topic;
    std::vector<SpeakingQuestion> questions;
    std::optional<SpeakingCueCard> cueCard;
    Seconds answerTime{30};

    // One per question; a cue-card part gives exactly two (60 s, 120 s).
    std::vector<SpeakingMoment> moments() const;
};

struct SpeakingTest {
    QString id; // "speaking-1"
    QString title;
    QString topics;
    std::vector<SpeakingPart> parts;

    std::vector<SpeakingMoment> moments() const;
    Seconds totalTime() const;
};

// --- Text functions.

// "{8}": a gap for question 8. ASCII digits only.
const QRegularExpression &gapPattern();
QList<TextSegment> parseGapped(const QString &text);
QList<int> gapNumbersIn(const QString &text);
// The pieces of text between runs of white space: any Unicode space or line
// end, and the byte-order mark. The one rule of what separates words.
QList<QStringView> wordPieces(QStringView text);
// Pieces (wordPieces) that hold an ASCII letter or digit.
int countWords(const QString &text);
