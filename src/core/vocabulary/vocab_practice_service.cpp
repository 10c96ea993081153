/*
 * Builds vocabulary practice sessions: the pool list and labels for setup, the counts shown before
 * a session, the struggled-id set kept in the key-value store, the session queues, and the review
 * date a grade writes. Every count and queue starts from _practiceVocab, which reads all rows
 * through VocabService. The struggled set is read from the store on each call rather than held, so
 * a setStruggled write shows in the next progress or queue. Every shuffle draws from random(),
 * inherited from VocabPracticeQuestions, so setRandom fixes them all. grade writes the review date
 * that later makes a word due in _spacedQueue.
 */
#include "core/vocabulary/vocab_practice_service.h"

#include "core/base/clock.h"
#include "core/base/service_locator.h"
#include "core/base/shuffle.h"
#include "core/settings/settings_service.h"
#include "core/storage/key_value_store.h"
#include "core/vocabulary/vocab_service.h"

#include <algorithm>
#include <cmath>

namespace {
using Words = std::vector<const VocabModel *>;

// Keeps at most count leading words; a negative count is clamped to zero, so firstOf(w, -1)
// returns an empty vector instead of converting -1 to a huge size_t.
std::vector<VocabModel> firstOf(std::vector<VocabModel> words, int count) {
    if (words.size() > std::size_t(std::max(0, count)))
        words.resize(std::size_t(std::max(0, count)));
    return words;
}

// A word without a review date is never due, and one dated exactly now is not due yet; only
// strictly earlier dates count.
bool isDue(const VocabModel &w, const QDateTime &now) { return w.nextReviewDate && *w.nextReviewDate < now; }
} // namespace

// Built once on first call; the order is the one the setup lists the pools in.
const std::array<VocabPool, 6> &vocabPools() {
    static const std::array<VocabPool, 6> all = {VocabPool::smart, VocabPool::random, VocabPool::struggled,
                                                 VocabPool::fresh, VocabPool::learning, VocabPool::learned};
    return all;
}

QString vocabPoolLabel(VocabPool pool) {
    switch (pool) {
    case VocabPool::smart: return QStringLiteral("Due & new");
    case VocabPool::random: return QStringLiteral("Random");
    case VocabPool::struggled: return QStringLiteral("Struggled");
    case VocabPool::fresh: return QStringLiteral("New");
    case VocabPool::learning: return QStringLiteral("Learning");
    case VocabPool::learned: return QStringLiteral("Learned");
    }
    return QString();
}

// smart and random have no stored count, so they return none; due is never returned here.
std::optional<int> VocabProgress::countFor(VocabPool pool) const {
    switch (pool) {
    case VocabPool::struggled: return struggled;
    case VocabPool::fresh: return fresh;
    case VocabPool::learning: return learning;
    case VocabPool::learned: return learned;
    default: return std::nullopt;
    }
}

// Looked up through the service locator on every call rather than held.
KeyValueStore &VocabPracticeService::_storage() { return Services::get<KeyValueStore>(); }

QList<std::int64_t> VocabPracticeService::struggledIds() {
    QList<std::int64_t> ids;
    const auto stored = _storage().read(SettingsService::kVocabStruggledIds);
    if (!stored)
        return ids;
    const auto *list = std::get_if<KeyValueStore::IntList>(&*stored);
    if (!list)
        return ids;
    // Repeats are dropped at their later positions: a stored [5, 3, 5] reads as [5, 3].
    for (auto id : *list) {
        if (!ids.contains(id))
            ids << id;
    }
    return ids;
}

// The whole list is read, edited and written back as one value; when the word is already in the
// requested state nothing is written.
QCoro::Task<> VocabPracticeService::setStruggled(std::int64_t originalId, bool struggled) {
    QList<std::int64_t> ids = struggledIds();
    const bool present = ids.contains(originalId);
    if (struggled == present)
        co_return;
    if (struggled)
        ids << originalId;
    else
        ids.removeAll(originalId);
    co_await _storage().write(SettingsService::kVocabStruggledIds, KeyValueStore::Value(KeyValueStore::IntList(ids)));
}

