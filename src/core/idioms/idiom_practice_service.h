#pragma once

#include "core/models/idiom_model.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>
#include <vector>

struct IdiomProgress {
    int total = 0;
    int learned = 0;
    int learning = 0;
    int fresh = 0;
    bool operator==(const IdiomProgress &) const = default;
};

// One choice question: the options hold the answer and its distractors in random order.
struct IdiomMcq {
    QString prompt;
    QString answer;
    QStringList options;
};

enum class IdiomGrade { again, hard, good, easy };

// The rules of idiom practice that do not depend on the screen. The pool is
// every stored idiom; a grade only moves the learning status.
class IdiomPracticeService {
public:
    IdiomPracticeService() = delete;

    static constexpr int queueSize = 12;
    static constexpr int maxDistractors = 3;
    static constexpr int minDistractors = 2;
    // What replaces the idiom in a gapped sentence.
    static QString blank() { return QStringLiteral("______"); }

    static QCoro::Task<std::vector<IdiomModel>> _practiceIdioms();
    static QCoro::Task<IdiomProgress> progress();
    static QCoro::Task<int> learningCount();

    // Learning, then new, then learned idioms, each in originalId order, cut to
    // the queue size and then shuffled; a fresh lap is a random dozen.
    static QCoro::Task<std::vector<IdiomModel>> buildQueue(bool freshLap);

    // The idiom is shown and its meaning is to be chosen; none when the meaning
    // is blank or the pool gives too few distinct other meanings.
    static std::optional<IdiomMcq> meaningMcq(const IdiomModel &idiom, const std::vector<IdiomModel> &pool);
    // A meaning (or the given prompt) is shown and the idiom is to be chosen;
    // idiom texts are told apart regardless of letter case.
    static std::optional<IdiomMcq> idiomMcq(const IdiomModel &idiom, const std::vector<IdiomModel> &pool,
                                            const std::optional<QString> &prompt = std::nullopt);

    // The first example holding the idiom's text (literally, any letter case),
    // with that first occurrence blanked.
    static std::optional<QString> gappedExample(const IdiomModel &idiom);
    // The first example holding the idiom's text, else the first example.
    static std::optional<QString> exampleContaining(const IdiomModel &idiom);

    // easy marks the idiom learned; every other grade puts it in learning.
    static QCoro::Task<> grade(IdiomModel idiom, IdiomGrade grade);

    // The shuffles' random source; null restores the global one.
    static void setRandom(QRandomGenerator *random);
};
