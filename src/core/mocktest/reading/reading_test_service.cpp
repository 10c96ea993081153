/*
 * Grades a reading paper through the shared objective grader with the reading band table.
 */
#include "core/mocktest/reading/reading_test_service.h"

TestScore ReadingTestService::grade(const ReadingTest &test, const TestAnswers &answers) {
    return ObjectiveTestService::grade(test.answerKey, answers, bandTable, test.blocks());
}
