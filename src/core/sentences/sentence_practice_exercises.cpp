/*
 * Turns a sentence and a lower-case vocabulary set into exercise material; every member is static.
 * wordRuns splits text into runs of ASCII letters and apostrophes, and _rankClozeWords orders
 * those runs as blank candidates. makeCloze blanks the top candidates, makeMcq builds on a
 * one-blank cloze plus distractors from _pickDistractors, unscrambleChunks cuts the sentence
 * around the top candidates, and dictationWords picks from the same ranking. splitSentences works
 * separately on whole texts. stopWords is a set built once and shared by the ranking and the
 * glue-word tests.
 */
#include "core/sentences/sentence_practice_exercises.h"

#include "core/base/ecma_text.h"
#include "core/base/shuffle.h"

#include <algorithm>

namespace {

// Only ASCII letters and the apostrophe: "don't" is one run, "well-known" gives "well" and
// "known", and digits or accented letters end a run.
bool isRunChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'\'';
}

// Index of the first whole-word match in text, or text's length when none.
qsizetype posOf(const QString &text, const QString &word) {
    const qsizetype at = ecma::indexOfWholeWord(text, word);
    // A missing word gets text's length, so in makeCloze's sort it falls after every word that is
    // found.
    return at < 0 ? text.size() : at;
}

}  // namespace

const QSet<QString> &SentencePracticeExercises::stopWords() {
    // A function-local static, built on the first call and reused afterwards.
    static const QSet<QString> words = {
        "the",   "and",     "that",   "this",  "with",  "have",  "has",   "had",   "for",
        "are",   "was",     "were",   "their", "they",  "them",  "then",  "than",  "from",
        "into",  "your",    "you",    "our",   "his",   "her",   "she",   "him",   "its",
        "but",   "not",     "can",    "will",  "would", "could", "should", "may",  "might",
        "must",  "shall",   "been",   "being", "which", "who",   "whom",  "what",  "when",
        "where", "why",     "how",    "all",   "any",   "each",  "some",  "such",  "only",
        "own",   "other",   "more",   "most",  "over",  "under", "about", "many",  "much",
        "also",  "because", "while",  "these", "those", "there", "here",  "very",  "just",
        "like",  "often",   "find",   "made",  "make",  "take",  "give",
    };
    return words;
}

QSet<QString> SentencePracticeExercises::vocabWordSet(const QStringList &words) {
    QSet<QString> set;
    for (const QString &w : words) {
        // For example, "  Apple " becomes "apple"; an all-space entry is skipped.
        const QString key = ecma::trimmed(w).toLower();
        if (!key.isEmpty())
            set.insert(key);
    }
    return set;
}

QStringList SentencePracticeExercises::wordRuns(const QString &text) {
    QStringList runs;
    qsizetype start = -1;
    // The loop runs one past the end so a run touching the end is still closed; "It's 2 cats."
    // gives "It's" and "cats".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool in = i < text.size() && isRunChar(text.at(i));
        if (in && start < 0) {
            start = i;
        } else if (!in && start >= 0) {
            runs.append(text.mid(start, i - start));
            start = -1;
        }
    }
    return runs;
}

QString SentencePracticeExercises::blankMarker(qsizetype index) {
    // For example, index 2 gives "⟦2⟧".
    return QStringLiteral("\u27E6%1\u27E7").arg(index);
}

QStringList SentencePracticeExercises::contentWords(const QString &sentence) {
    QStringList words;
    for (const QString &run : wordRuns(sentence)) {
        const QString l = run.toLower();
        // "cats" is kept, while "the" and "dog" are too short and "would" is a stop word.
        if (l.size() >= 4 && !stopWords().contains(l))
            words.append(l);
    }
    return words;
}

