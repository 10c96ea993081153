#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

// Grading and summary rules shared by the practice models. A result type
// holds the latest grading of one item: its grade (an enum of again, hard,
// good and easy), how many "Repeat" grades it got, whether its card checked
// an answer, and whether that answer was right.
namespace practice {

// The classes of the summary ring, in the ring's order.
enum class Class { struggled, hard, good, easy };

struct SummaryCounts {
    int struggled = 0;
    int hard = 0;
    int good = 0;
    int easy = 0;
    bool operator==(const SummaryCounts &) const = default;
};

// Where a repeated card goes back in: three places on, or the end.
inline int repeatPosition(int index, int length) { return std::clamp(index + 3, index + 1, length); }

// The item's "Repeat" grades in this session, this grade included; idOf
// tells which item a result belongs to.
template <typename Result, typename Grade, typename IdOf>
int repeatsWith(const std::vector<Result> &results, std::int64_t id, Grade grade, IdOf idOf) {
    const auto earlier = std::find_if(results.begin(), results.end(), [&](const Result &r) { return idOf(r) == id; });
    return (earlier == results.end() ? 0 : earlier->repeats) + (grade == Grade::again ? 1 : 0);
}

// One result per item, in the order each was first graded: a later grading
// replaces the earlier one in its place.
template <typename Result, typename IdOf>
void record(std::vector<Result> &results, Result result, IdOf idOf) {
    const auto id = idOf(result);
    const auto it = std::find_if(results.begin(), results.end(), [&](const Result &r) { return idOf(r) == id; });
    if (it == results.end())
        results.push_back(std::move(result));
    else
        *it = std::move(result);
}

template <typename Result>
bool struggled(const Result &r) {
    return r.repeats > 0 || (r.tested && !r.correct);
}

// Listed under "needs work" on the summary.
template <typename Result>
bool needsWork(const Result &r) {
    return struggled(r) || r.grade == decltype(r.grade)::hard;
}

template <typename Result>
Class classOf(const Result &r) {
    using Grade = decltype(r.grade);
    if (struggled(r))
        return Class::struggled;
    switch (r.grade) {
    case Grade::hard: return Class::hard;
    case Grade::good: return Class::good;
    case Grade::again: // always repeated, so struggled above
    case Grade::easy: return Class::easy;
    }
    return Class::easy;
}

// Why a result needs work.
template <typename Result>
QString reasonOf(const Result &r) {
    if (r.tested && !r.correct)
        return QStringLiteral("Answered wrong");
    if (r.repeats > 0)
        return QStringLiteral("Repeated %1\u00D7").arg(r.repeats);
    return QStringLiteral("Rated hard");
}

template <typename Result>
SummaryCounts summaryCounts(const std::vector<Result> &results) {
    SummaryCounts c;
    for (const auto &r : results) {
        switch (classOf(r)) {
        case Class::struggled: ++c.struggled; break;
        case Class::hard: ++c.hard; break;
        case Class::good: ++c.good; break;
        case Class::easy: ++c.easy; break;
        }
    }
    return c;
}

} // namespace practice
