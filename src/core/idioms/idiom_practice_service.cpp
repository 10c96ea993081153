/*
 * Implements the practice rules over every stored idiom: progress counts by learning status, the
 * session queue, choice questions built from a pool, gapped and plain example sentences, and
 * grading that writes the learning status back through IdiomService. Every shuffle draws from one
 * random source that setRandom replaces, so a test can fix the order. Both kinds of choice
 * question share one distractor picker that skips the idiom itself, blanks and repeats. A question
 * is dropped when fewer than minDistractors remain.
 */
#include "core/idioms/idiom_practice_service.h"

#include "core/base/shuffle.h"
#include "core/idioms/idiom_service.h"

#include <QRegularExpression>

namespace {
// A function-local static that starts null; setRandom writes through the returned reference, and
// every shuffle reads it.
QRandomGenerator *&randomSource() {
    static QRandomGenerator *r = nullptr;
    return r;
}

// Takes the list by value, so the caller's list keeps its order.
template <typename List>
List shuffledCopy(List list) {
    return shuffled(std::move(list), randomSource());
}

// The idiom's text as a literal, letter-case-blind pattern. A blank idiom gives
// none: an empty pattern would match at the start of every sentence.
std::optional<QRegularExpression> patternOf(const IdiomModel &idiom) {
    // Trimmed, so spaces around the stored text cannot stop a match inside a sentence.
    const QString text = idiom.idiom.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption);
}

// Up to maxDistractors texts from a shuffled copy of the pool, skipping the
// idiom itself, blanks and texts equal to the answer or one already taken.
QStringList distractors(const IdiomModel &idiom, const std::vector<IdiomModel> &pool, const QString &answer,
                        QString (*textOf)(const IdiomModel &), Qt::CaseSensitivity cs) {
    QStringList out;
    // The whole pool is reshuffled on each call, so the same idiom can get other distractors on
    // another card; from a pool of 12, up to 3 of the 11 others are kept.
    for (const IdiomModel &other : shuffledCopy(pool)) {
        if (out.size() >= IdiomPracticeService::maxDistractors)
            break;
        // The idiom is skipped by originalId. A different idiom with the same text is then dropped
        // by the answer check below.
        if (other.originalId == idiom.originalId)
            continue;
        const QString text = textOf(other);
        // The case rule decides what counts as equal: for idiom texts, "Break the ice" and "break
        // the ice" are one text, so the second is skipped.
        if (text.isEmpty() || text.compare(answer, cs) == 0 || out.contains(text, cs))
            continue;
        out << text;
    }
    return out;
}

std::optional<IdiomMcq> question(QString prompt, QString answer, const QStringList &wrong) {
    // With at most 3 and at least 2 distractors, a question has three or four options; a pool
    // giving only one distractor gives no question.
    if (wrong.size() < IdiomPracticeService::minDistractors)
        return std::nullopt;
    // The answer goes in first and the shuffle then moves it, so its place among the options is
    // random.
    QStringList options{answer};
    options << wrong;
    return IdiomMcq{std::move(prompt), std::move(answer), shuffledCopy(options)};
}
} // namespace

void IdiomPracticeService::setRandom(QRandomGenerator *random) { randomSource() = random; }

QCoro::Task<std::vector<IdiomModel>> IdiomPracticeService::_practiceIdioms() {
    co_return co_await IdiomService::getAllIdioms();
}

QCoro::Task<IdiomProgress> IdiomPracticeService::progress() {
    const auto pool = co_await _practiceIdioms();
    IdiomProgress p;
    p.total = int(pool.size());
    for (const auto &idiom : pool) {
        switch (idiom.learningStatus) {
        case LearningStatus::none: ++p.fresh; break;
        case LearningStatus::learning: ++p.learning; break;
        case LearningStatus::learned: ++p.learned; break;
        }
    }
    co_return p;
}

QCoro::Task<int> IdiomPracticeService::learningCount() { co_return co_await IdiomService::countLearning(); }

QCoro::Task<std::vector<IdiomModel>> IdiomPracticeService::buildQueue(bool freshLap) {
    auto pool = co_await _practiceIdioms();
    // An empty pool gives an empty queue at once.
    if (pool.empty())
        co_return pool;
    if (freshLap) {
        // A fresh lap ignores learning status: the whole pool is shuffled and the first queueSize
        // (12) are kept.
        auto lap = shuffledCopy(std::move(pool));
        if (lap.size() > std::size_t(queueSize))
            lap.resize(queueSize);
        co_return lap;
    }
    std::vector<IdiomModel> queue;
    queue.reserve(pool.size());
    // Three passes put learning idioms first so they survive the cut. With 5 learning and 20 new
    // idioms, the queue keeps all 5 and 7 new ones, then the shuffle mixes their order.
    for (LearningStatus group : {LearningStatus::learning, LearningStatus::none, LearningStatus::learned})
        for (const auto &idiom : pool)
            if (idiom.learningStatus == group)
                queue.push_back(idiom);
    if (queue.size() > std::size_t(queueSize))
        queue.resize(queueSize);
    co_return shuffledCopy(std::move(queue));
}

std::optional<IdiomMcq> IdiomPracticeService::meaningMcq(const IdiomModel &idiom, const std::vector<IdiomModel> &pool) {
    const QString answer = idiom.meaning.trimmed();
    if (answer.isEmpty())
        return std::nullopt;
    const auto wrong = distractors(
        idiom, pool, answer, [](const IdiomModel &m) { return m.meaning.trimmed(); }, Qt::CaseSensitive);
    return question(idiom.idiom, answer, wrong);
}

std::optional<IdiomMcq> IdiomPracticeService::idiomMcq(const IdiomModel &idiom, const std::vector<IdiomModel> &pool,
                                                       const std::optional<QString> &prompt) {
    const QString answer = idiom.idiom.trimmed();
    if (answer.isEmpty())
        return std::nullopt;
    const auto wrong = distractors(
        idiom, pool, answer, [](const IdiomModel &m) { return m.idiom.trimmed(); }, Qt::CaseInsensitive);
    return question(prompt.value_or(idiom.meaning.trimmed()), answer, wrong);
}

std::optional<QString> IdiomPracticeService::gappedExample(const IdiomModel &idiom) {
    const auto pattern = patternOf(idiom);
    if (!pattern)
        return std::nullopt;
    for (const QString &sentence : idiom.examples) {
        const auto match = pattern->match(sentence);
        if (match.hasMatch())
            return QString(sentence).replace(match.capturedStart(), match.capturedLength(), blank());
    }
    return std::nullopt;
}

std::optional<QString> IdiomPracticeService::exampleContaining(const IdiomModel &idiom) {
    // A blank idiom skips the search. The first example is returned even when it does not hold the
    // idiom.
    if (const auto pattern = patternOf(idiom)) {
        for (const QString &sentence : idiom.examples)
            if (pattern->match(sentence).hasMatch())
                return sentence;
    }
    if (idiom.examples.isEmpty())
        return std::nullopt;
    return idiom.examples.first();
}

QCoro::Task<> IdiomPracticeService::grade(IdiomModel idiom, IdiomGrade grade) {
    // Every grade but easy, including again, puts the idiom in learning.
    const auto status = grade == IdiomGrade::easy ? LearningStatus::learned : LearningStatus::learning;
    co_await IdiomService::setLearningStatus(idiom.originalId, status);
}
