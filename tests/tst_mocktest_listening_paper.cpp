/*
 * Checks the built-in listening paper against fixed expectations: its title and parts, the
 * headings and instruction lines of each group, the layout of blocks in each part, and an answer
 * key that covers questions 1 to 40. Helpers split the recording's script into sections, find
 * whole words in them, read word limits from instruction lines, and gather every typed question
 * with its group's lines and the text that holds its gap. The first slot fixes the region and
 * initializes RegionService before listeningTest1() is first called. The later slots read that
 * same paper object and do not set the region again.
 */
#include "core/audio/region_service.h"
#include "core/mocktest/listening/listening_tests.h"
#include "core/net/endpoints.h"
#include "support/app_fixture.h"
#include "support/test_files.h"
#include "support/test_main.h"
#include "support/wait_task.h"

#include <QRegularExpression>
#include <QtTest>

// The built-in listening paper: its shape, its key, and that every typed
// answer comes from the script of its recording.

namespace {

// The script is read from the source tree, two folders above the test data folder.
const QString kTranscript =
    QStringLiteral(QUILLET_TEST_DATA "/../../src/core/mocktest/listening/listening_test_1_transcript.txt");

// The script's sections by part number ("SECTION 1" ... on lines of their own).
QMap<int, QString> transcriptSections() {
    const QString text = QString::fromUtf8(readFile(kTranscript));
    // MultilineOption makes ^ and $ match at each line, so only a line that is exactly "SECTION"
    // and one digit counts as a heading.
    static const QRegularExpression heading(QStringLiteral("^SECTION (\\d)$"),
                                            QRegularExpression::MultilineOption);
    QMap<int, QString> out;
    auto it = heading.globalMatch(text);
    // part stays 0 until the first heading, so any text before it is dropped. Each heading closes
    // the section before it: "intro\nSECTION 1\nabc\nSECTION 2\ndef" gives {1: "\nabc\n", 2:
    // "\ndef"}. A repeated number overwrites the earlier text.
    int part = 0;
    qsizetype start = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        if (part)
            out[part] = text.mid(start, m.capturedStart() - start);
        part = m.captured(1).toInt();
        start = m.capturedEnd();
    }
    // The last section has no heading after it, so it runs to the end of the text.
    if (part)
        out[part] = text.mid(start);
    return out;
}

// Where `word` stands as a whole word in `text` at or after `from`; -1 when nowhere.
qsizetype findWord(const QString &text, const QString &word, qsizetype from) {
    // The lookarounds stand in for \b, so an answer that starts or ends with punctuation can still
    // match. escape() makes the answer literal. With Unicode properties, \w also covers accented
    // letters, so "caf" is not found inside "café".
    const QRegularExpression re(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::UseUnicodePropertiesOption);
    return text.indexOf(re, from);
}