QCoro::Task<std::vector<VocabModel>> VocabPracticeService::_practiceVocab() { co_return co_await VocabService::getAllVocab(); }

QCoro::Task<VocabProgress> VocabPracticeService::progress() {
    const auto pool = co_await _practiceVocab();
    const auto ids = struggledIds();
    // Only ids that still match a row are counted, so stale ids left in the store do not inflate
    // the struggled count.
    const QSet<std::int64_t> struggled(ids.cbegin(), ids.cend());
    const QDateTime now = AppClock::now();
    VocabProgress p;
    p.total = int(pool.size());
    for (const auto &w : pool) {
        // Each word lands in exactly one of fresh, learning or learned, while due and struggled
        // overlap with them.
        switch (w.learningStatus) {
        case LearningStatus::none: ++p.fresh; break;
        case LearningStatus::learning: ++p.learning; break;
        case LearningStatus::learned: ++p.learned; break;
        }
        p.due += isDue(w, now);
        p.struggled += struggled.contains(w.originalId);
    }
    co_return p;
}

QCoro::Task<std::vector<VocabModel>> VocabPracticeService::struggledWords() {
    const auto ids = struggledIds();
    if (ids.isEmpty())
        co_return std::vector<VocabModel>{};
    const QSet<std::int64_t> struggled(ids.cbegin(), ids.cend());
    std::vector<VocabModel> words;
    for (auto &w : co_await _practiceVocab()) {
        if (struggled.contains(w.originalId))
            words.push_back(std::move(w));
    }
    // Plain code-unit order of the lower-case headwords.
    std::stable_sort(words.begin(), words.end(),
                     [](const VocabModel &a, const VocabModel &b) { return a.word.toLower() < b.word.toLower(); });
    co_return words;
}

QCoro::Task<int> VocabPracticeService::dueCount() { co_return co_await VocabService::dueCount(); }

QCoro::Task<std::vector<VocabModel>> VocabPracticeService::buildPoolQueue(VocabPool pool, int count,
                                                                          std::optional<QSet<std::int64_t>> onlyIds) {
    // smart ignores onlyIds, and the random pool keeps every word through belongs.
    if (pool == VocabPool::smart)
        co_return co_await buildQueue(count);
    auto words = co_await _practiceVocab();
    QSet<std::int64_t> struggled;
    if (pool == VocabPool::struggled) {
        const auto ids = struggledIds();
        struggled = QSet<std::int64_t>(ids.cbegin(), ids.cend());
    }
    const auto belongs = [&](const VocabModel &w) {
        switch (pool) {
        case VocabPool::struggled:
            return struggled.contains(w.originalId) && (!onlyIds || onlyIds->contains(w.originalId));
        case VocabPool::fresh: return w.learningStatus == LearningStatus::none;
        case VocabPool::learning: return w.learningStatus == LearningStatus::learning;
        case VocabPool::learned: return w.learningStatus == LearningStatus::learned;
        default: return true;
        }
    };
    std::erase_if(words, [&](const VocabModel &w) { return !belongs(w); });
    // The whole filtered pool is shuffled before the first count are taken, so every matching word
    // has the same chance.
    co_return firstOf(shuffled(std::move(words), random()), count);
}

QCoro::Task<std::vector<VocabModel>> VocabPracticeService::buildQueue(int count, bool ignoreSchedule) {
    auto pool = co_await _practiceVocab();
    if (ignoreSchedule)
        co_return firstOf(shuffled(std::move(pool), random()), count);
    co_return _spacedQueue(std::move(pool), count, AppClock::now());
}

