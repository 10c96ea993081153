/*
 * Builds the practice questions from a pool of words. There are two multiple-choice kinds: one
 * shows the word and asks for its first definition, and the other shows that definition and asks
 * for the word. It also picks the similar words a hint shows. One process-wide random source, set
 * through setRandom, is handed to every shuffle, so a test that sets it fixes the distractors, the
 * option order and the hint picks. The choice builders share the helper that trims a definition
 * and the step that shuffles the answer in with its distractors. The similarity search scores the
 * shared meaning tokens and adds a bonus for the same part of speech.
 */
#include "core/vocabulary/vocab_practice_questions.h"

#include "core/base/ecma_text.h"
#include "core/base/shuffle.h"

#include <algorithm>

namespace {
// Hands out a reference to one static pointer, so setRandom and random work on the same slot. It
// starts out null.
QRandomGenerator *&randomSource() {
    static QRandomGenerator *r = nullptr;
    return r;
}

const QSet<QString> &stopWords() {
    static const QSet<QString> words = {
        "the", "a", "an", "and", "or", "of", "to", "in", "on", "for", "with", "that", "this", "is", "are", "be",
        "being", "been", "it", "its", "as", "at", "by", "from", "not", "you", "your", "someone", "something",
        "somebody", "people", "person", "who", "which", "when", "where", "what", "especially", "usually", "often",
        "very", "more", "most", "such", "they", "their", "them", "has", "have", "had", "do", "does", "did", "can",
        "if", "so", "but", "than", "about", "into", "over",
    };
    return words;
}

// Token letters after lower-casing: a-z and the Arabic block, where Persian
// lives. Everything else separates, the zero-width non-joiner of Persian
// compounds included.
bool isTokenChar(QChar c) {
    // Runs after lower-casing. Only a-z and U+0600..U+06FF form tokens, so digits, hyphens and
    // other scripts all split words.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= 0x0600 && u <= 0x06FF);
}

// A part of speech is cut at the first space, '(' or '/'. For example, "noun (countable)" and
// "noun/verb" both become "noun".
bool isPosBreak(QChar c) { return ecma::isSpace(c) || c == u'(' || c == u'/'; }

std::vector<const VocabModel *> shuffledPool(const std::vector<VocabModel> &pool, QRandomGenerator *rng) {
    std::vector<const VocabModel *> out;
    out.reserve(pool.size());
    for (const auto &w : pool)
        out.push_back(&w);
    return shuffled(std::move(out), rng);
}

// Returns no question when there are fewer than minDistractors distractors. The answer goes in
// first and is then shuffled with the distractors, so its position varies.
std::optional<VocabMcq> finish(QString prompt, QString answer, const QStringList &distractors, QRandomGenerator *rng) {
    if (distractors.size() < VocabPracticeQuestions::minDistractors)
        return std::nullopt;
    QStringList options{answer};
    options += distractors;
    return VocabMcq{std::move(prompt), std::move(answer), shuffled(std::move(options), rng)};
}
} // namespace

void VocabPracticeQuestions::setRandom(QRandomGenerator *random) { randomSource() = random; }

QRandomGenerator *VocabPracticeQuestions::random() { return randomSource(); }

// Skips meanings whose definition is missing or blank once trimmed. It returns nullopt when no
// meaning has one.
std::optional<QString> VocabPracticeQuestions::_firstDefinition(const VocabModel &word) {
    for (const auto &m : word.meanings) {
        if (!m.definition)
            continue;
        const QString d = ecma::trimmed(*m.definition);
        if (!d.isEmpty())
            return d;
    }
    return std::nullopt;
}

std::optional<VocabMcq> VocabPracticeQuestions::meaningMcq(const VocabModel &word, const std::vector<VocabModel> &pool) {
    const auto answer = _firstDefinition(word);
    if (!answer)
        return std::nullopt;
    QStringList distractors;
    // Shuffling the pool first varies the distractors between calls. Each distractor is another
    // word's first definition, and it is skipped when it matches the answer or an earlier
    // distractor. At most maxDistractors are taken.
    for (const VocabModel *other : shuffledPool(pool, random())) {
        if (distractors.size() >= maxDistractors)
            break;
        if (other->originalId == word.originalId)
            continue;
        const auto d = _firstDefinition(*other);
        if (!d || *d == *answer || distractors.contains(*d))
            continue;
        distractors << *d;
    }
    return finish(word.word, *answer, distractors, random());
}

std::optional<VocabMcq> VocabPracticeQuestions::wordMcq(const VocabModel &word, const std::vector<VocabModel> &pool) {
    const auto prompt = _firstDefinition(word);
    if (!prompt)
        return std::nullopt;
    // The comparison ignores case, so "Run" can never appear as a distractor for "run", and two
    // options never differ only in case.
    const QString asked = word.word.toLower();
    QStringList distractors;
    for (const VocabModel *other : shuffledPool(pool, random())) {
        if (distractors.size() >= maxDistractors)
            break;
        if (other->originalId == word.originalId || other->word.toLower() == asked
            || distractors.contains(other->word, Qt::CaseInsensitive))
            continue;
        distractors << other->word;
    }
    return finish(*prompt, word.word, distractors, random());
}

