// Exercise builders of sentence practice and the ECMAScript-style text helpers.
#include "core/base/ecma_text.h"
#include "core/sentences/sentence_practice_exercises.h"
#include "support/test_main.h"

#include <QRandomGenerator>
#include <QtTest>

using Ex = SentencePracticeExercises;

namespace {

// Shared sample. Its content words are government, invest, money, public and transport; most rows
// below trace it.
const QString kGovernment = QStringLiteral("The government should invest more money in public transport.");
const QString kStudents =
    QStringLiteral("Many students prefer studying abroad because it broadens their horizons.");

// Goes through vocabWordSet, which trims, lower-cases, drops blank entries and removes duplicates,
// as stopListAndVocabSet shows.
QSet<QString> vocabOf(const QStringList &words) { return Ex::vocabWordSet(words); }

// An empty list stands for "none": no builder returns an empty list as a value.
QStringList orEmpty(const std::optional<QStringList> &v) { return v.value_or(QStringList{}); }

// The placeholder that builders put in place of blank i, e.g. index 12 between the two bracket
// characters.
QString mark(int i) { return Ex::blankMarker(i); }

}  // namespace

class TestExerciseBuilders : public QObject {
    Q_OBJECT

private slots:
    void ecmaSpaceClass();
    void ecmaWholeWord_data();
    void ecmaWholeWord();
    void ecmaSplitTrimReplace();

    void stopListAndVocabSet();
    void contentWords();
    void rankClozeWords_data();
    void rankClozeWords();
    void makeCloze_data();
    void makeCloze();
    void makeMcq();
    void mcqOptionsAreShuffled();
    void unscrambleChunks_data();
    void unscrambleChunks();
    void glueChunks();
    void dictationWords_data();
    void dictationWords();
    void splitSentences_data();
    void splitSentences();

    void hostileTextNeverBreaksABuilder();
};

// A failing code unit is printed in hex, so the message names it. Only ASCII letters, digits and
// underscore are word characters; every non-ASCII character listed, letter or digit, is rejected.
void TestExerciseBuilders::ecmaSpaceClass() {
    for (char16_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2000, 0x2005, 0x200A,
                       0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF})
        QVERIFY2(ecma::isSpace(QChar(c)), qPrintable(QString::number(c, 16)));
    // NEL is Unicode white space but not in the ECMAScript class; U+200B is a format character.
    for (char16_t c : {0x00, 0x85, 0x180E, 0x200B, 0x41, 0xD800, 0xDFFF})
        QVERIFY2(!ecma::isSpace(QChar(c)), qPrintable(QString::number(c, 16)));

    for (char16_t c : {u'a', u'z', u'A', u'Z', u'0', u'9', u'_'})
        QVERIFY(ecma::isWordChar(QChar(c)));
    for (char16_t c : {u'\'', u'-', u' ', u'\u00E9', u'\u0430', u'\uFF21', u'\u0660'})
        QVERIFY(!ecma::isWordChar(QChar(c)));
}