// How typed answers are compared when a paper is marked: lower case, only
// ASCII letters, digits and blanks, single blanks, trimmed.
QString comparisonForm(const QString &text) {
    QString out;
    // Example: "  St. John's  Road " becomes "  st johns  road " and then "st johns road".
    // Accented letters are dropped too, so "café" compares as "caf".
    for (const QChar c : text.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')
            out += c;
    return out.simplified();
}

// What an instruction line allows in one gap.
struct WordLimit {
    // No piece can count below zero, so fits() returns false for every answer when words is -1,
    // even an empty one.
    int words = -1; // -1: the lines set no limit
    int numbers = 0;
    // The defaulted == lets QCOMPARE compare two limits.
    bool operator==(const WordLimit &) const = default;
};

WordLimit limitOf(const QStringList &instructions) {
    // The match is case-sensitive, so only upper-case wording counts. Group 1 takes the count
    // after "NO MORE THAN", group 2 takes "ONE" from a bare "ONE WORD", and group 3 takes the
    // optional ending.
    static const QRegularExpression line(
        QStringLiteral("\\b(?:NO MORE THAN (ONE|TWO|THREE) WORDS?|(ONE) WORD)( ONLY| AND/OR A NUMBER)?\\b"));
    static const QStringList counts{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")};
    // Only the first matching line counts; any later lines in the group are ignored.
    for (const auto &text : instructions) {
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        // An empty group 1 means the bare "ONE WORD" branch matched.
        const QString count = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        // "Write ONE WORD AND/OR A NUMBER for each answer." gives count "ONE", so index 0 + 1 = 1
        // word, and the ending gives 1 number: {1, 1}.
        return {int(counts.indexOf(count)) + 1, m.captured(3) == QLatin1String(" AND/OR A NUMBER") ? 1 : 0};
    }
    // No line matched, so the default {-1, 0} is returned.
    return {};
}

// Whether an answer keeps to the limit: a piece of digits (with . , :) is a
// number, any other piece a word.
bool fits(const QString &answer, WordLimit limit) {
    // A piece must start with a digit: "14", "9:30" and "1,200" are numbers, while "3rd" has a
    // letter, so it counts as a word.
    static const QRegularExpression number(QStringLiteral("^\\d[\\d.,:]*$"));
    int words = 0;
    int numbers = 0;
    // SkipEmptyParts ignores doubled blanks. "June 14" counts as one word and one number.
    for (const auto &piece : answer.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ++(number.match(piece).hasMatch() ? numbers : words);
    // Numbers are checked first, so "June 14" fails ONE WORD ONLY (0 numbers allowed) even though
    // its word count fits.
    if (numbers > limit.numbers)
        return false;
    return words <= limit.words;
}

// Letters are kept in option order, so comparing against lettersAto() checks their order as well
// as the set.
QStringList lettersOf(const std::vector<ChoiceOption> &options) {
    QStringList out;
    for (const auto &o : options)
        out << o.letter;
    return out;
}

// lettersAto(u'C') gives {"A", "B", "C"}.
QStringList lettersAto(QChar last) {
    QStringList out;
    for (char16_t c = u'A'; c <= last.unicode(); ++c)
        out << QString(QChar(c));
    return out;
}

// qFatal ends the whole test run, not just the current slot, when the block is of another kind.
template <class Kind>
const Kind &as(const ContentBlock &block) {
    const Kind *kind = std::get_if<Kind>(&block);
    if (!kind)
        qFatal("a block of another kind");
    return *kind;
}

// Gives an empty list when first > last.
QList<int> range(int first, int last) {
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

// Parts are numbered from 1. at() throws for a part the paper lacks.
const std::vector<QuestionGroup> &groupsOf(int part) { return listeningTest1().parts.at(part - 1).groups; }

// Every typed question with the texts of its group: the instruction lines and
// the text of the block (cell) that holds its gap.
struct TypedQuestion {
    int part;
    int number;
    QStringList instructions;
    QString holder;
};

// Only text blocks and table cells are searched for gaps. The walk goes part, group, block, cell
// in order, so entries come in reading order. A text with two gaps gives two entries with the same
// holder.
QList<TypedQuestion> typedQuestions() {
    QList<TypedQuestion> out;
    for (const auto &part : listeningTest1().parts)
        for (const auto &group : part.groups)
            for (const auto &block : group.blocks) {
                QStringList texts;
                if (const auto *t = std::get_if<TextBlock>(&block))
                    texts << t->text;
                if (const auto *t = std::get_if<TableBlock>(&block))
                    for (const auto &row : t->rows)
                        texts << row;
                for (const auto &text : texts)
                    for (int n : gapNumbersIn(text))
                        out.append({part.number, n, group.instructions, text});
            }
    return out;
}

} // namespace

class TestListeningPaper : public QObject {
    Q_OBJECT
private slots:
    // Runs first: it builds the paper.
    void audioComesFromTheRegionAtFirstUse();
    void identity();
    void groups_data();
    void groups();
    void everyQuestionOnceWithAKey();
    void partOneBlocks();
    void partTwoBlocks();
    void partThreeBlocks();
    void partFourBlocks();
    void letterKeysAreOptions();
    void typedAnswersComeFromTheScript();
    void wordLimits_data();
    void wordLimits();
    void typedAnswersFitTheirLimit();
    void threeAnswersAcceptTwoForms();
};

// Each platform probe is given a fixed Iranian answer, so the service starts from these values
// instead of the host's.
void TestListeningPaper::audioComesFromTheRegionAtFirstUse() {
    AppFixture fx;
    RegionService::Platform iran;
    iran.timezoneName = [] { return QStringLiteral("Asia/Tehran"); };
    iran.uiLocaleCountry = []() -> std::optional<QString> { return QStringLiteral("IR"); };
    iran.osLocaleName = [] { return QStringLiteral("fa_IR"); };
    RegionService::setPlatform(iran);
    // waitTask blocks until initialization finishes, so the region is settled before
    // listeningTest1() first builds the paper.
    waitTask(RegionService::initialize());

    const ListeningTest &paper = listeningTest1();
    const QString url = Endpoints::builtIn(Endpoint::StorageFirst) + "/Listening/Listening.Test.1.mp3";
    QCOMPARE(paper.audio, url);
    QVERIFY(paper.isAudioRemote());

    // Later in the run the region is forgotten; the paper keeps its address.
    RegionService::reset();
    // After reset the service would give a different address, so keeping the old one shows the
    // paper was not rebuilt from the region.
    QVERIFY(RegionService::listeningAudioUrl() != url);
    QCOMPARE(listeningTests().size(), std::size_t(1));
    // The same address in memory shows the list holds one paper and hands back the object built
    // earlier.
    QCOMPARE(&listeningTests().front(), &paper);
    QCOMPARE(listeningTest1().audio, url);
}

void TestListeningPaper::identity() {
    const ListeningTest &paper = listeningTest1();
    QCOMPARE(paper.title, QStringLiteral("Listening Test 1"));
    QCOMPARE(paper.subtitle, QStringLiteral("Sailing courses · Film makeup · Ocean biodiversity · Rubber"));
    // 2400 s is forty minutes.
    QCOMPARE(paper.duration, Seconds(2400));
    QCOMPARE(paper.parts.size(), std::size_t(4));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(paper.parts[i].number, i + 1);
}

void TestListeningPaper::groups_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("instructions");
    QTest::addColumn<int>("lineFromPaper"); // an instruction line the paper writes itself, or -1

    const QString oneWordOnly = "Write ONE WORD ONLY for each answer.";
    const QString chooseTwo = "Choose TWO letters, A-E.";
    // Each row gives the part (from 1), the group's index within that part, the heading, and the
    // expected instruction lines.
    QTest::newRow("1-6") << 1 << 0 << "Questions 1-6"
                         << QStringList{"Complete the table below.",
                                        "Write ONE WORD AND/OR A NUMBER for each answer."}
                         << -1;
    QTest::newRow("7-10") << 1 << 1 << "Questions 7-10"
                          << QStringList{"Complete the notes below.", oneWordOnly} << -1;
    QTest::newRow("11-16") << 2 << 0 << "Questions 11-16"
                           << QStringList{"Choose the correct letter, A, B or C."} << -1;
    QTest::newRow("17-20") << 2 << 1 << "Questions 17-20"
                           << QStringList{QString(), "Write the correct letter, A, B, or C, next to Questions 17-20."}
                           << 0;
    QTest::newRow("21-22") << 3 << 0 << "Questions 21-22" << QStringList{chooseTwo} << -1;
    QTest::newRow("23-24") << 3 << 1 << "Questions 23-24" << QStringList{chooseTwo} << -1;
    QTest::newRow("25-30") << 3 << 2 << "Questions 25-30"
                           << QStringList{QString(), "Choose SIX answers from the box and write the correct "
                                                     "letter, A-H, next to Questions 25-30."}
                           << 0;
    QTest::newRow("31-40") << 4 << 0 << "Questions 31-40"
                           << QStringList{"Complete the notes below.", oneWordOnly} << -1;
}

void TestListeningPaper::groups() {
    QFETCH(int, part);
    QFETCH(int, index);
    QFETCH(QString, heading);
    QFETCH(QStringList, instructions);
    QFETCH(int, lineFromPaper);
    const auto &all = groupsOf(part);
    // The expected group counts are two in parts 1 and 2, three in part 3 and one in part 4,
    // matching the rows above.
    QCOMPARE(int(all.size()), part == 1 || part == 2 ? 2 : part == 3 ? 3 : 1);
    const QuestionGroup &group = all.at(index);
    QCOMPARE(group.heading, heading);
    QCOMPARE(group.instructions.size(), instructions.size());
    for (int i = 0; i < instructions.size(); ++i) {
        if (i == lineFromPaper) {
            // The question line of the group: a question of its own.
            QVERIFY(group.instructions[i].endsWith(u'?'));
            continue;
        }
        QCOMPARE(group.instructions[i], instructions[i]);
    }
}

void TestListeningPaper::everyQuestionOnceWithAKey() {
    const ListeningTest &paper = listeningTest1();
    QList<int> all;
    // A number held by two blocks would leave 41 entries after sorting, and a missing number would
    // shift the list. Either way the comparison with 1..40 fails.
    for (const ContentBlock *block : paper.blocks())
        all.append(questionNumbers(*block));
    std::sort(all.begin(), all.end());
    QCOMPARE(all, range(1, 40)); // each number in exactly one block, once

    QCOMPARE(paper.answerKey.size(), std::size_t(40));
    QCOMPARE(paper.answerKey.begin()->first, 1);
    QCOMPARE(paper.answerKey.rbegin()->first, 40);
    // Every accepted form must be non-empty and have no blanks around it. The failure message
    // names the question.
    for (const auto &[number, accepted] : paper.answerKey) {
        QVERIFY2(!accepted.isEmpty(), qPrintable(QString::number(number)));
        for (const auto &answer : accepted)
            QVERIFY2(!answer.isEmpty() && answer == answer.trimmed(), qPrintable(QString::number(number)));
    }

    // Part p holds questions p*10-9 to p*10; for example, part 2 holds 11..20.
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(paper.parts[p - 1].questionNumbers(), range(p * 10 - 9, p * 10));
}

void TestListeningPaper::partOneBlocks() {
    const auto &groups = groupsOf(1);
    QCOMPARE(groups[0].blocks.size(), std::size_t(1));
    const auto &table = as<TableBlock>(groups[0].blocks[0]);
    QCOMPARE(table.header.size(), 4);
    QCOMPARE(table.rows.size(), std::size_t(2));
    QList<int> rowGaps[2];
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(table.rows[r].size(), 4);
        QVERIFY(gapNumbersIn(table.rows[r][0]).isEmpty()); // the first cell names the row
        for (const auto &cell : table.rows[r]) {
            rowGaps[r].append(gapNumbersIn(cell));
            // Splitting on a blank line counts paragraphs, and more than two fails with the cell's
            // text.
            QVERIFY2(cell.split(QStringLiteral("\n\n")).size() <= 2, qPrintable(cell)); // at most two paragraphs
        }
    }
    QCOMPARE(rowGaps[0], QList<int>{1});
    QCOMPARE(rowGaps[1], range(2, 6));

    // The notes are one heading then five bullets. Four bullets hold one gap each, 7 to 10, and
    // one holds none.
    const auto &notes = groups[1].blocks;
    QCOMPARE(notes.size(), std::size_t(6));
    QVERIFY(as<TextBlock>(notes[0]).style == TextStyleKind::heading);
    QList<int> gaps;
    int bulletsWithGap = 0;
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const auto &text = as<TextBlock>(notes[i]);
        QVERIFY(text.style == TextStyleKind::bullet);
        const auto own = gapNumbersIn(text.text);
        QVERIFY(own.size() <= 1);
        bulletsWithGap += int(own.size());
        gaps.append(own);
    }
    QCOMPARE(bulletsWithGap, 4);
    QCOMPARE(gaps, range(7, 10));
}