// Tokens come from every definition, every part of speech and the Persian text, all joined and
// lower-cased. Tokens shorter than shortestToken and stop words are dropped. For example, "a
// run-down place" splits into "a", "run", "down" and "place" before those checks.
QSet<QString> VocabPracticeQuestions::_meaningTokens(const VocabModel &word) {
    QString all;
    for (const auto &m : word.meanings) {
        if (m.definition)
            all += u' ' + *m.definition;
        if (m.partOfSpeech)
            all += u' ' + *m.partOfSpeech;
    }
    all += u' ' + word.persian;
    all = all.toLower();

    QSet<QString> tokens;
    const auto keep = [&](qsizetype from, qsizetype to) {
        if (to - from < shortestToken)
            return;
        QString token = all.mid(from, to - from);
        if (!stopWords().contains(token))
            tokens.insert(std::move(token));
    };
    qsizetype start = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (isTokenChar(all[i])) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            keep(start, i);
            start = -1;
        }
    }
    // Keeps the last token when the text ends on a token character.
    if (start >= 0)
        keep(start, all.size());
    return tokens;
}

std::optional<QString> VocabPracticeQuestions::_firstPos(const VocabModel &word) {
    for (const auto &m : word.meanings) {
        if (!m.partOfSpeech)
            continue;
        const QString pos = ecma::trimmed(*m.partOfSpeech).toLower();
        if (pos.isEmpty())
            continue;
        const auto end = std::find_if(pos.cbegin(), pos.cend(), isPosBreak);
        return pos.left(end - pos.cbegin());
    }
    return std::nullopt;
}

std::vector<VocabModel> VocabPracticeQuestions::similarWords(const VocabModel &word, const std::vector<VocabModel> &pool) {
    const QSet<QString> a = _meaningTokens(word);
    const auto pos = _firstPos(word);
    const QString headword = ecma::trimmed(word.word).toLower();

    struct Scored {
        const VocabModel *word;
        double score;
    };
    std::vector<Scored> scored;
    // Leaves out the word itself and any entry with the same trimmed, lower-cased headword. Words
    // with no tokens are not scored, but they stay open to the fill step below.
    for (const auto &other : pool) {
        if (other.originalId == word.originalId || ecma::trimmed(other.word).toLower() == headword)
            continue;
        const QSet<QString> b = _meaningTokens(other);
        if (b.isEmpty())
            continue;
        qsizetype shared = 0;
        for (const auto &t : b)
            shared += a.contains(t);
        const qsizetype either = a.size() + b.size() - shared;
        // The score is the overlap over the union of the two token sets. For example, with
        // a={x,y,z} and b={y,z,w}, shared is 2 and either is 4, so the score is 0.5. Since b is
        // never empty here, either is always at least 1.
        double score = either ? double(shared) / double(either) : 0.0;
        // The bonus applies only when the word has a part of speech and the other word's first one
        // matches it.
        if (pos && _firstPos(other) == pos)
            score += samePosBonus;
        scored.push_back({&other, score});
    }
    // Among equal scores, the stable sort keeps the pool's order.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &x, const Scored &y) { return x.score > y.score; });
    // Keeps the best similarKept, but never fewer than similarReturned. Shuffling those and
    // keeping similarReturned picks the hint at random among the closest words instead of always
    // showing the same top ones.
    const std::size_t kept = std::max<std::size_t>(similarReturned, std::min<std::size_t>(similarKept, scored.size()));
    if (scored.size() > kept)
        scored.resize(kept);
    scored = shuffled(std::move(scored), random());
    if (scored.size() > std::size_t(similarReturned))
        scored.resize(similarReturned);

    std::vector<VocabModel> out;
    // The word's own id starts out as taken, so the fill step can never add the word itself.
    QSet<std::int64_t> taken{word.originalId};
    for (const auto &s : scored) {
        out.push_back(*s.word);
        taken.insert(s.word->originalId);
    }
    // Too few close words: fill up with any others.
    if (out.size() < std::size_t(similarReturned)) {
        // The fill step draws at random from every word not yet taken. With a small pool, the
        // result can still hold fewer than similarReturned words.
        std::vector<const VocabModel *> rest;
        for (const auto &other : pool) {
            if (!taken.contains(other.originalId))
                rest.push_back(&other);
        }
        for (const VocabModel *other : shuffled(std::move(rest), random())) {
            if (out.size() >= std::size_t(similarReturned))
                break;
            out.push_back(*other);
        }
    }
    return out;
}
