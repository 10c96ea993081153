#pragma once

#include <chrono>

// The timing rules of the speaking test. The defaults serve where no settings
// service is available.
struct SpeakingTimings {
    std::chrono::seconds readingTime{10};
    std::chrono::seconds part1Overrun{10};
    std::chrono::seconds laterOverrun{20};
    bool autoAdvance = true;

    bool operator==(const SpeakingTimings &) const = default;
};
