/*
 * Exercises the static question builders of VocabPracticeQuestions: meaning and word
 * multiple-choice questions, the token set used to compare meanings, the first part of speech, and
 * the draw of similar words. Small helpers build VocabModel rows with chosen senses and turn
 * results into sets, so checks ignore the order of options. Each test slot reseeds one shared
 * generator and hands it to setRandom before running, and cleanup clears it, so random draws
 * repeat between runs. Table-driven cases pair inputs with the expected options, or with none when
 * no question can be built.
 */
#include "core/vocabulary/vocab_practice_questions.h"
#include "support/test_main.h"

#include <QtTest>
#include <set>

using Q = VocabPracticeQuestions;

namespace {
using Opt = std::optional<QString>;

// Builds a row with only id, headword, senses and Persian gloss set; every other field keeps its
// default, so a test depends only on what it passes.
VocabModel word(std::int64_t id, const QString &headword, QList<VocabMeaning> meanings = {},
                const QString &persian = QString()) {
    VocabModel m;
    m.originalId = id;
    m.word = headword;
    m.meanings = std::move(meanings);
    m.persian = persian;
    return m;
}

// A word with one sense of the given definition.
VocabModel defined(std::int64_t id, const QString &headword, const Opt &definition, const Opt &pos = std::nullopt) {
    // The brace triple fills a VocabMeaning as part of speech, definition, then example, the same
    // order the other cases use.
    return word(id, headword, {{pos, definition, std::nullopt}});
}

// Options come back as a list in drawn order; a set lets cases compare them regardless of order,
// and comparing its size with the list size reveals duplicates.
std::set<QString> asSet(const QStringList &l) { return {l.cbegin(), l.cend()}; }

std::set<std::int64_t> ids(const std::vector<VocabModel> &words) {
    std::set<std::int64_t> out;
    for (const auto &w : words)
        out.insert(w.originalId);
    return out;
}

// QSet iteration order is unspecified, so tokens are sorted before QCOMPARE against an expectation
// sorted the same way.
QStringList sorted(const QSet<QString> &s) {
    QStringList l(s.cbegin(), s.cend());
    l.sort();
    return l;
}
} // namespace

class TestVocabPracticeQuestions : public QObject {
    Q_OBJECT
    QRandomGenerator rng{5};

private slots:
    // Reseeding before every slot, not only at construction, keeps each test's draws independent
    // of which tests ran before it.
    void init() {
        rng.seed(5);
        Q::setRandom(&rng);
    }
    // Clearing the injected generator keeps the static pointer from referring to this object once
    // the test has ended.
    void cleanup() { Q::setRandom(nullptr); }

    void meaningMcq() {
        struct Case {
            const char *name;
            VocabModel asked;
            std::vector<VocabModel> pool;
            std::optional<std::set<QString>> options; // none: no question
        };
        // The first sense has a blank definition, so the answer must come from the second, trimmed
        // to "to lessen"; every case that yields a question expects that answer.
        const VocabModel asked = word(1, "mitigate", {{"verb", "  ", std::nullopt}, {"verb", " to lessen ", std::nullopt}});
        const std::vector<Case> cases = {
            {"first non-blank definition, trimmed, and two distractors",
             asked, {asked, defined(2, "b", "bee"), defined(3, "c", "sea")}, std::set<QString>{"to lessen", "bee", "sea"}},
            {"only blank definitions", word(1, "x", {{"noun", " ", std::nullopt}, {"noun", std::nullopt, "e.g."}}),
             {defined(2, "b", "bee"), defined(3, "c", "sea"), defined(4, "d", "dee")}, std::nullopt},
            {"only one other word has a definition", asked,
             {asked, defined(2, "b", "bee"), word(3, "c"), defined(4, "d", "   ")}, std::nullopt},
            {"the answer's text and repeated texts count once", asked,
             {defined(2, "b", "to lessen"), defined(3, "c", "bee"), defined(4, "d", "bee"), defined(5, "e", " bee ")},
             std::nullopt},
            {"another row of the same word is no distractor", asked,
             {defined(1, "mitigate", "other sense"), defined(2, "b", "bee")}, std::nullopt},
            {"definitions compare exactly", asked,
             {defined(2, "b", "To lessen"), defined(3, "c", "to lessen."), defined(4, "d", "to lessen")},
             std::set<QString>{"to lessen", "To lessen", "to lessen."}},
        };
        // A case with no expected options must yield no question; otherwise the prompt must be the
        // headword, the answer the trimmed definition, and the options exactly the expected set
        // with no repeats in the list.
        for (const Case &c : cases) {
            const auto mcq = Q::meaningMcq(c.asked, c.pool);
            QVERIFY2(mcq.has_value() == c.options.has_value(), c.name);
            if (!mcq)
                continue;
            QCOMPARE(mcq->prompt, c.asked.word);
            QCOMPARE(mcq->answer, QStringLiteral("to lessen"));
            QCOMPARE(mcq->options.size(), qsizetype(c.options->size()));
            QVERIFY2(asSet(mcq->options) == *c.options, c.name);
        }
    }