// A match counts only where the character before and after it is not a word character, or is a
// text edge. A word ending in an apostrophe therefore needs a word character after it: "students'
// work" gives -1, "students'x" gives 0. The result is the match index or -1.
void TestExerciseBuilders::ecmaWholeWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << "I like money." << "money" << 0 << 7;
    QTest::newRow("case-sensitive") << "Money and money" << "money" << 0 << 10;
    // The "money" inside "moneybags" is followed by a letter, so the match is the later one at 10.
    QTest::newRow("inside a longer word") << "moneybags money" << "money" << 0 << 10;
    QTest::newRow("digit after") << "covid19 spread" << "covid" << 0 << -1;
    QTest::newRow("underscore after") << "stadium_name" << "stadium" << 0 << -1;
    // é is not a word character, so "sum" is bounded on both sides and found at index 2.
    QTest::newRow("non-ASCII letters are boundaries") << "r\u00E9sum\u00E9" << "sum" << 0 << 2;
    QTest::newRow("trailing apostrophe then space") << "students' work" << "students'" << 0 << -1;
    QTest::newRow("trailing apostrophe then letter") << "students'x" << "students'" << 0 << 0;
    QTest::newRow("leading apostrophe after space") << "x 'tis" << "'tis" << 0 << -1;
    QTest::newRow("leading apostrophe after letter") << "x'tis" << "'tis" << 0 << 1;
    QTest::newRow("contraction prefix") << "don't go" << "don" << 0 << 0;
    // Starting at 1 skips the "go" at 0; the next whole "go" is at 3.
    QTest::newRow("from skips earlier") << "go go go" << "go" << 1 << 3;
    QTest::newRow("regex specials are literal") << "a.b a+b" << "a+b" << 0 << 4;
    // An empty word matches at the first place where a non-word and a word character meet: between
    // the second space and "a", index 2.
    QTest::newRow("empty word at first boundary") << "  ab" << "" << 0 << 2;
    QTest::newRow("empty text") << "" << "a" << 0 << -1;
    // The lone surrogates count as non-word characters, so "word" is found at 1.
    QTest::newRow("lone surrogates around") << QChar(0xD800) + QString("word") + QChar(0xDC00)
                                            << "word" << 0 << 1;
}

void TestExerciseBuilders::ecmaWholeWord() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, from);
    QFETCH(int, expected);
    // The expected value is cast to qsizetype because QCOMPARE needs both sides of one type.
    QCOMPARE(ecma::indexOfWholeWord(text, word, from), qsizetype(expected));
}

void TestExerciseBuilders::ecmaSplitTrimReplace() {
    QCOMPARE(ecma::splitOnSpace(QStringLiteral("\u2003a\u00A0\u00A0b\u0085c\uFEFF")),
             (QStringList{"a", "b\u0085c"}));
    QCOMPARE(ecma::splitOnSpace(QStringLiteral(" \t\n ")), QStringList{});
    QCOMPARE(ecma::splitOnSpace(QString()), QStringList{});
    QCOMPARE(ecma::trimmed(QStringLiteral("\uFEFF x y\u3000\u2029")), QStringLiteral("x y"));
    QCOMPARE(ecma::trimmed(QStringLiteral("\u0085x")), QStringLiteral("\u0085x"));
    QCOMPARE(ecma::replaceSpaceRuns(QStringLiteral(" a \t\u00A0b\n"), QStringLiteral(" ")),
             QStringLiteral(" a b "));
}

void TestExerciseBuilders::stopListAndVocabSet() {
    // The stop list holds 79 words; "it" is not one of them, though other filters may still drop
    // it.
    QCOMPARE(Ex::stopWords().size(), 79);
    for (const char *w : {"the", "should", "more", "many", "because", "give", "like"})
        QVERIFY(Ex::stopWords().contains(QString::fromLatin1(w)));
    QVERIFY(!Ex::stopWords().contains("it"));

    // Entries are trimmed of all white space, lower-cased and deduplicated ("Invest" and "invest"
    // become one). Inner spaces are kept, so "public transport" stays one entry.
    QCOMPARE(Ex::vocabWordSet({"  Invest ", "", "   ", "PUBLIC transport", "\u00A0Money\uFEFF", "invest"}),
             (QSet<QString>{"invest", "public transport", "money"}));
    QCOMPARE(Ex::vocabWordSet({}), QSet<QString>{});
    QCOMPARE(mark(0), QStringLiteral("\u27E60\u27E7"));
    QCOMPARE(mark(12), QStringLiteral("\u27E612\u27E7"));
}

// Content words are lower-cased runs of ASCII letters and apostrophes, with stop words removed. In
// the second text, "2024", the dash, "well-known" and "Cafés" break runs. "Cafés" leaves "caf",
// which is too short to survive, while the repeated "trees" stays twice.
void TestExerciseBuilders::contentWords() {
    QCOMPARE(Ex::contentWords(kGovernment),
             (QStringList{"government", "invest", "money", "public", "transport"}));
    // Digits, hyphens, dashes and non-ASCII letters end runs; repeats stay.
    QCOMPARE(Ex::contentWords(QStringLiteral("The government's 2024 budget\u2014well-known, very "
                                             "large. Trees, trees! Caf\u00E9s")),
             (QStringList{"government's", "budget", "well", "known", "large", "trees", "trees"}));
    QCOMPARE(Ex::contentWords(QString()), QStringList{});
}

