#pragma once

#include "core/mocktest/mock_test_models.h"

#include <vector>

// The built-in writing tests ("writing-1", "writing-2"), built on first use
// and kept for the run.
const std::vector<WritingTest> &writingTests();