QStringList SentencePracticeExercises::_rankClozeWords(const QString &sentence,
                                                       const QSet<QString> &vocab) {
    QSet<QString> seen;
    QStringList fromVocab;
    QStringList others;
    for (const QString &run : wordRuns(sentence)) {
        const QString l = run.toLower();
        // Repeats are dropped case-insensitively; the first occurrence keeps its case.
        if (seen.contains(l))
            continue;
        seen.insert(l);
        // A vocabulary word qualifies whatever its length and even when it is a stop word.
        if (vocab.contains(l))
            fromVocab.append(run);
        else if (run.size() >= 4 && !stopWords().contains(l))
            others.append(run);
    }
    // Stable, so equal lengths keep sentence order: "Running quickly beats walking" gives Running,
    // quickly, walking, beats.
    std::stable_sort(others.begin(), others.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return fromVocab + others;
}

std::optional<ClozeItem> SentencePracticeExercises::makeCloze(const QString &sentence,
                                                              const QSet<QString> &vocab,
                                                              int maxBlanks) {
    const QStringList ranked = _rankClozeWords(sentence, vocab);
    if (ranked.isEmpty())
        return std::nullopt;

    QStringList answers;
    for (const QString &word : ranked) {
        // maxBlanks caps the answers; zero or less leaves none, which gives nullopt below.
        if (answers.size() >= maxBlanks)
            break;
        if (answers.contains(word, Qt::CaseInsensitive))
            continue;
        // A candidate that ecma::indexOfWholeWord cannot find as a whole word is skipped, and the
        // next-ranked one takes its place.
        if (ecma::indexOfWholeWord(sentence, word) >= 0)
            answers.append(word);
    }
    if (answers.isEmpty())
        return std::nullopt;

    // Sentence order first, so that marker 0 is always the earliest blank.
    std::stable_sort(answers.begin(), answers.end(), [&](const QString &a, const QString &b) {
        return posOf(sentence, a) < posOf(sentence, b);
    });

    QString text = sentence;
    // Each replacement works on the already-marked text, taking the first whole-word match of each
    // answer.
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const qsizetype at = ecma::indexOfWholeWord(text, answers.at(i));
        if (at >= 0)
            text.replace(at, answers.at(i).size(), blankMarker(i));
    }
    return ClozeItem{text, answers};
}

std::optional<McqItem> SentencePracticeExercises::makeMcq(const QString &sentence,
                                                          const QSet<QString> &vocab,
                                                          const QStringList &pool,
                                                          QRandomGenerator *rng) {
    const auto cloze = makeCloze(sentence, vocab, 1);
    if (!cloze)
        return std::nullopt;
    // The answer is lower-cased so it compares with the lower-case pool words.
    const QString answer = cloze->answers.first().toLower();
    const QStringList distractors = _pickDistractors(answer, sentence, pool, rng);
    // Fewer than two distractors gives no question, so an item always has three or four options.
    if (distractors.size() < 2)
        return std::nullopt;
    return McqItem{cloze->text, answer, shuffled(QStringList{answer} + distractors, rng)};
}

QStringList SentencePracticeExercises::_pickDistractors(const QString &answer,
                                                        const QString &sentence,
                                                        const QStringList &pool,
                                                        QRandomGenerator *rng) {
    // Every word of the sentence is excluded, so no option could also fit the sentence from its
    // own words.
    QSet<QString> excluded{answer.toLower()};
    for (const QString &run : wordRuns(sentence))
        excluded.insert(run.toLower());

    QStringList picked;
    // The pool is shuffled first, so the three picked differ from call to call; each pick is
    // excluded at once to avoid repeats.
    for (const QString &entry : shuffled(pool, rng)) {
        if (picked.size() >= 3)
            break;
        const QString e = entry.toLower();
        if (excluded.contains(e))
            continue;
        excluded.insert(e);
        picked.append(e);
    }
    return picked;
}

QString SentencePracticeExercises::_tokenKey(const QString &token) {
    QString key;
    for (QChar c : token.toLower()) {
        const char16_t u = c.unicode();
        // Unlike isRunChar, digits are kept here; "Hello," gives "hello".
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'\'')
            key += c;
    }
    return key;
}

bool SentencePracticeExercises::_isGlueWord(const QString &token) {
    const QString key = _tokenKey(token);
    // A key of three or fewer characters counts as glue, so "a", "to", "in" and a token with no
    // letters at all (empty key) do.
    return key.size() <= 3 || stopWords().contains(key);
}