// Vocabulary matches come first, in sentence order, whatever their length or stop-word status. The
// rest follow longest first, with ties in sentence order. For kGovernment that gives government
// (10), transport (9), invest (6) and public (6) tied in sentence order, then money (5).
void TestExerciseBuilders::rankClozeWords_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("vocab");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("longest first, ties in sentence order")
        << kGovernment << QStringList{}
        << QStringList{"government", "transport", "invest", "public", "money"};
    QTest::newRow("vocabulary word first") << kGovernment << QStringList{"Invest"}
                                           << QStringList{"invest", "government", "transport",
                                                          "public", "money"};
    QTest::newRow("vocabulary words in sentence order, any length")
        << kGovernment << QStringList{"transport", "in", "the"}
        << QStringList{"The", "in", "transport", "government", "invest", "public", "money"};
    // Runs are single words, so a two-word entry can never match one and the ranking is as with no
    // vocabulary.
    QTest::newRow("two-word vocabulary entry never matches a run")
        << kGovernment << QStringList{"public transport"}
        << QStringList{"government", "transport", "invest", "public", "money"};
    QTest::newRow("students") << kStudents << QStringList{}
                              << QStringList{"students", "studying", "broadens", "horizons",
                                             "prefer", "abroad"};
    // The second "practice" is a repeat, checked without case, so only the first form "Practice"
    // (8) is ranked, ahead of perfect (7) and makes (5).
    QTest::newRow("repeated word once, first form kept")
        << "Practice makes practice perfect." << QStringList{}
        << QStringList{"Practice", "perfect", "makes"};
    // The hyphen splits the token, so "well" and "known" rank as separate runs behind "author".
    QTest::newRow("hyphenated token splits")
        << "A well-known author." << QStringList{} << QStringList{"author", "known", "well"};
    QTest::newRow("apostrophes belong to runs")
        << "Don't forget tomorrow's meeting." << QStringList{}
        << QStringList{"tomorrow's", "meeting", "forget", "Don't"};
    // Every run here is a stop word or too short, so nothing is ranked.
    QTest::newRow("only stop and short words") << "I like it a lot." << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{"word"} << QStringList{};
}

void TestExerciseBuilders::rankClozeWords() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, vocab);
    QFETCH(QStringList, expected);
    // vocabOf normalises the vocabulary first, as the builders expect a normalised set.
    QCOMPARE(Ex::_rankClozeWords(sentence, vocabOf(vocab)), expected);
}