void TestListeningPaper::partTwoBlocks() {
    const auto &groups = groupsOf(2);
    QCOMPARE(groups[0].blocks.size(), std::size_t(6));
    for (int i = 0; i < 6; ++i) {
        // The six choice blocks are numbered 11 to 16 in order, each with options A to C.
        const auto &choice = as<ChoiceBlock>(groups[0].blocks[i]);
        QCOMPARE(choice.number, 11 + i);
        QVERIFY(!choice.question.isEmpty());
        QCOMPARE(lettersOf(choice.options), lettersAto(u'C'));
    }
    QCOMPARE(groups[1].blocks.size(), std::size_t(1));
    const auto &grid = as<GridBlock>(groups[1].blocks[0]);
    QVERIFY(!grid.title);
    QCOMPARE(lettersOf(grid.options), lettersAto(u'C'));
    QCOMPARE(grid.questionNumbers(), range(17, 20));
}

void TestListeningPaper::partThreeBlocks() {
    const auto &groups = groupsOf(3);
    const QList<int> pairs[2] = {{21, 22}, {23, 24}};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(groups[i].blocks.size(), std::size_t(1));
        const auto &pick = as<MultiSelectBlock>(groups[i].blocks[0]);
        QCOMPARE(pick.numbers, pairs[i]);
        QVERIFY(!pick.question.isEmpty());
        QCOMPARE(lettersOf(pick.options), lettersAto(u'E'));
    }
    QCOMPARE(groups[2].blocks.size(), std::size_t(1));
    const auto &box = as<BoxMatchBlock>(groups[2].blocks[0]);
    QVERIFY(!box.title);
    // Without reuse, each box letter must key at most one question; letterKeysAreOptions checks
    // this.
    QVERIFY(!box.allowReuse);
    QCOMPARE(lettersOf(box.options), lettersAto(u'H'));
    QCOMPARE(box.questionNumbers(), range(25, 30));
}

