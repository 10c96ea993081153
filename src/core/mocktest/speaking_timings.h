#pragma once

#include <chrono>

struct SpeakingMoment;

// The timing rules of the speaking test. The defaults serve where no settings
// service is available.
struct SpeakingTimings {
    std::chrono::seconds readingTime{10};
    std::chrono::seconds part1Overrun{10};
    std::chrono::seconds laterOverrun{20};
    bool autoAdvance = true;

    // The longest a moment may run: its duration plus the overrun of its part
    // (none while preparing).
    std::chrono::seconds hardLimitFor(const SpeakingMoment &moment) const;

    bool operator==(const SpeakingTimings &) const = default;
};