// An empty expected text means no item. Blanks are numbered in sentence order, not rank order:
// with three blanks the ranking picks government, transport and invest, and they become markers 0,
// 1 and 2 as government, invest, transport.
void TestExerciseBuilders::makeCloze_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("vocab");
    QTest::addColumn<int>("maxBlanks");
    QTest::addColumn<QString>("text");  // empty: no item
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("one blank, empty vocabulary")
        << kGovernment << QStringList{} << 1
        << "The " + mark(0) + " should invest more money in public transport."
        << QStringList{"government"};
    QTest::newRow("one blank, vocabulary word")
        << kGovernment << QStringList{"invest"} << 1
        << "The government should " + mark(0) + " more money in public transport."
        << QStringList{"invest"};
    QTest::newRow("two blanks in sentence order")
        << kGovernment << QStringList{"transport"} << 2
        << "The " + mark(0) + " should invest more money in public " + mark(1) + "."
        << QStringList{"government", "transport"};
    QTest::newRow("three blanks") << kGovernment << QStringList{} << 3
                                  << "The " + mark(0) + " should " + mark(1) +
                                         " more money in public " + mark(2) + "."
                                  << QStringList{"government", "invest", "transport"};
    QTest::newRow("students")
        << kStudents << QStringList{} << 1
        << "Many " + mark(0) + " prefer studying abroad because it broadens their horizons."
        << QStringList{"students"};
    // "students'" ranks first but never matches as a whole word, so the blank falls to "improved",
    // which outranks "results".
    QTest::newRow("trailing apostrophe is never blanked")
        << "The students' results improved." << QStringList{} << 1
        << "The students' results " + mark(0) + "." << QStringList{"improved"};
    // "'Tis" cannot match either, so two blanks were asked for but only "season" is blanked.
    QTest::newRow("leading apostrophe is never blanked")
        << "'Tis the season" << QStringList{} << 2 << "'Tis the " + mark(0)
        << QStringList{"season"};
    QTest::newRow("inner apostrophe is fine")
        << "Don't forget tomorrow's meeting." << QStringList{} << 1
        << "Don't forget " + mark(0) + " meeting." << QStringList{"tomorrow's"};
    // "stadium" and "name" sit in one word-character run joined by the underscore, so neither
    // matches and "banner" gets the blank.
    QTest::newRow("underscore joins a word")
        << "The stadium_name banner" << QStringList{} << 1 << "The stadium_name " + mark(0)
        << QStringList{"banner"};
    // Only the first "recycle" is replaced; the second stays as text.
    QTest::newRow("only the first occurrence is blanked")
        << "We recycle paper and we recycle glass." << QStringList{} << 2
        << "We " + mark(0) + " " + mark(1) + " and we recycle glass."
        << QStringList{"recycle", "paper"};
    QTest::newRow("short vocabulary word")
        << "I ran to the bus stop." << QStringList{"bus"} << 1
        << "I ran to the " + mark(0) + " stop." << QStringList{"bus"};
    QTest::newRow("non-ASCII letters bound a word")
        << "r\u00E9sum\u00E9 writing" << QStringList{"sum"} << 1
        << "r\u00E9" + mark(0) + "\u00E9 writing" << QStringList{"sum"};
    // "public transport" is not a single run, so the blank falls back to the top-ranked
    // "government".
    QTest::newRow("two-word vocabulary entry")
        << kGovernment << QStringList{"public transport"} << 1
        << "The " + mark(0) + " should invest more money in public transport."
        << QStringList{"government"};
    QTest::newRow("no candidate") << "I like it a lot." << QStringList{} << 1 << QString()
                                  << QStringList{};
    // Both candidates fail the whole-word check ("students'" before a space, "work's" before an
    // underscore), so no item is made even with two blanks.
    QTest::newRow("no candidate matches as a whole word")
        << "Students' work's_done" << QStringList{} << 2 << QString() << QStringList{};
    QTest::newRow("zero blanks asked") << kGovernment << QStringList{} << 0 << QString()
                                       << QStringList{};
    QTest::newRow("empty sentence") << "" << QStringList{} << 1 << QString() << QStringList{};
}

void TestExerciseBuilders::makeCloze() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, vocab);
    QFETCH(int, maxBlanks);
    QFETCH(QString, text);
    QFETCH(QStringList, answers);

    const auto item = Ex::makeCloze(sentence, vocabOf(vocab), maxBlanks);
    // Whether an item exists must match whether the row expects text.
    QCOMPARE(item.has_value(), !text.isEmpty());
    if (item) {
        QCOMPARE(item->text, text);
        QCOMPARE(item->answers, answers);
    }
}

