#pragma once

#include "core/mocktest/mock_test_models.h"

#include <vector>

// The five built-in speaking tests, "speaking-1" to "speaking-5" in that order.
// Built on first use and kept for the run: moments point into these parts.
const std::vector<SpeakingTest> &speakingTests();
