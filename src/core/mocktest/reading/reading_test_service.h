#pragma once

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/objective_test_service.h"

#include <array>

class ReadingTestService {
public:
    // Differs from the listening table at 7.5, 6.5, 5.5 and 5.0.
    static constexpr std::array<BandRow, 13> bandTable{{
        {9.0, 39}, {8.5, 37}, {8.0, 35}, {7.5, 33}, {7.0, 30}, {6.5, 27}, {6.0, 23},
        {5.5, 19}, {5.0, 15}, {4.5, 13}, {4.0, 10}, {3.5, 8}, {3.0, 6},
    }};

    // Grades the test's blocks, passage by passage, against the reading table.
    static TestScore grade(const ReadingTest &test, const TestAnswers &answers);
};