// A fixed seed keeps the picks and shuffles the same on every run.
void TestExerciseBuilders::makeMcq() {
    const QSet<QString> none;
    QRandomGenerator rng(7);

    // Sentence words, case variants and repeats are not distractors.
    const QStringList thinPool{"Government", "transport", "policy", "POLICY", "Policy", "money"};
    // Pool words found in the sentence are dropped, checked without case. The three spellings of
    // "policy" collapse to one, so a single distractor is left.
    QCOMPARE(Ex::_pickDistractors("government", kGovernment, thinPool, &rng), QStringList{"policy"});
    // One distractor is not enough for an item, nor is an empty pool.
    QVERIFY(!Ex::makeMcq(kGovernment, none, thinPool, &rng));
    QVERIFY(!Ex::makeMcq(kGovernment, none, {}, &rng));

    // Exactly two usable words: three options.
    auto two = Ex::makeMcq(kGovernment, none, {"policy", "Budget", "public"}, &rng);
    QVERIFY(two);
    QCOMPARE(two->text, "The " + mark(0) + " should invest more money in public transport.");
    QCOMPARE(two->answer, QStringLiteral("government"));
    // Options are compared as a set because their order is shuffled; distractors come back
    // lower-cased ("Budget" becomes "budget").
    QCOMPARE(QSet<QString>(two->options.begin(), two->options.end()),
             (QSet<QString>{"government", "policy", "budget"}));
    QCOMPARE(two->options.size(), 3);

    // Many usable words: three distractors, all distinct and outside the sentence.
    const QStringList pool{"policy", "budget", "tax", "roads", "railways", "policy", "The", "invest"};
    // "the" and "invest" are words of the sentence, so only the first five can be picked.
    for (int i = 0; i < 20; ++i) {
        // The vocabulary makes "invest" the answer over the longer "government".
        auto mcq = Ex::makeMcq(kGovernment, vocabOf({"Invest"}), pool, &rng);
        QVERIFY(mcq);
        QCOMPARE(mcq->answer, QStringLiteral("invest"));
        QCOMPARE(mcq->text, "The government should " + mark(0) + " more money in public transport.");
        QCOMPARE(mcq->options.size(), 4);
        QCOMPARE(QSet<QString>(mcq->options.begin(), mcq->options.end()).size(), 4);
        QVERIFY(mcq->options.contains("invest"));
        for (const QString &o : mcq->options)
            QVERIFY(o == "invest" || pool.contains(o));
    }

    // The answer is lower-cased though the blank keeps the sentence's case.
    auto upper = Ex::makeMcq("Governments regulate markets.", none, {"policy", "budget"}, &rng);
    // Lower-casing covers only the answer; the blank itself starts the text with no "Governments"
    // left.
    QVERIFY(upper);
    QCOMPARE(upper->answer, QStringLiteral("governments"));
    QCOMPARE(upper->text, mark(0) + " regulate markets.");

    // No candidate word means no item, however rich the pool.
    QVERIFY(!Ex::makeMcq("I like it a lot.", none, {"policy", "budget", "tax"}, &rng));
}

// Over 100 draws with seed 11, the answer must land in all four slots and each of the five pool
// words must show up as the first distractor. Both the choice of distractors and their order vary.
void TestExerciseBuilders::mcqOptionsAreShuffled() {
    QRandomGenerator rng(11);
    QSet<qsizetype> answerPositions;
    QSet<QString> firstDistractors;
    for (int i = 0; i < 100; ++i) {
        auto mcq = Ex::makeMcq(kGovernment, {}, {"policy", "budget", "tax", "roads", "rail"}, &rng);
        QVERIFY(mcq);
        answerPositions.insert(mcq->options.indexOf(mcq->answer));
        firstDistractors.insert(mcq->options.at(mcq->options.at(0) == mcq->answer ? 1 : 0));
    }
    QCOMPARE(answerPositions.size(), 4);
    QCOMPARE(firstDistractors.size(), 5);

    // The same seed gives the same question.
    QRandomGenerator a(3), b(3);
    const QStringList pool{"policy", "budget", "tax", "roads", "rail"};
    // The optional results are compared whole, so the text, answer and option order must all
    // repeat.
    QCOMPARE(Ex::makeMcq(kGovernment, {}, pool, &a), Ex::makeMcq(kGovernment, {}, pool, &b));
}

