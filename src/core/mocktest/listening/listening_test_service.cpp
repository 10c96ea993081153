/*
 * Grades a listening test and counts its answered questions. Both go through the test's flattened
 * block list, which is handed to ObjectiveTestService or TestAnswers with every check.
 */
#include "core/mocktest/listening/listening_test_service.h"

#include <algorithm>

TestScore ListeningTestService::grade(const ListeningTest &test, const TestAnswers &answers) {
    return ObjectiveTestService::grade(test.answerKey, answers, bandTable, ListeningProgress::blocksOf(test));
}

std::vector<const ContentBlock *> ListeningProgress::blocksOf(const ListeningTest &test) {
    return test.blocks();
}

bool ListeningProgress::isAnsweredIn(const TestAnswers &answers, int number, const ListeningTest &test) {
    return answers.isAnswered(number, blocksOf(test));
}

int ListeningProgress::answeredCountIn(const TestAnswers &answers, const ListeningPart &part,
                                       const ListeningTest &test) {
    // The block list is built once here and reused for every number of the part, whereas
    // isAnsweredIn rebuilds it on each call.
    const auto blocks = blocksOf(test);
    const auto numbers = part.questionNumbers();
    return int(std::count_if(numbers.begin(), numbers.end(),
                             [&](int number) { return answers.isAnswered(number, blocks); }));
}