bool SentencePracticeExercises::_isGlueChunk(const QString &chunk) {
    // A chunk is space-joined tokens; it is glue only when every token is.
    const QStringList pieces = chunk.split(QLatin1Char(' '));
    return std::all_of(pieces.begin(), pieces.end(), [](const QString &p) { return _isGlueWord(p); });
}

std::optional<QStringList> SentencePracticeExercises::unscrambleChunks(const QString &sentence,
                                                                       const QSet<QString> &vocab) {
    // A sentence of fewer than four space-separated tokens is too short to scramble.
    const QStringList tokens = ecma::splitOnSpace(sentence);
    if (tokens.size() < 4)
        return std::nullopt;

    const QStringList ranked = _rankClozeWords(sentence, vocab);
    QSet<QString> anchors;
    // The top two candidates anchor the chunks, or three when the sentence has twelve or more
    // tokens.
    for (const QString &w : ranked.mid(0, tokens.size() >= 12 ? 3 : 2))
        anchors.insert(w.toLower());

    QStringList chunks;
    QStringList buffer;
    QSet<QString> used;
    auto flush = [&] {
        if (!buffer.isEmpty())
            chunks.append(buffer.join(QLatin1Char(' ')));
        buffer.clear();
    };
    for (const QString &token : tokens) {
        // Matching by key lets "cats." match the anchor "cats".
        const QString key = _tokenKey(token);
        // Only an anchor's first occurrence becomes its own chunk; repeats stay in the surrounding
        // buffer.
        if (anchors.contains(key) && !used.contains(key)) {
            used.insert(key);
            flush();
            chunks.append(token);
        } else {
            buffer.append(token);
        }
    }
    flush();

    // Short function-word chunks are no puzzle on their own: they join the
    // chunk before them, or the one after when they lead.
    QStringList merged;
    for (const QString &chunk : chunks) {
        if (!merged.isEmpty() && _isGlueChunk(chunk))
            merged.last() += QLatin1Char(' ') + chunk;
        else
            merged.append(chunk);
    }
    // "The old man walked slowly home" with anchors walked and slowly gives "The old man",
    // "walked", "slowly", "home"; the leading glue chunk joins the next: "The old man walked",
    // "slowly", "home".
    if (merged.size() >= 2 && _isGlueChunk(merged.first())) {
        merged[1] = merged.first() + QLatin1Char(' ') + merged.at(1);
        merged.removeFirst();
    }

    // Fewer than three chunks leaves nothing to reorder.
    if (merged.size() < 3)
        return std::nullopt;
    return merged;
}

std::optional<QStringList> SentencePracticeExercises::dictationWords(const QString &sentence,
                                                                     const QSet<QString> &vocab) {
    QStringList words;
    for (const QString &w : _rankClozeWords(sentence, vocab)) {
        if (words.size() >= 3)
            break;
        // Only vocabulary words or words of six or more characters are worth spelling, so short
        // content words are skipped.
        const bool qualifies = vocab.contains(w.toLower()) || w.size() >= 6;
        if (qualifies && !words.contains(w, Qt::CaseInsensitive))
            words.append(w);
    }
    if (words.isEmpty())
        return std::nullopt;
    return words;
}

QStringList SentencePracticeExercises::splitSentences(const QString &text) {
    QStringList parts;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A white-space run splits only when it directly follows ".", "!" or "?".
        if (ecma::isSpace(text.at(i)) && i > 0 &&
            (text.at(i - 1) == u'.' || text.at(i - 1) == u'!' || text.at(i - 1) == u'?')) {
            // end skips the whole white-space run, so several spaces after a full stop make one
            // split.
            qsizetype end = i;
            while (end < text.size() && ecma::isSpace(text.at(end)))
                ++end;
            // The part keeps its closing punctuation: "Hi. Bye!" gives "Hi." and "Bye!", while
            // "3.5" is not split.
            parts.append(text.mid(start, i - start));
            start = end;
            i = end;
        } else {
            ++i;
        }
    }
    parts.append(text.mid(start));

    QStringList kept;
    for (const QString &p : parts) {
        const QString t = ecma::trimmed(p);
        if (!t.isEmpty())
            kept.append(t);
    }
    // Text that is empty or only white space still yields one part, the empty trimmed text.
    if (kept.isEmpty())
        kept.append(ecma::trimmed(text));
    return kept;
}
