/*
 * Turns the built-in tests' C-string content into the app's speaking models. question() and
 * cueCard() wrap a prompt's text and its ModelAnswers as band 6, 7 and 8 samples. assemble()
 * places one test's content into the three fixed parts. speakingTests() builds the five tests on
 * its first call and returns the same vector on every later call.
 */
#include "core/mocktest/speaking/speaking_tests.h"

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

namespace {

QString text(const char *s) {
    return QString::fromUtf8(s);
}

std::vector<SpeakingSample> samples(const ModelAnswers &a) {
    return {{6.0, text(a.band6), text(a.why6)}, {7.0, text(a.band7), text(a.why7)}, {8.0, text(a.band8), text(a.why8)}};
}

// A null topic gives no value rather than empty text, which is how part 3 marks that each of its
// questions carries its own topic.
std::optional<QString> optionalText(const char *s) {
    return s ? std::optional<QString>(text(s)) : std::nullopt;
}

} // namespace

SpeakingQuestion question(const char *questionText, const ModelAnswers &answers) {
    return {text(questionText), samples(answers), std::nullopt};
}

SpeakingQuestion question(const char *topic, const char *questionText, const ModelAnswers &answers) {
    return {text(questionText), samples(answers), text(topic)};
}

SpeakingCueCard cueCard(const char *title, std::initializer_list<const char *> bullets, const char *closing,
                        const ModelAnswers &answers) {
    QStringList points;
    for (const char *b : bullets)
        points.append(text(b));
    // Every cue card gets the same two durations, 60 and 120 seconds, whichever test it belongs
    // to.
    return {text(title), points, text(closing), Seconds(60), Seconds(120), samples(answers)};
}

SpeakingTest assemble(TestContent c) {
    // For number 3 this gives the id "speaking-3" and the title "Speaking Test 3".
    const QString n = QString::number(c.number);
    std::vector<SpeakingPart> parts;
    parts.push_back({1, QStringLiteral("Introduction and interview"), text(c.interviewTopic), std::move(c.interview),
                     std::nullopt, Seconds(40)});
    // Part 2 has no topic and no questions; its only content is the moved-in cue card.
    parts.push_back({2, QStringLiteral("Long turn"), std::nullopt, {}, std::move(c.card), Seconds(40)});
    parts.push_back({3, QStringLiteral("Discussion"), optionalText(c.discussionTopic), std::move(c.discussion),
                     std::nullopt, Seconds(60)});
    return {QStringLiteral("speaking-") + n, QStringLiteral("Speaking Test ") + n, text(c.topics), std::move(parts)};
}

} // namespace speaking_content

const std::vector<SpeakingTest> &speakingTests() {
    using namespace speaking_content;
    static const std::vector<SpeakingTest> tests{speakingTest1(), speakingTest2(), speakingTest3(), speakingTest4(),
                                                 speakingTest5()};
    return tests;
}
