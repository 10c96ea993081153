#pragma once

#include "core/mocktest/mock_test_models.h"

#include <vector>

// The full-length reading papers (three passages, 40 questions), built on
// first use and kept for the run.
const std::vector<ReadingTest> &readingMockTests();