// An empty expected list stands for none. Rows show that no anchor, a three-token sentence, or
// glue merging down to two chunks gives none. Expected chunks joined with single spaces rebuild
// the white-space tokens.
void TestExerciseBuilders::unscrambleChunks_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("vocab");
    QTest::addColumn<QStringList>("expected");  // empty: none

    QTest::newRow("leading glue joins the next chunk")
        << kGovernment << QStringList{}
        << QStringList{"The government", "should invest more money in public", "transport."};
    QTest::newRow("students")
        << kStudents << QStringList{}
        << QStringList{"Many students", "prefer", "studying",
                       "abroad because it broadens their horizons."};
    QTest::newRow("short vocabulary anchor joins the chunk before")
        << "Every morning I catch the bus to the city centre." << QStringList{"bus"}
        << QStringList{"Every", "morning", "I catch the bus", "to the city centre."};
    QTest::newRow("eleven tokens take two anchors")
        << "Governments everywhere should invest heavily in public transport to reduce congestion."
        << QStringList{}
        << QStringList{"Governments", "everywhere",
                       "should invest heavily in public transport to reduce congestion."};
    QTest::newRow("twelve tokens take three anchors")
        << "Governments everywhere should invest heavily in public transport to reduce traffic "
           "congestion."
        << QStringList{}
        << QStringList{"Governments", "everywhere",
                       "should invest heavily in public transport to reduce traffic", "congestion."};
    // The second "students" is kept inside the running chunk and does not start a new one.
    QTest::newRow("second occurrence of an anchor stays in the buffer")
        << "Students help other students with their studies every day." << QStringList{}
        << QStringList{"Students", "help other students with their", "studies", "every day."};
    QTest::newRow("hyphenated token matches no anchor")
        << "The well-known author wrote several novels." << QStringList{"known"}
        << QStringList{"The well-known author wrote", "several", "novels."};
    QTest::newRow("anchor ending in an apostrophe")
        << "Our students' results improved greatly this year." << QStringList{}
        << QStringList{"Our students'", "results", "improved", "greatly this year."};
    // Unicode spaces split tokens like ASCII ones; chunks are rejoined with plain spaces.
    QTest::newRow("Unicode white space separates tokens")
        << "The\u00A0government should\u2003invest more money\u3000in public\ttransport."
        << QStringList{}
        << QStringList{"The government", "should invest more money in public", "transport."};
    QTest::newRow("glue merging leaves two chunks")
        << "We take the bus to work every day." << QStringList{"bus"} << QStringList{};
    QTest::newRow("no anchor") << "I like it a lot." << QStringList{} << QStringList{};
    QTest::newRow("three tokens") << "Cats chase mice." << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
}

void TestExerciseBuilders::unscrambleChunks() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, vocab);
    QFETCH(QStringList, expected);
    QCOMPARE(orEmpty(Ex::unscrambleChunks(sentence, vocabOf(vocab))), expected);
}

void TestExerciseBuilders::glueChunks() {
    QVERIFY(Ex::_isGlueChunk("The"));
    QVERIFY(Ex::_isGlueChunk("in the"));
    QVERIFY(Ex::_isGlueChunk("because of it."));
    QVERIFY(Ex::_isGlueChunk("day."));      // key "day"
    QVERIFY(Ex::_isGlueChunk("\u2014"));    // empty key
    QVERIFY(Ex::_isGlueChunk(""));
    QVERIFY(Ex::_isGlueChunk("a  b"));      // an empty piece counts as glue
    QVERIFY(!Ex::_isGlueChunk("the bus stop"));
    QVERIFY(!Ex::_isGlueChunk("well-known"));  // key "wellknown"
    QVERIFY(!Ex::_isGlueChunk("COVID-19"));    // key "covid19"
    // The key drops the trailing comma but keeps the apostrophe.
    QCOMPARE(Ex::_tokenKey("Don't,"), QStringLiteral("don't"));
    // Non-ASCII letters are dropped from the key, so "Été!" leaves only "t".
    QCOMPARE(Ex::_tokenKey("\u00C9t\u00E9!"), QStringLiteral("t"));
}

// At most three words, longest first with ties in sentence order, and original case kept. Words
// from outside the vocabulary need six letters or more: "missed" gets in and "early" does not,
// while vocabulary "bus" does.
void TestExerciseBuilders::dictationWords_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("vocab");
    QTest::addColumn<QStringList>("expected");  // empty: none

    QTest::newRow("students") << kStudents << QStringList{}
                              << QStringList{"students", "studying", "broadens"};
    QTest::newRow("government") << kGovernment << QStringList{}
                                << QStringList{"government", "transport", "invest"};
    QTest::newRow("short vocabulary word in, five letters out")
        << "I missed the early bus." << QStringList{"bus"} << QStringList{"bus", "missed"};
    QTest::newRow("case kept") << "Government policies matter." << QStringList{}
                               << QStringList{"Government", "policies", "matter"};
    QTest::newRow("nothing long enough") << "Cats chase small mice." << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
}

