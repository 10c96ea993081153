#pragma once

// What the five built-in speaking tests are written with: one source file per test
// (speaking_test_<n>.cpp), assembled by speakingTests(). Not for other readers.

#include "core/mocktest/mock_test_models.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace speaking_content {

// The three model answers of a prompt, bands 6, 7 and 8 in that order, each with the
// reason it earns its band. Question answers are one paragraph; long-turn answers are
// paragraphs joined by a blank line. The three describe different situations on purpose.
struct ModelAnswers {
    const char *band6;
    const char *why6;
    const char *band7;
    const char *why7;
    const char *band8;
    const char *why8;
};

SpeakingQuestion question(const char *text, const ModelAnswers &answers);

// A part-3 question whose topic differs from its part's (the part has none).
SpeakingQuestion question(const char *topic, const char *text, const ModelAnswers &answers);

SpeakingCueCard cueCard(const char *title, std::initializer_list<const char *> bullets, const char *closing,
                        const ModelAnswers &answers);

struct TestContent {
    int number = 0;
    const char *topics = nullptr; // the three parts' topics joined by " · "
    const char *interviewTopic = nullptr;
    std::vector<SpeakingQuestion> interview; // part 1, four questions
    SpeakingCueCard card;                    // part 2
    const char *discussionTopic = nullptr;   // part 3; null where each question has its own
    std::vector<SpeakingQuestion> discussion; // part 3, six questions
};

SpeakingTest speakingTest1();
SpeakingTest speakingTest2();
SpeakingTest speakingTest3();
SpeakingTest speakingTest4();
SpeakingTest speakingTest5();

// The three parts that every built-in test has, around its own content.
SpeakingTest assemble(TestContent content);

} // namespace speaking_content
