// Shape of the built-in reading papers: an edit of their texts must not break the numbering, the
// keys, the block kinds, the instruction lines, the quotes that Locate finds, the word limits of
// gap answers or the character set unnoticed. Every check runs over every paper of shapes().

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_practice_papers.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The expected form of one question group. The heading and instruction lines are compared as exact
// strings, and blocks holds one describe() line per content block, in order.
struct GroupShape {
    QString heading;
    QStringList instructions; // verbatim
    // One line per block, as describe() writes it: "bullet 3", "verdict TRUE/FALSE/NOT GIVEN 8-13",
    // "match A-G 14-17 reuse", "choice A-D 27", "multi A-E 11-12"...
    QStringList blocks;
};

// The expected form of one passage. Its title, intro and letters are checked in identity() and
// passages(), and the question range and groups in numbering() and groups().
struct PassageShape {
    QString title;      // empty: any title
    bool intro = false; // whether it has one
    QString letters;    // one character per paragraph: its letter, or '-' for none
    int footnotes = 0;  // footnote k begins with k asterisks
    int firstQuestion = 0;
    int lastQuestion = 0;
    std::vector<GroupShape> groups;
};

// The expected form of one paper. keys must equal both the number of answer-key entries and
// questionCount(), explanations is the count of explanation entries, and seconds is compared with
// timeLimit.count(). minWords and maxWords bound the paragraph words of each passage.
struct PaperShape {
    QString id;
    QString title;
    QString subtitle;
    int seconds = 0;
    int keys = 0;
    int explanations = 0;
    int multiFormKeys = 0; // key entries accepting more than one answer
    int minWords = 0;      // words per passage
    int maxWords = 0;
    std::vector<PassageShape> passages;
};

// %1 is filled with the passage number by arg(), as in kTrueFalse.arg(1).
const QString kTrueFalse = QStringLiteral("Do the following statements agree with the information given in Reading "
                                          "Passage %1?");
const QStringList kTrueFalseLines = {QStringLiteral("TRUE if the statement agrees with the information"),
                                     QStringLiteral("FALSE if the statement contradicts the information"),
                                     QStringLiteral("NOT GIVEN if there is no information on this")};
const QStringList kYesNoLines = {QStringLiteral("YES if the statement agrees with the views of the writer"),
                                 QStringLiteral("NO if the statement contradicts the views of the writer"),
                                 QStringLiteral("NOT GIVEN if it is impossible to say what the writer thinks about "
                                                "this")};
// Besides serving as an instruction line, groups() uses this exact text to demand allowReuse on
// every box match in the same group.
const QString kReuse = QStringLiteral("NB You may use any letter more than once.");
const QString kChooseOne = QStringLiteral("Choose the correct letter, A, B, C or D.");
const QString kChooseTwo = QStringLiteral("Choose TWO letters, A-E.");
const QString kWhichParagraph = QStringLiteral("Which paragraph contains the following information?");