void TestListeningPaper::partFourBlocks() {
    const auto &blocks = groupsOf(4)[0].blocks;
    // Twenty-three text blocks: 4 headings, 3 captions, 16 bullets and no body text. Only bullets
    // may carry gaps: ten bullets with one gap each, 31 to 40.
    QCOMPARE(blocks.size(), std::size_t(23));
    QMap<TextStyleKind, int> styles;
    QList<int> gaps;
    int gapBullets = 0;
    int onlyGap = 0;
    for (const auto &block : blocks) {
        const auto &text = as<TextBlock>(block);
        ++styles[text.style];
        const auto own = gapNumbersIn(text.text);
        if (text.style != TextStyleKind::bullet) {
            QVERIFY2(own.isEmpty(), qPrintable(text.text));
            continue;
        }
        QVERIFY(own.size() <= 1);
        gapBullets += int(own.size());
        gaps.append(own);
        // Counts a bullet whose whole text is its gap marker, such as "{35}".
        if (!own.isEmpty() && text.text == QStringLiteral("{%1}").arg(own[0]))
            ++onlyGap;
    }
    QCOMPARE(styles[TextStyleKind::heading], 4);
    QCOMPARE(styles[TextStyleKind::caption], 3);
    QCOMPARE(styles[TextStyleKind::bullet], 16);
    QCOMPARE(styles[TextStyleKind::body], 0);
    QCOMPARE(gapBullets, 10);
    QCOMPARE(gaps, range(31, 40)); // in reading order
    QCOMPARE(onlyGap, 1);
    QVERIFY(as<TextBlock>(blocks[0]).style == TextStyleKind::heading);
}

