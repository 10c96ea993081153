#pragma once

#include "core/models/sentence_model.h"
#include "core/sentences/sentence_practice_exercises.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <vector>

enum class ReviewGrade { again, hard, good, easy };

struct PracticeProgress {
    int total = 0;
    int mastered = 0;
    int strong = 0;
    int familiar = 0;
    int learning = 0;
    int fresh = 0;
    int due = 0;
    bool operator==(const PracticeProgress &) const = default;
};

// Spaced review of the built-in sentences: the session queue, grading and progress.
// All state lives in the sentence rows.
// The exercise builders come from the base class.
class SentencePracticeService : public SentencePracticeExercises {
public:
    SentencePracticeService() = delete;

    static constexpr int sessionSize = 20;
    static constexpr int retrySeconds = 600;
    static constexpr int reviewHour = 9;
    static constexpr int masteryStreak = 8;

    using SentencePracticeExercises::vocabWordSet;
    // The vocabulary words, read from the database, as the builders' word set.
    static QCoro::Task<QSet<QString>> vocabWordSet();

    static QCoro::Task<std::vector<SentenceModel>> buildQueue(bool freshLap = false);
    static QCoro::Task<> grade(SentenceModel sentence, ReviewGrade grade);
    static QCoro::Task<PracticeProgress> progress();
    static QCoro::Task<int> dueCount();

    static int _intervalDays(std::int64_t streak);
    static QCoro::Task<std::int64_t> _streakOf(std::int64_t originalId);
    // Today at the review hour plus n fixed 24-hour days.
    static QDateTime _dayAfter(int n);

    // The shuffle's random source; null restores the global one.
    static void setRandom(QRandomGenerator *random);
};