// queue holds pointers into pool, which outlives them until the copies are made at the end; seen
// keeps a repeated originalId from entering twice across the stages.
std::vector<VocabModel> VocabPracticeService::_spacedQueue(std::vector<VocabModel> pool, int count, const QDateTime &now) {
    if (pool.empty())
        return {};
    Words queue;
    QSet<std::int64_t> seen;
    // limit bounds the queue's total size, not the number taken from this list.
    const auto addAll = [&](const Words &list, qsizetype limit) {
        for (const VocabModel *w : list) {
            if (qsizetype(queue.size()) >= limit)
                return;
            if (seen.contains(w->originalId))
                continue;
            seen.insert(w->originalId);
            queue.push_back(w);
        }
    };

    Words due;
    for (const auto &w : pool) {
        if (isDue(w, now))
            due.push_back(&w);
    }
    // Shuffled first, so words due at the same moment come in random order.
    due = shuffled(std::move(due), random());
    // Because the sort is stable, the prior shuffle decides the order among equal dates.
    std::stable_sort(due.begin(), due.end(),
                     [](const VocabModel *a, const VocabModel *b) { return *a->nextReviewDate < *b->nextReviewDate; });
    addAll(due, count);

    if (qsizetype(queue.size()) < count) {
        Words fresh, learning, learned;
        for (const auto &w : pool) {
            // Any dated word is skipped, so words due later enter no list at all, and due ones are
            // not added twice.
            if (w.nextReviewDate)
                continue;
            switch (w.learningStatus) {
            case LearningStatus::none: fresh.push_back(&w); break;
            case LearningStatus::learning: learning.push_back(&w); break;
            case LearningStatus::learned: learned.push_back(&w); break;
            }
        }
        fresh = shuffled(std::move(fresh), random());
        learning = shuffled(std::move(learning), random());
        learned = shuffled(std::move(learned), random());

        // New words first take about this share of the places left.
        const qsizetype c = qsizetype(queue.size());
        // With count 10 and 2 due words, c is 2 and share is lround(8 × 0.6) = lround(4.8) = 5, so
        // new words fill to 7; learning then fills to 10, followed by leftover new words, then
        // learned ones.
        const qsizetype share = std::lround(double(count - c) * newShare);
        addAll(fresh, c + std::max<qsizetype>(1, share));
        addAll(learning, count);
        addAll(fresh, count);
        addAll(learned, count);
    }

    if (queue.size() > std::size_t(count))
        queue.resize(std::size_t(count));
    std::vector<VocabModel> out;
    out.reserve(queue.size());
    // A final shuffle mixes due and new words so the session does not open with every due word.
    for (const VocabModel *w : shuffled(std::move(queue), random()))
        out.push_back(*w);
    return out;
}

QDateTime VocabPracticeService::_dayAfter(int n) {
    // The base is today's review hour, not now, so after 9:00 n = 1 lands less than 24 hours
    // ahead; graded at 23:00, n = 3 gives 9:00 three days later.
    const QDateTime base(AppClock::now().date(), QTime(reviewHour, 0), Qt::LocalTime);
    // A fixed duration, not calendar days: across a clock change the hour shifts.
    return base.addMSecs(std::int64_t(n) * 86'400'000);
}

// again schedules 600 seconds from now and keeps the word learning. Any grade but easy sets
// learning, which moves a new word into learning and demotes a learned one.
QCoro::Task<> VocabPracticeService::grade(VocabModel word, VocabGrade grade) {
    QDateTime next;
    LearningStatus status = LearningStatus::learning;
    switch (grade) {
    case VocabGrade::again: next = AppClock::now().addSecs(againSeconds); break;
    case VocabGrade::hard: next = _dayAfter(1); break;
    case VocabGrade::good: next = _dayAfter(3); break;
    case VocabGrade::easy:
        next = _dayAfter(7);
        status = LearningStatus::learned;
        break;
    }
    co_await VocabService::setReview(word.originalId, next, status);
}