    // Eight other words with distinct definitions are more than the three distractors a question
    // holds, so each round must give four distinct options, the answer among them.
    void meaningMcqTakesAtMostThreeDistractors() {
        const VocabModel asked = defined(1, "a", "ay");
        std::vector<VocabModel> pool = {asked};
        for (int i = 2; i <= 9; ++i)
            pool.push_back(defined(i, QStringLiteral("w%1").arg(i), QStringLiteral("sense %1").arg(i)));
        std::set<QString> seen;
        // Twenty seeded rounds see all eight distractors at least once, which shows the pick is
        // not always the first few pool entries.
        for (int round = 0; round < 20; ++round) {
            const auto mcq = Q::meaningMcq(asked, pool);
            QVERIFY(mcq);
            QCOMPARE(mcq->options.size(), 4);
            QCOMPARE(asSet(mcq->options).size(), 4u);
            QVERIFY(mcq->options.contains("ay"));
            seen.insert(mcq->options.cbegin(), mcq->options.cend());
        }
        // The distractors are drawn from the whole pool.
        QCOMPARE(seen.size(), 9u);
    }

    void wordMcq() {
        struct Case {
            const char *name;
            VocabModel asked;
            std::vector<VocabModel> pool;
            std::optional<std::vector<std::set<QString>>> options; // each inner set: exactly one of them
        };
        // The definition is padded with spaces; every case that builds a question expects the
        // prompt trimmed to "to influence" and the answer "affect".
        const VocabModel affect = defined(1, "affect", " to influence ");
        // In the first case "Affect" matches the answer when case is ignored and is dropped, while
        // "Record" and "record" fold into one option, leaving three; in the third case only
        // "effect" survives, too few for a question.
        const std::vector<Case> cases = {
            {"headwords compare without letter case", affect,
             {affect, word(2, "Affect"), word(3, "Record"), word(4, "record"), word(5, "effect")},
             std::vector<std::set<QString>>{{"affect"}, {"effect"}, {"Record", "record"}}},
            {"no definition to show", word(1, "bare"), {word(2, "b"), word(3, "c")}, std::nullopt},
            {"fewer than two distractors", affect, {affect, word(2, "AFFECT"), word(3, "effect")}, std::nullopt},
            // Headwords are not trimmed before comparing.
            {"untrimmed headwords differ", affect, {word(2, "affect "), word(3, "effect")},
             std::vector<std::set<QString>>{{"affect"}, {"affect "}, {"effect"}}},
        };
        for (const Case &c : cases) {
            const auto mcq = Q::wordMcq(c.asked, c.pool);
            QVERIFY2(mcq.has_value() == c.options.has_value(), c.name);
            if (!mcq)
                continue;
            QCOMPARE(mcq->prompt, QStringLiteral("to influence"));
            QCOMPARE(mcq->answer, QStringLiteral("affect"));
            QCOMPARE(mcq->options.size(), qsizetype(c.options->size()));
            // Counting matches per inner set checks that exactly one of its spellings appears, so
            // a case-folded pair never yields both.
            for (const auto &oneOf : *c.options) {
                int found = 0;
                for (const auto &o : mcq->options)
                    found += oneOf.count(o);
                QVERIFY2(found == 1, c.name);
            }
        }
    }