void TestListeningPaper::letterKeysAreOptions() {
    const ListeningTest &paper = listeningTest1();
    // at() throws if a letter question has no key.
    auto keyOf = [&](int number) { return paper.answerKey.at(number); };
    // A letter question must have exactly one accepted answer, and it must be one of its block's
    // option letters.
    auto checkOne = [&](int number, const std::vector<ChoiceOption> &options) {
        const QStringList key = keyOf(number);
        QCOMPARE(key.size(), 1);
        QVERIFY2(lettersOf(options).contains(key[0]), qPrintable(QString::number(number)));
    };
    int letterQuestions = 0;
    for (const ContentBlock *block : paper.blocks()) {
        if (const auto *b = std::get_if<ChoiceBlock>(block)) {
            checkOne(b->number, b->options);
            ++letterQuestions;
        } else if (const auto *b = std::get_if<GridBlock>(block)) {
            for (const auto &item : b->items)
                checkOne(item.number, b->options), ++letterQuestions;
        } else if (const auto *b = std::get_if<BoxMatchBlock>(block)) {
            QStringList used;
            for (const auto &item : b->items) {
                checkOne(item.number, b->options), ++letterQuestions;
                used << keyOf(item.number)[0];
            }
            used.removeDuplicates();
            // Keys B, D, B for three items leave two letters after removing duplicates, and 2 ≠ 3
            // fails.
            QCOMPARE(used.size(), int(b->items.size())); // no letter twice without reuse
        } else if (const auto *b = std::get_if<MultiSelectBlock>(block)) {
            QStringList letters;
            for (int n : b->numbers) {
                checkOne(n, b->options), ++letterQuestions;
                letters << keyOf(n)[0];
            }
            letters.removeDuplicates();
            // The two letters of a pair must differ; which number gets which letter is not
            // checked.
            QCOMPARE(letters.size(), int(b->numbers.size())); // a different letter per number
        }
    }
    // 6 choice + 4 grid + 4 pick-two + 6 box questions = 20.
    QCOMPARE(letterQuestions, 20);
}

