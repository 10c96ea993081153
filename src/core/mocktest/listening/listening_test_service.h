#pragma once

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/objective_test_service.h"

#include <array>

class ListeningTestService {
public:
    static constexpr std::array<BandRow, 13> bandTable{{
        {9.0, 39}, {8.5, 37}, {8.0, 35}, {7.5, 32}, {7.0, 30}, {6.5, 26}, {6.0, 23},
        {5.5, 18}, {5.0, 16}, {4.5, 13}, {4.0, 10}, {3.5, 8}, {3.0, 6},
    }};

    // Grades the blocks part by part, group by group, against the listening table.
    static TestScore grade(const ListeningTest &test, const TestAnswers &answers);
};

// How far the candidate has got through a listening test.
namespace ListeningProgress {
// Every block of the test: parts, groups, blocks, in order.
std::vector<const ContentBlock *> blocksOf(const ListeningTest &test);
bool isAnsweredIn(const TestAnswers &answers, int number, const ListeningTest &test);
// How many of the part's question numbers are answered.
int answeredCountIn(const TestAnswers &answers, const ListeningPart &part, const ListeningTest &test);
} // namespace ListeningProgress