void TestExerciseBuilders::dictationWords() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, vocab);
    QFETCH(QStringList, expected);
    QCOMPARE(orEmpty(Ex::dictationWords(sentence, vocabOf(vocab))), expected);
}

// Splits where a run of . ! ? is followed by white space, and each part is trimmed. "Mr.Smith"
// does not split because no space follows the dot. Empty or blank input gives one empty part, not
// an empty list.
void TestExerciseBuilders::splitSentences_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two parts") << "Hello. How are you?" << QStringList{"Hello.", "How are you?"};
    QTest::newRow("all three marks, mixed white space")
        << "  One!\n\nTwo?\tThree.  Four " << QStringList{"One!", "Two?", "Three.", "Four"};
    QTest::newRow("runs of marks") << "Wait... what?!  Really"
                                   << QStringList{"Wait...", "what?!", "Really"};
    QTest::newRow("no space after the mark") << "Mr.Smith arrived. Then left."
                                             << QStringList{"Mr.Smith arrived.", "Then left."};
    QTest::newRow("no-break space splits") << "Yes.\u00A0No." << QStringList{"Yes.", "No."};
    QTest::newRow("NEL does not split") << "Yes.\u0085No." << QStringList{"Yes.\u0085No."};
    // Each mark is followed by a space, so each one becomes its own part.
    QTest::newRow("marks only") << " . ! ? " << QStringList{".", "!", "?"};
    QTest::newRow("one part") << "No full stop" << QStringList{"No full stop"};
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("white space only") << " \t\u3000 " << QStringList{""};
}

void TestExerciseBuilders::splitSentences() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(Ex::splitSentences(text), expected);
}

