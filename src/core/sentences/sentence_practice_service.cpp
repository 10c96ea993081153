/*
 * Builds practice sessions, stores each grade and counts progress bands, keeping all lasting state
 * in the sentence rows. A queue is due rows first, then never-scheduled study rows, up to the
 * session size, or a shuffled fresh lap. Grading raises or resets the streak and sets the next due
 * date from the interval table. The only module state is an optional random source used by the
 * fresh-lap shuffle.
 */
#include "core/sentences/sentence_practice_service.h"

#include "core/base/clock.h"
#include "core/base/shuffle.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_service.h"

#include <QSet>
#include <algorithm>

namespace {
// Days until the next review, indexed by streak minus one; any streak past eight stays at 120.
constexpr int kIntervals[] = {1, 2, 4, 8, 15, 30, 60, 120};

// Null until setRandom is called; this pointer is what the fresh-lap shuffle receives.
QRandomGenerator *&randomSource() {
    static QRandomGenerator *r = nullptr;
    return r;
}
} // namespace

QCoro::Task<QSet<QString>> SentencePracticeService::vocabWordSet() {
    QStringList words;
    for (const auto &row : co_await VocabService::getAllVocab())
        words << row.word;
    co_return vocabWordSet(words);
}

void SentencePracticeService::setRandom(QRandomGenerator *random) { randomSource() = random; }

int SentencePracticeService::_intervalDays(std::int64_t streak) {
    if (streak <= 0)
        return 1;
    // Streak 3 reads index 2, so 4 days; streak 12 clamps to index 7, so 120 days.
    return kIntervals[std::clamp<std::int64_t>(streak - 1, 0, 7)];
}

QDateTime SentencePracticeService::_dayAfter(int n) {
    const QDateTime base(AppClock::now().date(), QTime(reviewHour, 0), Qt::LocalTime);
    // A fixed duration, not calendar days: across a clock change the hour shifts.
    return base.addMSecs(std::int64_t(n) * 86'400'000);
}

QCoro::Task<std::int64_t> SentencePracticeService::_streakOf(std::int64_t originalId) {
    const auto row = co_await DatabaseService::getSentenceByOriginalId(originalId);
    // A sentence with no row reports streak 1.
    co_return row ? row->streak() : 1;
}

QCoro::Task<std::vector<SentenceModel>> SentencePracticeService::buildQueue(bool freshLap) {
    // A fresh lap ignores due dates: the study queue, or every sentence when that is empty,
    // shuffled and cut to the session size.
    if (freshLap) {
        auto rows = co_await DatabaseService::getStudyQueue();
        if (rows.empty())
            rows = co_await DatabaseService::getAllSentences();
        rows = shuffled(std::move(rows), randomSource());
        if (rows.size() > std::size_t(sessionSize))
            rows.resize(sessionSize);
        co_return rows;
    }
    std::vector<SentenceModel> queue;
    QSet<std::int64_t> seen;
    // Due rows come first, de-duplicated by originalId so a sentence returned twice is queued
    // once.
    for (auto &row : co_await DatabaseService::getSentencesDueForReview()) {
        if (!seen.contains(row.originalId)) {
            seen.insert(row.originalId);
            queue.push_back(std::move(row));
        }
    }
    if (queue.size() < std::size_t(sessionSize)) {
        for (auto &row : co_await DatabaseService::getStudyQueue()) {
            if (queue.size() >= std::size_t(sessionSize))
                break;
            // Rows that already have a due date are skipped, so only never-scheduled sentences
            // fill the remaining places.
            if (!row.nextReviewDate && !seen.contains(row.originalId)) {
                seen.insert(row.originalId);
                queue.push_back(std::move(row));
            }
        }
    }
    // Due rows alone can exceed the session size, so the queue is trimmed again here.
    if (queue.size() > std::size_t(sessionSize))
        queue.resize(sessionSize);
    co_return queue;
}

QCoro::Task<> SentencePracticeService::grade(SentenceModel sentence, ReviewGrade grade) {
    // The review count, streak, due date and mastery of one grade are written
    // together: a crash or a failed write leaves the sentence as it was.
    const QDateTime now = AppClock::now();
    DatabaseService::updateByOriginalId(sentence.originalId, [&](SentenceModel &m) {
        m.countReview(now);
        switch (grade) {
        case ReviewGrade::again:
            m.resetStreak();
            // A failed card comes back in ten minutes from now, not at the review hour.
            m.nextReviewDate = now.addSecs(retrySeconds);
            break;
        case ReviewGrade::hard: m.nextReviewDate = _dayAfter(1); break;
        case ReviewGrade::good:
        case ReviewGrade::easy: {
            m.raiseStreak();
            if (grade == ReviewGrade::easy)
                m.raiseStreak();
            const std::int64_t streak = m.streak();
            // From streak 2, easy raises it to 4, giving 8 days doubled to 16 after today's review
            // hour.
            m.nextReviewDate = _dayAfter(_intervalDays(streak) * (grade == ReviewGrade::easy ? 2 : 1));
            if (streak >= masteryStreak)
                m.markMastered(now);
            break;
        }
        }
    });
    co_return;
}

QCoro::Task<PracticeProgress> SentencePracticeService::progress() {
    PracticeProgress p;
    const auto rows = co_await DatabaseService::getAllSentences();
    p.total = int(rows.size());
    for (const auto &r : rows) {
        // Bands are tested from the top down, so each row counts in exactly one; a mastered date
        // wins whatever the confidence.
        if (r.masteredAt || r.confidenceScore >= 1.0)
            ++p.mastered;
        else if (r.confidenceScore >= 0.7)
            ++p.strong;
        else if (r.confidenceScore >= 0.4)
            ++p.familiar;
        else if (r.numOfReviews > 0 || r.confidenceScore > 0)
            ++p.learning;
        else
            ++p.fresh;
    }
    p.due = co_await DatabaseService::countSentencesDueForReview();
    co_return p;
}

QCoro::Task<int> SentencePracticeService::dueCount() {
    co_return co_await DatabaseService::countSentencesDueForReview();
}