void TestListeningPaper::typedAnswersComeFromTheScript() {
    const auto sections = transcriptSections();
    QCOMPARE(sections.keys(), (QList<int>{1, 2, 3, 4}));
    const auto typed = typedQuestions();
    // The typed questions are 1 to 10 and 31 to 40.
    QCOMPARE(typed.size(), 20);
    // value() gives 0 for a section not yet searched, so its first answer is looked for from the
    // start.
    QMap<int, qsizetype> position; // per section, where the last answer was heard
    int last = 0;
    for (const auto &q : typed) {
        QVERIFY(q.number > last); // question order is reading order
        last = q.number;
        const QString answer = listeningTest1().answerKey.at(q.number).first();
        const QString &section = sections[q.part];
        // Only the first accepted form must be heard. The search starts after the previous answer
        // in the same section, so answers must come in order: an answer found at 500 with length 6
        // moves the next search to 506.
        const qsizetype at = findWord(section, answer, position.value(q.part));
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1: «%2» not heard in order").arg(q.number).arg(answer)));
        position[q.part] = at + answer.size();
        // The note around the gap does not hold the answer itself.
        const QString note = QString(q.holder).replace(gapPattern(), QStringLiteral(" "));
        for (const auto &form : listeningTest1().answerKey.at(q.number))
            QVERIFY2(findWord(note, form, 0) < 0, qPrintable(q.holder));
    }
}

void TestListeningPaper::wordLimits_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("numbers");
    QTest::newRow("one word") << "Write ONE WORD ONLY for each answer." << 1 << 0;
    QTest::newRow("one word, number") << "Write ONE WORD AND/OR A NUMBER for each answer." << 1 << 1;
    QTest::newRow("two words, number") << "Write NO MORE THAN TWO WORDS AND/OR A NUMBER for each answer." << 2 << 1;
    QTest::newRow("three words") << "Write NO MORE THAN THREE WORDS for each answer." << 3 << 0;
    QTest::newRow("none") << "Complete the notes below." << -1 << 0;
}

void TestListeningPaper::wordLimits() {
    QFETCH(QString, line);
    QFETCH(int, words);
    QFETCH(int, numbers);
    QCOMPARE(limitOf({line}), (WordLimit{words, numbers}));
    // A line with no limit has nothing more to probe.
    if (words < 1)
        return;
    // Each probe tests one rule: "harbour" fits any limit, "325" needs a number allowed, "left
    // hand" needs two words, and "June 14" needs a word and a number.
    QVERIFY(fits(QStringLiteral("harbour"), limitOf({line})));
    QCOMPARE(fits(QStringLiteral("325"), limitOf({line})), numbers == 1);
    QCOMPARE(fits(QStringLiteral("left hand"), limitOf({line})), words >= 2);
    QCOMPARE(fits(QStringLiteral("June 14"), limitOf({line})), numbers == 1);
}

void TestListeningPaper::typedAnswersFitTheirLimit() {
    for (const auto &q : typedQuestions()) {
        const WordLimit limit = limitOf(q.instructions);
        // A group whose lines set no limit fails here, since fits() would refuse every answer
        // under it.
        QVERIFY2(limit.words >= 1, qPrintable(q.instructions.join(u' ')));
        for (const auto &form : listeningTest1().answerKey.at(q.number))
            QVERIFY2(fits(form, limit), qPrintable(QStringLiteral("%1: «%2»").arg(q.number).arg(form)));
    }
}

void TestListeningPaper::threeAnswersAcceptTwoForms() {
    QStringList kinds;
    for (const auto &q : typedQuestions()) {
        const QStringList forms = listeningTest1().answerKey.at(q.number);
        for (const auto &form : forms)
            QVERIFY2(!comparisonForm(form).isEmpty(), qPrintable(form)); // something left to compare
        if (forms.size() == 1)
            continue;
        // A typed question has one or two forms, and a pair must differ after normalizing.
        QCOMPARE(forms.size(), 2);
        const QString a = forms[0];
        const QString b = forms[1];
        QVERIFY(comparisonForm(a) != comparisonForm(b)); // each form catches answers the other misses
        // NFD splits "é" into "e" plus a combining accent, and removing \p{Mn} leaves "cafe". Only
        // the first form is stripped, so the accented form must come first.
        if (a.normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("\\p{Mn}"))) == b)
            kinds << QStringLiteral("accent");
        else if (a == b + u's' || b == a + u's')
            kinds << QStringLiteral("plural");
        else if (a.toInt() > 0 || b.toInt() > 0)
            kinds << QStringLiteral("number");
        else
            kinds << a + u'/' + b;
    }
    // After sorting, exactly three two-form questions must remain, one of each kind. Any other
    // pair puts "a/b" in the list and fails the comparison.
    kinds.sort();
    QCOMPARE(kinds, (QStringList{"accent", "number", "plural"}));
}

QUILLET_GUILESS_TEST_MAIN(TestListeningPaper)
#include "tst_mocktest_listening_paper.moc"
