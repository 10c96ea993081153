#pragma once

#include "core/mocktest/mock_test_models.h"

#include <vector>

// The four single-passage practice papers, "reading-2" to "reading-5" in that order.
// Built on first use and kept for the run.
const std::vector<ReadingTest> &readingPracticePapers();
