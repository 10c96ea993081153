#pragma once

#include <QString>
#include <array>
#include <cstdint>

// How far the learner is with a word or an idiom. Stored as a byte holding the
// index; the tab badges and the idiom reminder count the `learning` items.
enum class LearningStatus : std::uint8_t { none, learning, learned };

inline int learningStatusIndex(LearningStatus s) { return int(s); }

inline const std::array<LearningStatus, 3> &learningStatuses() {
    static const std::array<LearningStatus, 3> all = {LearningStatus::none, LearningStatus::learning,
                                                      LearningStatus::learned};
    return all;
}

// The status pill's step: none → learning → learned → none.
inline LearningStatus nextLearningStatus(LearningStatus s) {
    switch (s) {
    case LearningStatus::none: return LearningStatus::learning;
    case LearningStatus::learning: return LearningStatus::learned;
    case LearningStatus::learned: return LearningStatus::none;
    }
    return LearningStatus::none;
}

// A stored byte outside the known values reads as the first value.
inline LearningStatus learningStatusFromIndex(std::int64_t index) {
    return index >= 0 && index < 3 ? LearningStatus(index) : LearningStatus::none;
}

inline QString learningStatusName(LearningStatus s) {
    switch (s) {
    case LearningStatus::learning: return QStringLiteral("learning");
    case LearningStatus::learned: return QStringLiteral("learned");
    default: return QStringLiteral("none");
    }
}

// "LearningStatus.learning"
inline QString learningStatusText(LearningStatus s) { return QStringLiteral("LearningStatus.") + learningStatusName(s); }
