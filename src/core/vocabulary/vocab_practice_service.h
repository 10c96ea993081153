#pragma once

#include "core/models/vocab_model.h"
#include "core/vocabulary/vocab_practice_questions.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <array>
#include <optional>
#include <vector>

class KeyValueStore;

// Where a practice session draws its words from, in the order the setup shows them.
enum class VocabPool { smart, random, struggled, fresh, learning, learned };

const std::array<VocabPool, 6> &vocabPools();
// "Due & new", "Random", "Struggled", "New", "Learning", "Learned".
QString vocabPoolLabel(VocabPool pool);

enum class VocabGrade { again, hard, good, easy };

// The counts shown before a session.
struct VocabProgress {
    int total = 0;
    int learned = 0;
    int learning = 0;
    int fresh = 0;
    int due = 0;
    int struggled = 0;

    // The count beside a pool's label; none for the pools that show no count.
    std::optional<int> countFor(VocabPool pool) const;
    bool operator==(const VocabProgress &) const = default;
};

// The rules of vocabulary practice: the struggled-word set, progress, session
// queues and what a grade does to a word. Words are read and written through
// VocabService; the struggled set lives in the settings store.
class VocabPracticeService : public VocabPracticeQuestions {
public:
    VocabPracticeService() = delete;

    static constexpr double newShare = 0.6;
    static constexpr int againSeconds = 600;
    static constexpr int reviewHour = 9;

    // The registered settings store; the set is kept under SettingsService::kVocabStruggledIds.
    static KeyValueStore &_storage();
    // The struggled words' ids in the order of first adding, without repeats.
    // A stored value of another kind reads as none.
    static QList<std::int64_t> struggledIds();
    // Adds or removes one id; the store is written only when the set changes.
    static QCoro::Task<> setStruggled(std::int64_t originalId, bool struggled);

    // Every word, by originalId.
    static QCoro::Task<std::vector<VocabModel>> _practiceVocab();
    static QCoro::Task<VocabProgress> progress();
    // The struggled words by headword (lower case); no database read when the set is empty.
    static QCoro::Task<std::vector<VocabModel>> struggledWords();
    static QCoro::Task<int> dueCount();

    // Up to count words of the pool in random order; for `struggled`, onlyIds
    // narrows the stored set further.
    static QCoro::Task<std::vector<VocabModel>> buildPoolQueue(VocabPool pool, int count,
                                                               std::optional<QSet<std::int64_t>> onlyIds = {});
    // Spaced review: due words oldest first, then a share of new words, then
    // learning, more new and learned words; words scheduled later never enter.
    // ignoreSchedule draws count words at random instead.
    static QCoro::Task<std::vector<VocabModel>> buildQueue(int count, bool ignoreSchedule = false);
    // The queue buildQueue makes from a pool at the moment now.
    static std::vector<VocabModel> _spacedQueue(std::vector<VocabModel> pool, int count, const QDateTime &now);

    // Writes the word's next review date, then its learning state.
    static QCoro::Task<> grade(VocabModel word, VocabGrade grade);
    // Today at the review hour plus n fixed 24-hour days.
    static QDateTime _dayAfter(int n);
};