// A function-local static, built on first call. Its order must equal the order of papers(), which
// listsHoldEveryShapedPaper() checks. Each paper row gives id, title, subtitle, seconds, keys,
// explanations, multi-form keys, min and max words, then its passages. For example, reading-1 has
// 3600 s, 40 keys, 40 explanations, no multi-form key and 800-950 words per passage.
const std::vector<PaperShape> &shapes() {
    static const std::vector<PaperShape> list = {
        {"reading-1", "Reading Test 1",
         QString::fromUtf8("Two Victorian scholars \u00b7 The value of silence \u00b7 Generalists and specialists"),
         3600, 40, 40, 0, 800, 950,
         {
             {"The twins of Sinai: Agnes and Margaret Smith", true, "----------", 3, 1, 13,
              {{"Questions 1-7",
                {"Complete the notes below.", "Choose ONE WORD ONLY from the passage for each answer."},
                {"heading", "caption", "bullet 1", "bullet 2", "bullet", "caption", "bullet 3", "bullet 4",
                 "bullet 5", "caption", "bullet", "bullet 6", "caption", "bullet 7", "bullet", "bullet"}},
               {"Questions 8-13", QStringList{kTrueFalse.arg(1)} + kTrueFalseLines,
                {"verdict TRUE/FALSE/NOT GIVEN 8-13"}}}},
             {"Why we need silence", false, "ABCDEFG", 0, 14, 26,
              {{"Questions 14-17",
                {"Reading Passage 2 has seven sections, A-G.", "Which section contains the following information?"},
                {"match A-G 14-17 reuse"}},
               {"Questions 18-21",
                {"Complete the summary below.", "Choose NO MORE THAN TWO WORDS from the passage for each answer."},
                {"heading", "body 18", "body 19-20", "body 21"}},
               {"Questions 22-26",
                {"Look at the following statements (Questions 22-26) and the list of people below.",
                 "Match each statement with the correct person, A-D.", kReuse},
                {"match A-D 22-26 reuse"}}}},
             {"In praise of breadth: a review of Range by David Epstein", false, "--------", 0, 27, 40,
              {{"Questions 27-30",
                {"Choose the correct letter, A, B, C or D."},
                {"choice A-D 27", "choice A-D 28", "choice A-D 29", "choice A-D 30"}},
               {"Questions 31-36",
                {"Complete the summary using the list of words, A-I, below."},
                {"heading", "match A-I 31-36 once"}},
               {"Questions 37-40",
                QStringList{"Do the following statements agree with the views of the writer in Reading Passage 3?"} +
                    kYesNoLines,
                {"verdict YES/NO/NOT GIVEN 37-40"}}}},
         }},
        {"reading-2", "Reading Practice: What Are Dreams?",
         QString::fromUtf8("Single passage \u00b7 paragraph matching, multiple choice and people matching"), 1200, 14,
         0, 0, 700, 900,
         {
             {"What Are Dreams?", false, "ABCDEFG", 0, 1, 14,
              {{"Questions 1-5",
                {"Reading Passage 1 has seven paragraphs, A-G.", kWhichParagraph,
                 "Choose the correct letter, A-G, for each question."},
                {"match A-G 1-5 once"}},
               {"Questions 6-8", {kChooseOne}, {"choice A-D 6", "choice A-D 7", "choice A-D 8"}},
               {"Questions 9-14",
                {"Look at the following statements (Questions 9-14) and the list of people below.",
                 "Match each statement with the correct person or people, A-G."},
                {"match A-G 9-14 once"}}}},
         }},
        {"reading-3", "Reading Practice: How Do We Find Our Way?",
         QString::fromUtf8("Single passage \u00b7 classification, multiple choice and True/False/Not Given"), 1200,
         13, 13, 0, 700, 900,
         {
             {"How Do We Find Our Way?", false, "ABCDEFG", 0, 1, 13,
              {{"Questions 1-5",
                {"Look at the following statements (Questions 1-5) and the list of groups below.",
                 "Match each statement with the correct group, A, B or C.", kReuse},
                {"match A-C 1-5 reuse"}},
               {"Questions 6-8", {kChooseOne}, {"choice A-D 6", "choice A-D 7", "choice A-D 8"}},
               {"Questions 9-13", QStringList{kTrueFalse.arg(1)} + kTrueFalseLines,
                {"verdict TRUE/FALSE/NOT GIVEN 9-13"}}}},
         }},
        {"reading-4", "Reading Practice: Memory Decoding",
         QString::fromUtf8("Single passage \u00b7 paragraph matching, summary completion and multiple answers"),
         1200, 14, 14, 1, 700, 900,
         {
             {"Memory Decoding", false, "-ABCDEFG", 0, 1, 14,
              {{"Questions 1-5",
                {"Reading Passage 1 has seven lettered paragraphs, A-G.", kWhichParagraph,
                 "Choose the correct letter, A-G, for each question."},
                {"match A-G 1-5 once"}},
               {"Questions 6-10",
                {"Complete the summary below.",
                 "Choose NO MORE THAN TWO WORDS AND/OR A NUMBER from the passage for each answer."},
                {"body 6-7", "body 8", "body 9-10"}},
               {"Questions 11-12", {kChooseTwo}, {"multi A-E 11-12"}},
               {"Questions 13-14", {kChooseTwo}, {"multi A-E 13-14"}}}},
         }},
        {"reading-5", "Reading Practice: The Pursuit of Happiness",
         QString::fromUtf8("Single passage \u00b7 paragraph matching, multiple answers and sentence completion"),
         1200, 13, 13, 0, 700, 900,
         {
             {"The Pursuit of Happiness", false, "ABCDEF", 0, 1, 13,
              {{"Questions 1-6",
                {"Reading Passage 1 has six paragraphs, A-F.", kWhichParagraph,
                 "Choose the correct letter, A-F, for each question.", kReuse},
                {"match A-F 1-6 reuse"}},
               {"Questions 7-8", {kChooseTwo}, {"multi A-E 7-8"}},
               {"Questions 9-10", {kChooseTwo}, {"multi A-E 9-10"}},
               {"Questions 11-13",
                {"Complete the sentences below.", "Choose NO MORE THAN TWO WORDS from the passage for each answer."},
                {"body 11", "body 12", "body 13"}}}},
         }},
    };
    // The same static list is returned by reference each time, so shapeOf() can hand out
    // references into it.
    return list;
}

// Every built-in reading paper, in list order; each has a row in shapes().
std::vector<const ReadingTest *> papers() {
    // The pointers point into the lists the two functions return; listsHoldEveryShapedPaper()
    // checks these are the same objects on each call, so the pointers stay valid.
    std::vector<const ReadingTest *> out;
    for (const ReadingTest &t : readingMockTests())
        out.push_back(&t);
    for (const ReadingTest &t : readingPracticePapers())
        out.push_back(&t);
    return out;
}

// A linear search by id. It returns nullptr for an unknown id, which the PAPER macro turns into a
// test failure.
const ReadingTest *paper(const QString &id) {
    for (const ReadingTest *t : papers())
        if (t->id == id)
            return t;
    return nullptr;
}

