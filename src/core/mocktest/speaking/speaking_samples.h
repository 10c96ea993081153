#pragma once

#include "core/mocktest/mock_test_models.h"

#include <QString>
#include <vector>

// Which model answers belong to a moment, and how the samples views word
// them. A question has its own samples, the long turn those of its part's
// card, the preparation none.
namespace SpeakingSamples {
std::vector<SpeakingSample> of(const SpeakingMoment &moment);
// The question's text, else the card's title; empty when neither exists.
QString promptOf(const SpeakingMoment &moment);
// The band rounded to a whole number: 6.0 gives "6".
QString bandText(double band);
// "Bands 6, 7, 8", or "Long turn · bands 6, 7, 8" for the long turn.
QString bandsLine(const SpeakingMoment &moment);
// The heading of a part: "Part 3 · Discussion", then " · " and its topic.
QString partHeading(const SpeakingPart &part);
} // namespace SpeakingSamples