    // Each row gives definition, part of speech and Persian gloss as strings, an empty string
    // meaning absent, and the tokens expected in any order.
    void meaningTokens_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("stop words and short pieces dropped")
            << "To make something less severe, as a rule" << "verb" << "" << QStringList{"less", "make", "rule", "severe", "verb"};
        QTest::newRow("capitals lowered, digits and marks separate")
            << "CO2-free ENERGY (e.g. solar)" << "" << "" << QStringList{"energy", "free", "solar"};
        // "café" splits at the accented letter into "caf", which is kept, while "naïve" leaves
        // only pieces too short to keep.
        QTest::newRow("letters outside a-z separate") << "café naïve" << "" << "" << QStringList{"caf"};
        QTest::newRow("part of speech joins") << "" << "Noun (countable)" << "" << QStringList{"countable", "noun"};
        QTest::newRow("repeats fold") << "reduce, reduce" << "" << "" << QStringList{"reduce"};
        // The zero-width non-joiner splits a Persian compound; "می" is then too short.
        QTest::newRow("Persian with a zero-width non-joiner")
            << "" << "" << QString::fromUtf8("می\u200cخواهم کاهش") << QStringList{"خواهم", "کاهش"};
        QTest::newRow("Persian beside English") << "lessen" << "" << "کاهش" << QStringList{"lessen", "کاهش"};
    }
    void meaningTokens() {
        QFETCH(QString, definition);
        QFETCH(QString, pos);
        QFETCH(QString, persian);
        QFETCH(QStringList, tokens);
        // Empty column values become absent optionals, so one string column covers both a missing
        // and a present field.
        const Opt d = definition.isEmpty() ? Opt() : Opt(definition);
        const Opt p = pos.isEmpty() ? Opt() : Opt(pos);
        QStringList expected = tokens;
        expected.sort();
        // The Persian gloss sits on the word, not on a sense, so it goes through word()'s last
        // argument.
        QCOMPARE(sorted(Q::_meaningTokens(word(1, "w", {{p, d, std::nullopt}}, persian))), expected);
    }

    void meaningTokensSpanEverySense() {
        const VocabModel w = word(1, "w", {{"verb", "lessen", std::nullopt}, {std::nullopt, std::nullopt, "ignored example"},
                                           {"noun", "reduction", std::nullopt}});
        // Tokens from every sense are pooled, while a sense's example adds nothing: "ignored
        // example" contributes no token.
        QCOMPARE(sorted(Q::_meaningTokens(w)), (QStringList{"lessen", "noun", "reduction", "verb"}));
    }

    // Each listed string becomes one sense's part of speech in order, "-" meaning absent; the
    // result is the first non-blank one reduced to its text before a space, slash or bracket,
    // trimmed and lowered.
    void firstPos_data() {
        QTest::addColumn<QStringList>("parts"); // "-" for an absent part of speech
        QTest::addColumn<QString>("expected");  // "-" for none
        QTest::newRow("note in brackets") << QStringList{"noun (countable)"} << "noun";
        QTest::newRow("slash") << QStringList{"verb/noun"} << "verb";
        QTest::newRow("blank") << QStringList{"phrasal verb"} << "phrasal";
        // The no-break space and tab show that trimming covers Unicode whitespace, not only ASCII
        // spaces.
        QTest::newRow("trimmed and lowered") << QStringList{QString::fromUtf8("\u00a0 Adjective \t")} << "adjective";
        QTest::newRow("blank and absent senses skipped") << QStringList{"-", "  ", "Adverb"} << "adverb";
        QTest::newRow("only blank") << QStringList{"", " "} << "-";
        QTest::newRow("no senses") << QStringList{} << "-";
    }
    void firstPos() {
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        QList<VocabMeaning> meanings;
        for (const QString &p : parts)
            meanings.push_back({p == "-" ? Opt() : Opt(p), "d", std::nullopt});
        QCOMPARE(Q::_firstPos(word(1, "w", meanings)), expected == "-" ? Opt() : Opt(expected));
    }

    void similarWordsFromSmallPools() {
        const VocabModel asked = defined(1, "reduce", "make smaller");
        // Too few close words: any other word fills up, even one without tokens.
        const std::vector<VocabModel> three = {asked, defined(2, "shrink", "become smaller"), word(3, "bare")};
        // With only two other words both come back, even "bare", which shares no token with the
        // asked word.
        const auto fromThree = Q::similarWords(asked, three);
        QCOMPARE(fromThree.size(), 2u);
        QCOMPARE(ids(fromThree), (std::set<std::int64_t>{2, 3}));
        // A pool holding only the asked word, or nothing at all, yields an empty result rather
        // than failing.
        QVERIFY(Q::similarWords(asked, {asked}).empty());
        QVERIFY(Q::similarWords(asked, {}).empty());
        // Another row of the same word never comes back.
        QCOMPARE(ids(Q::similarWords(asked, {asked, defined(1, "reduce", "make smaller"), word(4, "other")})),
                 (std::set<std::int64_t>{4}));
    }

    // Scores: |shared tokens| / |all tokens|, plus 0.12 for the same first part
    // of speech. Only the 12 best are drawn from.
    void similarWordsDrawFromTheBestScores() {
        // Ranking: "bonus" scores 0.4 + 0.12 = 0.52 and leads, the eleven close words follow at
        // 0.5 to make twelve, and "plain" at 0.4 falls outside; each round draws four of those
        // twelve.
        const VocabModel asked = defined(1, "asked", "alpha bravo charlie", "noun");  // alpha bravo charlie noun
        std::vector<VocabModel> pool = {asked};
        // 3 of 6 tokens shared: 0.5.
        for (int i = 0; i < 11; ++i)
            pool.push_back(defined(10 + i, QStringLiteral("close%1").arg(i), "alpha bravo charlie echo", "verb"));
        // 2 of 5 shared (0.4) without the bonus: the 13th, never drawn.
        pool.push_back(defined(3, "plain", "alpha bravo", "adjective"));
        // 2 of 5 shared (0.4), lifted above the close words by the same part of speech.
        pool.push_back(defined(2, "bonus", "alpha", "noun (countable)"));
        // The same headword is never offered, however close.
        pool.push_back(defined(4, " Asked ", "alpha bravo charlie", "noun"));

        std::set<std::int64_t> drawn;
        // Forty seeded rounds of four draws reach all twelve best candidates, showing the draw is
        // random among the top twelve rather than always the highest scores.
        for (int round = 0; round < 40; ++round) {
            const auto similar = Q::similarWords(asked, pool);
            QCOMPARE(similar.size(), 4u);
            const auto got = ids(similar);
            QCOMPARE(got.size(), 4u);
            drawn.insert(got.cbegin(), got.cend());
        }
        QVERIFY(drawn.count(2));
        QVERIFY(!drawn.count(3));
        QVERIFY(!drawn.count(4));
        QVERIFY(!drawn.count(1));
        QCOMPARE(drawn.size(), 12u);
    }
};

QUILLET_GUILESS_TEST_MAIN(TestVocabPracticeQuestions)
#include "tst_vocabulary_practice_questions.moc"
