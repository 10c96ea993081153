#pragma once

// Small listening, reading and speaking tests with questions of every block kind, for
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

// Shaped like a built-in speaking test: part 1 with four 40 s questions on
// its part topic, the Part 2 card (60 s, 120 s), part 3 with six 60 s
// questions on two topics of their own; 12 moments, 700 s. Every question and
// the card have samples of bands 6, 7 and 8, unless withSamples is false.
SpeakingTest speakingTest(bool withSamples = true);

// Every question answered with its first accepted answer; each multi-select
// group picks its key letters.
TestAnswers rightAnswers(const AnswerKey &key, const std::vector<const ContentBlock *> &blocks);

} // namespace MockFixtures