// A linear search by id. qFatal aborts the whole run when a paper has no shape row, so no return
// is needed after it.
const PaperShape &shapeOf(const QString &id) {
    for (const PaperShape &s : shapes())
        if (s.id == id)
            return s;
    qFatal("no shape for %s", qPrintable(id));
}

// "14-17" for a run of consecutive numbers, "3, 7" otherwise.
QString numbersText(const QList<int> &numbers) {
    // A run needs at least two numbers, each one more than the previous. {14,15,16,17} gives
    // "14-17", {3,7} gives "3, 7", {27} gives "27", and an empty list gives "".
    bool run = numbers.size() > 1;
    for (qsizetype i = 1; i < numbers.size(); ++i)
        run = run && numbers[i] == numbers[i - 1] + 1;
    if (run)
        return QStringLiteral("%1-%2").arg(numbers.first()).arg(numbers.last());
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QStringLiteral(", "));
}

// "A-G" when the letters run from A without a hole, the letters themselves otherwise.
QString lettersText(const std::vector<ChoiceOption> &options) {
    QString letters;
    for (const ChoiceOption &o : options)
        letters += o.letter;
    // The letters are compared with the same-length prefix of the alphabet. "ABCDEFG" equals it
    // and gives "A-G", while "ABD" differs from "ABC" and stays "ABD". The isEmpty() check stops
    // an empty list from calling back() on an empty string.
    const QString run = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").left(letters.size());
    return letters == run && !letters.isEmpty() ? QStringLiteral("A-%1").arg(letters.back()) : letters;
}

// Turns a content block into the one-line form used in GroupShape::blocks. It picks a format per
// alternative of the variant and appends the block's question numbers.
QString describe(const ContentBlock &block) {
    const QString numbers = numbersText(questionNumbers(block));
    return std::visit(
        [&](const auto &b) -> QString {
            using B = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<B, TextBlock>) {
                // Keeps the text after the first '.' of the style's qualified name; the shapes
                // expect this to read as a bare style such as "bullet" or "caption".
                const QString style = qualifiedName(b.style).section(QLatin1Char('.'), 1);
                // A text block without questions prints just its style ("caption"), and one with
                // gaps adds them ("bullet 3", "body 19-20").
                return numbers.isEmpty() ? style : style + QLatin1Char(' ') + numbers;
            } else if constexpr (std::is_same_v<B, VerdictBlock>) {
                return QStringLiteral("verdict %1 %2").arg(b.options.join(QLatin1Char('/')), numbers);
            } else if constexpr (std::is_same_v<B, BoxMatchBlock>) {
                // For example "match A-G 14-17 reuse", or "match A-I 31-36 once". " titled" is
                // added only when the block has a title.
                const QString reuse = b.allowReuse ? QStringLiteral("reuse") : QStringLiteral("once");
                return QStringLiteral("match %1 %2 %3%4")
                    .arg(lettersText(b.options), numbers, reuse, b.title ? QStringLiteral(" titled") : QString());
            } else if constexpr (std::is_same_v<B, MultiSelectBlock>) {
                return QStringLiteral("multi %1 %2").arg(lettersText(b.options), numbers);
            } else if constexpr (std::is_same_v<B, ChoiceBlock>) {
                return QStringLiteral("choice %1 %2").arg(lettersText(b.options), numbers);
            } else if constexpr (std::is_same_v<B, GridBlock>) {
                return QStringLiteral("grid %1 %2").arg(lettersText(b.options), numbers);
            } else {
                // Every other alternative lands here; none of the shapes expect such a line, since
                // groups() also rejects tables.
                return QStringLiteral("table %1").arg(numbers);
            }
        },
        block);
}

// One text a learner reads, where it is and how many characters it may hold (0: its words are
// counted elsewhere).
struct PaperText {
    // A human-readable location used as the finding's prefix, such as "passage 2 title" or
    // "Questions 8-13: verdict ... #9".
    QString where;
    QString text;
    int maxLength = 0;
};

