#pragma once

// Small listening and reading tests with questions of every block kind, for
// tests of scoring and of the test pages.

#include "core/mocktest/mock_test_models.h"
#include "core/mocktest/test_answers.h"

namespace MockFixtures {

// Four parts, questions 1-18; parts 1 and 4 hold gaps, part 2 a multi-select
// group (8-9).
ListeningTest listeningTest(const QString &audio = QStringLiteral("http://127.0.0.1:1/Listening/fixture.mp3"));

// Three passages (1-5, 6-12, 13-17), the second with lettered paragraphs and a
// multi-select group (9-10); explanations for 1, 4, 6 and 13.
ReadingTest readingTest();

// Every question answered with its first accepted answer; each multi-select
// group picks its key letters.
TestAnswers rightAnswers(const AnswerKey &key, const std::vector<const ContentBlock *> &blocks);

} // namespace MockFixtures