// Every builder must give a value or none on any text, and what it gives must
// hold together: blanks are words of the sentence, chunks rebuild its tokens.
void TestExerciseBuilders::hostileTextNeverBreaksABuilder() {
    // The seed is random per run and printed, so a failing run can be repeated by fixing it.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rng(seed);

    // Repeated entries (apostrophe, space) are drawn more often. The mix of letters, punctuation,
    // several kinds of white space and odd code units such as lone surrogates pushes texts onto
    // edge cases.
    const QList<char16_t> alphabet = {
        u'a', u'e', u's', u't', u'T', u'Z', u'\'', u'\'', u'-', u'_', u'1', u'.', u'!', u'?',
        u',', u' ', u' ', u' ', u'\t', u'\n', 0x00A0, 0x0085, 0x2003, 0xFEFF, 0x2028, 0x00E9,
        0x0130, 0x212A, 0x0301, 0x27E6, 0x27E7, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x0000, 0xFFFF};
    auto randomText = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i) {
            // About one position in eight adds a real word, so random texts still yield items.
            if (rng.bounded(8) == 0) {
                s += QStringLiteral("word ");  // real words keep the builders busy
                continue;
            }
            s += QChar(alphabet.at(rng.bounded(int(alphabet.size()))));
        }
        return s;
    };

    // Fixed edge cases: empty and punctuation-only texts, lone surrogates, text that already holds
    // blank markers, NULs, non-ASCII letters, emoji and two texts repeated 2000 times. Random
    // texts follow: 300 short ones and one of 20000 positions.
    QStringList texts = {
        QString(), " ", ".", "!!!???...", "'''", "' ' ' '", "- - - - -", "\u2014 \u2014 \u2014 \u2014",
        QString(QChar(0xD800)), QChar(0xDC00) + QString("abcd efgh ijkl mnop"),
        mark(0) + " " + mark(1) + " answers markers", QString(5, QChar(0)),
        QStringLiteral("\u0130stanbul \u212Aelvin caf\u00E9 na\u00EFve \u65E5\u672C\u8A9E"),
        QStringLiteral("\U0001F600 emoji \U0001F600 between words \U0001F600"),
        QString("abcd' ").repeated(2000), QString("Repeat repeat ").repeated(2000),
    };
    for (int i = 0; i < 300; ++i)
        texts.append(randomText(rng.bounded(1, 80)));
    texts.append(randomText(20000));

    int clozes = 0, mcqs = 0, unscrambles = 0, dictations = 0;
    // The pool holds an empty string and a lone surrogate, so distractor picking must cope with
    // them.
    const QStringList pool{"word", "abcd", "Zeta", "", QString(QChar(0xD800)), "caf\u00E9", "tests", "tease", "sets"};
    for (const QString &text : texts) {
        // The text's word runs are the reference: answers and dictation words must be runs, and no
        // distractor may equal a lower-cased run.
        const QStringList runs = Ex::wordRuns(text);
        QStringList lowerRuns;
        for (const QString &r : runs)
            lowerRuns.append(r.toLower());
        // Three vocabularies per text: none, the first three runs, and a fixed set with a
        // one-letter word, a lone surrogate and a two-word entry.
        const QList<QSet<QString>> vocabs = {
            {}, Ex::vocabWordSet(runs.mid(0, 3)), {"word", "a", QString(QChar(0xD800)), "two words"}};

        // Every content word is lower-case and at least four characters long.
        for (const QString &w : Ex::contentWords(text))
            QVERIFY(w.size() >= 4 && w == w.toLower());

        // Splitting always yields at least one part, each trimmed. Only a single-part result may
        // be empty.
        const QStringList parts = Ex::splitSentences(text);
        QVERIFY(!parts.isEmpty());
        for (const QString &p : parts) {
            QCOMPARE(ecma::trimmed(p), p);
            QVERIFY(parts.size() == 1 || !p.isEmpty());
        }

        for (const QSet<QString> &vocab : vocabs) {
            // Zero blanks is included; the size check below means it can never produce an item.
            for (int blanks = 0; blanks <= 3; ++blanks) {
                if (auto c = Ex::makeCloze(text, vocab, blanks)) {
                    ++clozes;
                    QVERIFY(!c->answers.isEmpty() && c->answers.size() <= blanks);
                    for (const QString &a : c->answers)
                        QVERIFY(runs.contains(a));
                }
            }
            if (auto m = Ex::makeMcq(text, vocab, pool, &rng)) {
                ++mcqs;
                // Three options when only two distractors are usable, four otherwise; all distinct
                // and containing the answer.
                QVERIFY(m->options.size() == 3 || m->options.size() == 4);
                QVERIFY(m->options.contains(m->answer));
                QCOMPARE(QSet<QString>(m->options.begin(), m->options.end()).size(),
                         m->options.size());
                for (const QString &o : m->options)
                    QVERIFY(o == m->answer || !lowerRuns.contains(o));
            }
            if (auto chunks = Ex::unscrambleChunks(text, vocab)) {
                ++unscrambles;
                QVERIFY(chunks->size() >= 3);
                // Chunks must rebuild the text's tokens exactly when joined with single spaces.
                QCOMPARE(chunks->join(' '), ecma::splitOnSpace(text).join(' '));
            }
            if (auto words = Ex::dictationWords(text, vocab)) {
                ++dictations;
                // One to three words, each an actual run of the text.
                QVERIFY(!words->isEmpty() && words->size() <= 3);
                for (const QString &w : *words)
                    QVERIFY(runs.contains(w));
            }
        }
    }
    // The checks above ran on real items, not only on nones.
    qInfo("cloze %d, mcq %d, unscramble %d, dictation %d", clozes, mcqs, unscrambles, dictations);
    // Each builder must have produced at least one real item across all texts.
    QVERIFY(clozes > 0 && mcqs > 0 && unscrambles > 0 && dictations > 0);
}

// Expands to a main that runs the tests without a GUI application.
QUILLET_GUILESS_TEST_MAIN(TestExerciseBuilders)
#include "tst_sentences_exercise_builders.moc"