// Gathers every string a learner sees, each with a location label and a length cap, for
// characterSet() to scan. Items keep the paper's order: identity texts, then passages and their
// groups, then keys and explanations.
QList<PaperText> allTexts(const ReadingTest &t) {
    QList<PaperText> out = {{"title", t.title, 80}, {"subtitle", t.subtitle, 120}};
    for (const ReadingPassage &p : t.passages) {
        const QString at = QStringLiteral("passage %1").arg(p.number);
        out << PaperText{at + " title", p.title, 80};
        if (p.intro)
            out << PaperText{at + " intro", *p.intro, 300};
        // Paragraphs get no cap (0), because passages() bounds them by word count instead.
        for (std::size_t i = 0; i < p.paragraphs.size(); ++i)
            out << PaperText{at + QStringLiteral(" paragraph %1").arg(i + 1), p.paragraphs[i].text};
        for (const QString &f : p.footnotes)
            out << PaperText{at + " footnote", f, 200};
        for (const QuestionGroup &g : p.groups) {
            // The heading is its own location label and is capped at 20 characters.
            out << PaperText{g.heading, g.heading, 20};
            for (const QString &line : g.instructions)
                out << PaperText{g.heading + " instruction", line, 120};
            for (const ContentBlock &block : g.blocks) {
                const QString where = g.heading + QStringLiteral(": ") + describe(block);
                std::visit(
                    [&](const auto &b) {
                        using B = std::decay_t<decltype(b)>;
                        if constexpr (std::is_same_v<B, TextBlock>) {
                            out << PaperText{where, b.text, 400};
                        } else if constexpr (std::is_same_v<B, TableBlock>) {
                            for (const QStringList &row : b.rows)
                                for (const QString &cell : row)
                                    out << PaperText{where, cell, 200};
                        } else {
                            // Lettered and verdict blocks: verdicts contribute their statements,
                            // choice and multi-select blocks their question, and all other kinds
                            // their numbered items.
                            if constexpr (std::is_same_v<B, VerdictBlock>) {
                                for (const MatchItem &s : b.statements)
                                    out << PaperText{where + QStringLiteral(" #%1").arg(s.number), s.text, 200};
                            } else if constexpr (std::is_same_v<B, ChoiceBlock> ||
                                                 std::is_same_v<B, MultiSelectBlock>) {
                                out << PaperText{where + " question", b.question, 200};
                            } else {
                                for (const MatchItem &item : b.items)
                                    out << PaperText{where + QStringLiteral(" #%1").arg(item.number), item.text, 200};
                            }
                            // Verdicts are skipped because their options are plain strings like
                            // TRUE rather than lettered ChoiceOption entries with text.
                            if constexpr (!std::is_same_v<B, VerdictBlock>)
                                for (const ChoiceOption &o : b.options)
                                    out << PaperText{where + " option " + o.letter, o.text, 120};
                        }
                    },
                    block);
            }
        }
    }
    // Each accepted form of each key is checked separately, at most 40 characters.
    for (const auto &[n, answers] : t.answerKey)
        for (const QString &a : answers)
            out << PaperText{QStringLiteral("key %1").arg(n), a, 40};
    for (const auto &[n, e] : t.explanations) {
        const QString at = QStringLiteral("explanation %1").arg(n);
        // The quote gets no cap, since explanations() limits it to 3-30 words.
        out << PaperText{at + " quote", e.quote};
        for (const QString &s : {e.passageSays, e.answerMeans, e.whyCorrect})
            out << PaperText{at, s, 400};
    }
    return out;
}

// Gaps of a group, by question number.
QList<int> gapsOf(const QuestionGroup &g) {
    QList<int> out;
    for (const ContentBlock &block : g.blocks)
        if (std::holds_alternative<TextBlock>(block) || std::holds_alternative<TableBlock>(block))
            out << questionNumbers(block);
    return out;
}

// The options a lettered block offers, or none for a gap.
const std::vector<ChoiceOption> *optionsOf(const ContentBlock &block) {
    return std::visit(
        [](const auto &b) -> const std::vector<ChoiceOption> * {
            using B = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<B, TextBlock> || std::is_same_v<B, TableBlock> ||
                          std::is_same_v<B, VerdictBlock>)
                return nullptr;
            else
                return &b.options;
        },
        block);
}

int wordsIn(const QString &text) {
    // Built once and shared across calls. Splitting on whitespace runs with empty parts dropped
    // means "  a  b " counts 2 words.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return int(text.split(blanks, Qt::SkipEmptyParts).size());
}

// Paragraphs are joined with '\n'. Since escape() in answers() matches a space only as a literal
// space, a multi-word answer cannot match across two paragraphs.
QString paragraphsText(const ReadingPassage &p) {
    QStringList texts;
    for (const ReadingParagraph &para : p.paragraphs)
        texts << para.text;
    return texts.join(QLatin1Char('\n'));
}

// The comparison form of a typed answer.
QString normalized(const QString &text) {
    // Lowercases, keeps only a-z, 0-9 and spaces, then collapses the spaces: "Metal-Work!" becomes
    // "metalwork". answers() uses it only to reject keys with no letter or digit.
    QString out;
    for (QChar c : text.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')
            out += c;
    return out.simplified();
}

// Collects failure messages, so that one slot reports every problem of a paper in one QVERIFY2
// instead of stopping at the first.
class Findings {
public:
    void expect(bool ok, const QString &what) {
        if (!ok)
            _list << what;
    }
    bool isEmpty() const { return _list.isEmpty(); }
    // The messages are joined one per line and passed as UTF-8 to QVERIFY2, which shows them only
    // when isEmpty() is false.
    QByteArray report() const { return _list.join(QLatin1Char('\n')).toUtf8(); }

private:
    QStringList _list;
};

// Opens each per-paper slot: it fetches the row's id, fails the slot if no paper has it, and binds
// t, shape and a fresh Findings f. shape is maybe_unused because some slots read only the paper.
#define PAPER                                                                                                       \
    QFETCH(QString, id);                                                                                           \
    const ReadingTest *found = paper(id);                                                                          \
    QVERIFY2(found, qPrintable(id));                                                                               \
    const ReadingTest &t = *found;                                                                                 \
    [[maybe_unused]] const PaperShape &shape = shapeOf(id);                                                        \
    Findings f

// The shared _data function: one row per shape, named by its id, so every check runs once per
// paper.
void paperRows() {
    QTest::addColumn<QString>("id");
    for (const PaperShape &s : shapes())
        QTest::newRow(qPrintable(s.id)) << s.id;
}

} // namespace

class TestReadingPapers : public QObject {
    Q_OBJECT
private slots:
    // The mock list must hold only reading-1 and the practice list the other four in order. Their
    // concatenation must list the same ids as shapes(), in the same order.
    void listsHoldEveryShapedPaper() {
        QStringList mock, practice, all, shaped;
        for (const ReadingTest &t : readingMockTests())
            mock << t.id;
        for (const ReadingTest &t : readingPracticePapers())
            practice << t.id;
        for (const ReadingTest *t : papers())
            all << t->id;
        for (const PaperShape &s : shapes())
            shaped << s.id;
        QCOMPARE(mock, QStringList{"reading-1"});
        QCOMPARE(practice, (QStringList{"reading-2", "reading-3", "reading-4", "reading-5"}));
        QCOMPARE(all, shaped);
        // Built once: the same objects on every call.
        QCOMPARE(&readingMockTests().front(), &readingMockTests().front());
        QCOMPARE(&readingPracticePapers().front(), &readingPracticePapers().front());
    }

    void identity_data() { paperRows(); }
    // The exact title, subtitle, time limit, key and explanation counts, plus per-passage
    // numbering, title and intro presence.
    void identity() {
        PAPER;
        QCOMPARE(t.title, shape.title);
        QCOMPARE(t.subtitle, shape.subtitle);
        QCOMPARE(int(t.timeLimit.count()), shape.seconds);
        QCOMPARE(t.questionCount(), shape.keys);
        QCOMPARE(int(t.explanations.size()), shape.explanations);
        // A paper counts as full length exactly when it has 40 or more keys; among the shapes only
        // reading-1 does.
        QCOMPARE(t.isFullLength(), shape.keys >= 40);
        QCOMPARE(t.passages.size(), shape.passages.size());
        for (std::size_t i = 0; i < t.passages.size(); ++i) {
            const ReadingPassage &p = t.passages[i];
            const PassageShape &ps = shape.passages[i];
            f.expect(p.number == int(i) + 1, QStringLiteral("passage %1 is numbered %2").arg(i + 1).arg(p.number));
            // An empty shape title accepts any title, but the next check still requires the
            // passage to have one.
            f.expect(ps.title.isEmpty() || p.title == ps.title,
                     QStringLiteral("passage %1 title \"%2\"").arg(i + 1).arg(p.title));
            f.expect(!p.title.isEmpty(), QStringLiteral("passage %1 has no title").arg(i + 1));
            f.expect(p.intro.has_value() == ps.intro,
                     QStringLiteral("passage %1: intro present or missing").arg(i + 1));
        }
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Keys 1..N, each shown by exactly one block; passages hold their ranges and passageFor finds them.
    void numbering_data() { paperRows(); }
    // Checks that keys run 1..N, that each question appears in exactly one block, and that
    // passages own the right ranges.
    void numbering() {
        PAPER;
        QList<int> keys;
        // The keys must come out as exactly 1..N in this order, with no gap, duplicate or extra
        // entry.
        for (const auto &[n, answers] : t.answerKey) {
            keys << n;
            f.expect(!answers.isEmpty(), QStringLiteral("key %1 is empty").arg(n));
        }
        QList<int> expected;
        for (int n = 1; n <= shape.keys; ++n)
            expected << n;
        QCOMPARE(keys, expected);

        // Counts how many blocks show each number. A key shown twice or never is a finding, and so
        // is a shown number without a key.
        QHash<int, int> shown;
        for (const ContentBlock *block : t.blocks())
            for (int n : questionNumbers(*block))
                ++shown[n];
        for (int n : keys)
            f.expect(shown.value(n) == 1, QStringLiteral("question %1 is in %2 blocks").arg(n).arg(shown.value(n)));
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            f.expect(t.answerKey.count(it.key()) == 1, QStringLiteral("question %1 has no key").arg(it.key()));

        // A key with several forms must have exactly two: first a form that is not all digits,
        // then an all-digit one, such as a word and its figure. The count of such keys must match
        // multiFormKeys.
        int multiForm = 0;
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        for (const auto &[n, answers] : t.answerKey) {
            if (answers.size() < 2)
                continue;
            ++multiForm;
            f.expect(answers.size() == 2 && !digits.match(answers[0]).hasMatch() && digits.match(answers[1]).hasMatch(),
                     QStringLiteral("key %1 is not a number as a word and in figures").arg(n));
        }
        f.expect(multiForm == shape.multiFormKeys, QStringLiteral("%1 keys accept several answers").arg(multiForm));

        for (std::size_t i = 0; i < t.passages.size(); ++i) {
            const ReadingPassage &p = t.passages[i];
            const PassageShape &ps = shape.passages[i];
            QList<int> range;
            for (int n = ps.firstQuestion; n <= ps.lastQuestion; ++n)
                range << n;
            // A passage must hold the unbroken range firstQuestion..lastQuestion, for example
            // 14..26 for reading-1's second passage.
            f.expect(p.questionNumbers() == range,
                     QStringLiteral("passage %1 holds %2").arg(p.number).arg(numbersText(p.questionNumbers())));
            // The rubric must be exactly this sentence with the same range, such as "...on
            // Questions 1-13." for reading-1's first passage.
            f.expect(p.rubric() == QStringLiteral("You should spend about 20 minutes on Questions %1-%2.")
                                       .arg(ps.firstQuestion)
                                       .arg(ps.lastQuestion),
                     QStringLiteral("passage %1 rubric").arg(p.number));
            for (int n : range)
                f.expect(t.passageFor(n) == &p, QStringLiteral("passageFor(%1)").arg(n));
        }
        // Numbers just outside the paper, 0 and N+1, must map to no passage.
        f.expect(t.passageFor(0) == nullptr && t.passageFor(shape.keys + 1) == nullptr, "passageFor outside the paper");
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Headings, instruction lines and block kinds verbatim; no tables or grids; the "NB" line with reuse.
    void groups_data() { paperRows(); }
    // QCOMPARE stops at the first mismatch in counts, headings, instructions or block lines; the
    // rules after it are collected as findings.
    void groups() {
        PAPER;
        for (std::size_t i = 0; i < t.passages.size(); ++i) {
            const ReadingPassage &p = t.passages[i];
            const PassageShape &ps = shape.passages[i];
            QCOMPARE(p.groups.size(), ps.groups.size());
            for (std::size_t j = 0; j < p.groups.size(); ++j) {
                const QuestionGroup &g = p.groups[j];
                const GroupShape &gs = ps.groups[j];
                QStringList blocks;
                for (const ContentBlock &block : g.blocks)
                    blocks << describe(block);
                QCOMPARE(g.heading, gs.heading);
                QCOMPARE(g.instructions, gs.instructions);
                QCOMPARE(blocks, gs.blocks);

                QList<int> numbers = g.questionNumbers();
                // Sorted so that numbersText() sees a run even when blocks list their numbers out
                // of order.
                std::sort(numbers.begin(), numbers.end());
                // The heading must read "Questions 8-13", or "Question 5" for a lone number.
                // Scattered numbers would need a heading like "Questions 3, 7".
                f.expect(QStringLiteral("Questions ") + numbersText(numbers) == g.heading ||
                             (numbers.size() == 1 && g.heading == QStringLiteral("Question %1").arg(numbers.first())),
                         g.heading + QStringLiteral(" holds ") + numbersText(numbers));
                // Only one direction is enforced: the NB line requires reuse, but reuse without
                // the line is allowed, as in reading-1's "match A-G 14-17 reuse".
                const bool saysReuse = g.instructions.contains(kReuse);
                for (const ContentBlock &block : g.blocks) {
                    f.expect(!std::holds_alternative<TableBlock>(block) && !std::holds_alternative<GridBlock>(block),
                             g.heading + QStringLiteral(": a table or grid"));
                    const auto *text = std::get_if<TextBlock>(&block);
                    // Heading-style text blocks must contain nothing that gapNumbersIn() reports
                    // as a gap.
                    if (text && text->style == TextStyleKind::heading)
                        f.expect(gapNumbersIn(text->text).isEmpty(),
                                 g.heading + QStringLiteral(": a gap in a heading"));
                    if (const auto *match = std::get_if<BoxMatchBlock>(&block); match && saysReuse)
                        f.expect(match->allowReuse, g.heading + QStringLiteral(": the NB line without reuse"));
                }
            }
        }
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Paragraph counts and letters, footnotes and their asterisks, passage lengths.
    void passages_data() { paperRows(); }
    // Checks paragraph letters, paragraph and passage word counts, and the asterisk links between
    // paragraphs and footnotes.
    void passages() {
        PAPER;
        static const QRegularExpression asterisks(QStringLiteral("\\*+"));
        for (std::size_t i = 0; i < t.passages.size(); ++i) {
            const ReadingPassage &p = t.passages[i];
            const PassageShape &ps = shape.passages[i];
            const QString at = QStringLiteral("passage %1").arg(p.number);
            QString letters;
            for (const ReadingParagraph &para : p.paragraphs)
                letters += para.letter ? *para.letter : QStringLiteral("-");
            f.expect(letters == ps.letters, at + QStringLiteral(" letters %1").arg(letters));
            for (const ReadingParagraph &para : p.paragraphs) {
                const int words = wordsIn(para.text);
                // Each paragraph must hold 30 to 220 words.
                f.expect(words >= 30 && words <= 220, at + QStringLiteral(": a paragraph of %1 words").arg(words));
            }
            // Only paragraphs count, not the intro or footnotes. qInfo prints the total so a
            // writer can see how close it is to the bounds.
            const int words = wordsIn(paragraphsText(p));
            f.expect(words >= shape.minWords && words <= shape.maxWords,
                     at + QStringLiteral(" has %1 words").arg(words));
            qInfo("%s %s: %d words", qPrintable(t.id), qPrintable(at), words);

            // Footnote k begins with k asterisks, and the paragraphs mark exactly one term with them.
            f.expect(int(p.footnotes.size()) == ps.footnotes, at + QStringLiteral(" footnotes"));
            // Collects the length of every run of asterisks in the paragraphs. Sorted, they must
            // be exactly 1..footnotes: with three footnotes, "*", "**" and "***" once each, while
            // a second "**" fails.
            QList<int> marks;
            for (const ReadingParagraph &para : p.paragraphs)
                for (auto it = asterisks.globalMatch(para.text); it.hasNext();)
                    marks << int(it.next().capturedLength());
            std::sort(marks.begin(), marks.end());
            QList<int> wanted;
            for (int k = 1; k <= int(p.footnotes.size()); ++k) {
                wanted << k;
                const QString &note = p.footnotes[k - 1];
                // Footnote k must start with k asterisks and then a space, such as "** ...".
                f.expect(note.startsWith(QString(k, u'*') + u' '), at + QStringLiteral(" footnote %1 marks").arg(k));
            }
            f.expect(marks == wanted, at + QStringLiteral(": asterisks in the paragraphs %1").arg(numbersText(marks)));
        }
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Verdicts and letters name options that exist; gap answers keep their instruction's word limit
    // and, "from the passage", are found in it; a box without reuse needs a different letter per item.
    void answers_data() { paperRows(); }
    // Checks that keys name real options, that no letter repeats without reuse, that gap answers
    // keep the word limit, and that answers "from the passage" are found in it.
    void answers() {
        PAPER;
        // Finds the limit word in the joined instructions: "ONE WORD ONLY" gives ONE, and "NO MORE
        // THAN TWO WORDS" gives TWO.
        static const QRegularExpression limit(QStringLiteral("\\b(ONE|TWO|THREE|FOUR) WORDS?\\b"));
        static const QStringList counts = {"ONE", "TWO", "THREE", "FOUR"};
        // A token counts as a figure if it starts with a digit and has only digits and . , : /
        // after it, like "1,500" or "3:30".
        static const QRegularExpression figure(QStringLiteral("^[0-9][0-9.,:/]*$"));
        for (const ReadingPassage &p : t.passages) {
            const QString passageText = paragraphsText(p);
            for (const QuestionGroup &g : p.groups) {
                const QString instructions = g.instructions.join(QLatin1Char(' '));
                for (const ContentBlock &block : g.blocks) {
                    const QList<int> numbers = questionNumbers(block);
                    // Every form of a verdict key must be one of the block's option strings, such
                    // as TRUE or NOT GIVEN.
                    if (const auto *verdict = std::get_if<VerdictBlock>(&block)) {
                        for (int n : numbers)
                            for (const QString &a : t.answerKey.at(n))
                                f.expect(verdict->options.contains(a),
                                         QStringLiteral("key %1 \"%2\" is no verdict").arg(n).arg(a));
                    } else if (const auto *options = optionsOf(block)) {
                        // letters holds the block's option letters; used holds the letters already
                        // keyed within this block.
                        QSet<QString> letters, used;
                        for (const ChoiceOption &o : *options)
                            letters << o.letter;
                        for (int n : numbers)
                            for (const QString &a : t.answerKey.at(n)) {
                                f.expect(letters.contains(a),
                                         QStringLiteral("key %1 \"%2\" names no option").arg(n).arg(a));
                                // A letter may serve two keys of one block only in a box match
                                // with reuse. Keys 21 B and 22 E of a multi-select pass, while B
                                // twice fails.
                                f.expect(!used.contains(a) || (std::holds_alternative<BoxMatchBlock>(block) &&
                                                               std::get<BoxMatchBlock>(block).allowReuse),
                                         QStringLiteral("key %1 repeats %2").arg(n).arg(a));
                                used << a;
                            }
                    }
                }
                const QList<int> gaps = gapsOf(g);
                // Groups without text or table blocks have no typed answers to limit.
                if (gaps.isEmpty())
                    continue;
                const QRegularExpressionMatch m = limit.match(instructions);
                f.expect(m.hasMatch(), g.heading + QStringLiteral(": gaps without a word limit"));
                // The limit word's index plus one gives the count: TWO gives 2. With no match,
                // captured(1) is empty and indexOf gives -1, so the limit is 0 and every worded
                // key also fails the limit check.
                const int maxWords = int(counts.indexOf(m.captured(1))) + 1;
                // Only with "AND/OR A NUMBER" may an answer carry one figure token. Otherwise any
                // figure token is a finding.
                const bool number = instructions.contains(QStringLiteral("AND/OR A NUMBER"));
                const bool fromPassage = instructions.contains(QStringLiteral("from the passage"));
                for (int n : gaps) {
                    bool inPassage = false;
                    for (const QString &a : t.answerKey.at(n)) {
                        int words = 0, numbers = 0;
                        // Tokens split on spaces are counted as figures or words. At least one
                        // token is required, so an empty key is caught here too.
                        for (const QString &w : a.split(u' ', Qt::SkipEmptyParts))
                            (figure.match(w).hasMatch() ? numbers : words)++;
                        f.expect(words <= maxWords && numbers <= (number ? 1 : 0) && words + numbers > 0,
                                 QStringLiteral("key %1 \"%2\" breaks the word limit").arg(n).arg(a));
                        // The key must have no outer or doubled blanks, and at least one letter or
                        // digit after normalizing.
                        f.expect(a == a.simplified() && !normalized(a).isEmpty(),
                                 QStringLiteral("key %1 \"%2\" is blank").arg(n).arg(a));
                        // The key is matched as an escaped, case-insensitive whole phrase between
                        // word boundaries, so "metal" is not found inside "metals". One matching
                        // form is enough for the question.
                        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(a)),
                                                      QRegularExpression::CaseInsensitiveOption);
                        inPassage = inPassage || word.match(passageText).hasMatch();
                    }
                    // The in-passage rule applies only when the instructions say "from the
                    // passage".
                    f.expect(!fromPassage || inPassage, QStringLiteral("key %1 is not in the passage").arg(n));
                }
            }
        }
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Locate finds every quote: once, in one paragraph of the passage that holds the question.
    void explanations_data() { paperRows(); }
    // Every explanation must belong to a keyed question, have all three texts, and quote 3-30
    // words that occur exactly once in that question's passage.
    void explanations() {
        PAPER;
        for (const auto &[n, e] : t.explanations) {
            const QString at = QStringLiteral("explanation %1").arg(n);
            f.expect(t.answerKey.count(n) == 1, at + QStringLiteral(" has no question"));
            f.expect(!e.passageSays.isEmpty() && !e.answerMeans.isEmpty() && !e.whyCorrect.isEmpty(),
                     at + QStringLiteral(": an empty text"));
            const int words = wordsIn(e.quote);
            f.expect(words >= 3 && words <= 30, at + QStringLiteral(": a quote of %1 words").arg(words));
            // A number with no passage is recorded, and its quote search is skipped.
            const ReadingPassage *p = t.passageFor(n);
            if (!p) {
                f.expect(false, at + QStringLiteral(": no passage"));
                continue;
            }
            int paragraphs = 0, times = 0;
            for (const ReadingParagraph &para : p->paragraphs) {
                // count() gives the quote's occurrences in one paragraph. It must total 1 and fall
                // in a single paragraph, so Locate has one place to jump to.
                const int c = int(para.text.count(e.quote));
                paragraphs += c > 0 ? 1 : 0;
                times += c;
            }
            f.expect(paragraphs == 1 && times == 1,
                     at + QStringLiteral(": the quote is found %1 times in passage %2").arg(times).arg(p->number));
        }
        QVERIFY2(f.isEmpty(), f.report());
    }

    // Printable characters only: ASCII, Latin-1 and the few marks the printed paper turns into ASCII;
    // straight or typographic quotes, not both; no blank at an end or two in a row; no text longer
    // than its place holds.
    void characterSet_data() { paperRows(); }
    // Scans every text from allTexts() for blanks, length caps, allowed characters and consistent
    // quote marks.
    void characterSet() {
        PAPER;
        // The four curly single and double quote marks; seeing any of them alongside a straight
        // quote is a finding.
        static const QString typographic = QString::fromUtf8("\u2018\u2019\u201c\u201d");
        // Besides the curly quotes, only en dash, em dash, ellipsis and middle dot are allowed
        // above Latin-1.
        static const QString marks = QString::fromUtf8("\u2013\u2014\u2026\u00b7") + typographic;
        bool straight = false, curly = false;
        for (const auto &[where, s, maxLength] : allTexts(t)) {
            f.expect(!s.isEmpty() && s == s.trimmed() && !s.contains(QStringLiteral("  ")),
                     where + QStringLiteral(": empty, a blank at an end or two blanks in a row"));
            // A cap of 0 means the text's length is not checked here.
            f.expect(maxLength == 0 || s.size() <= maxLength,
                     where + QStringLiteral(": %1 characters, at most %2").arg(s.size()).arg(maxLength));
            for (QChar c : s) {
                const char16_t u = c.unicode();
                // Allowed are printable ASCII 0x20-0x7e, Latin-1 0xa1-0xff, or one of the marks.
                // Each QChar is a UTF-16 unit, so a character outside the BMP appears as two
                // surrogates, and both are rejected.
                f.expect((u >= 0x20 && u < 0x7f) || (u >= 0xa1 && u <= 0xff) || marks.contains(c),
                         where + QStringLiteral(": character U+%1").arg(u, 4, 16, QLatin1Char('0')));
                // Straight and curly quotes are tracked across all texts of the paper, so mixing
                // them anywhere gives one finding at the end.
                straight = straight || c == u'\'' || c == u'"';
                curly = curly || typographic.contains(c);
            }
        }
        f.expect(!(straight && curly), "straight and typographic quotes mixed");
        QVERIFY2(f.isEmpty(), f.report());
    }
};

// Runs the slots without a GUI; each per-paper slot runs once for every row from paperRows().
QUILLET_GUILESS_TEST_MAIN(TestReadingPapers)
#include "tst_mocktest_reading_papers.moc"
