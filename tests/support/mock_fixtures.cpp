/*
 * Builds fixed listening, reading and speaking tests in memory, each with its parts, question
 * groups, content blocks and, for listening and reading, an answer key. It also has a helper that
 * fills a TestAnswers from a key. Questions are numbered across the whole test (listening 1-18,
 * reading 1-17), and gap markers such as {3} in texts and table cells carry the same numbers as
 * the key. letters() labels choices in order. Speaking questions may carry three samples each
 * (6.0, 7.0 and 8.0) or none.
 */
#include "support/mock_fixtures.h"

namespace {

// Labels options A, B, C and so on in the order given, label first: {"x", "y"} gives A with x and
// B with y.
std::vector<ChoiceOption> letters(const QStringList &texts) {
    std::vector<ChoiceOption> out;
    for (qsizetype i = 0; i < texts.size(); ++i)
        out.push_back({QString(QChar(char16_t(u'A' + i))), texts[i]});
    return out;
}

// Puts a heading, its instruction lines and its content blocks, in that order, into a
// QuestionGroup.
QuestionGroup group(const QString &heading, const QStringList &instructions,
                    std::vector<ContentBlock> blocks) {
    return {heading, instructions, std::move(blocks)};
}

} // namespace

// A 40-minute test (Seconds(2400)) in four parts that together use text, table, choice,
// multi-select, box-match, grid and verdict blocks; audio is passed through as given.
ListeningTest MockFixtures::listeningTest(const QString &audio) {
    // Gaps 1 to 5 sit in a body line, a bullet line and table cells; the last cell holds text, a
    // blank line and then a gap.
    ListeningPart part1{1,
        {group("Questions 1-5",
               {"Complete the form below.", "Write ONE WORD AND/OR A NUMBER for each answer."},
               {TextBlock{"Riverside Sports Centre: new member form", TextStyleKind::heading},
                TextBlock{"Name: Maria {1}", TextStyleKind::body},
                TextBlock{"Date of birth: {2} May 1998", TextStyleKind::bullet},
                TableBlock{{"Class", "Day", "Notes"},
                           {{"Yoga", "Tuesday", "bring a {3}"},
                            {"Swimming", "{4}", "starts at 7 pm\n\nlevel: {5}"}}}})}};

    // One group of two single choices (6 and 7), then one multi-select block that covers both 8
    // and 9 with five options; the key accepts B and D for it.
    ListeningPart part2{2,
        {group("Questions 6-7", {"Choose the correct letter, A, B or C."},
               {ChoiceBlock{6, "Why was the car park closed last month?",
                            letters({"to lay a new surface", "to build a café", "to add more spaces"})},
                ChoiceBlock{7, "What does the speaker say about the new café?",
                            letters({"It opens early on Sundays.", "It only takes card payments.",
                                     "It serves hot meals all day."})}}),
         group("Questions 8-9", {"Choose TWO letters, A-E."},
               {MultiSelectBlock{{8, 9}, "Which TWO services are free for members?",
                                 letters({"towel hire", "locker use", "a fitness check", "car parking",
                                          "guest passes"})}})}};

    // Questions 10-12 pick from a box of five options A-E and 13-14 from a grid of three columns;
    // both blocks pass std::nullopt first and list numbered statements.
    ListeningPart part3{3,
        {group("Questions 10-12",
               {"What does each student say about the project tasks?",
                "Choose THREE answers from the box and write the correct letter, A-E, next to "
                "Questions 10-12."},
               {BoxMatchBlock{std::nullopt,
                              letters({"easier than expected", "took too long", "needs more research",
                                       "was shared fairly", "should be dropped"}),
                              {{10, "the survey"}, {11, "the interviews"}, {12, "the poster"}},
                              false}}),
         group("Questions 13-14",
               {"Which lecturer suggested each idea?",
                "Write the correct letter, A, B or C, next to Questions 13-14."},
               {GridBlock{std::nullopt, letters({"Dr Patel", "Dr Moss", "both lecturers"}),
                          {{13, "use a smaller sample"}, {14, "add a chart of costs"}}}})}};

    // Caption and bullet gaps 15 and 16, then two YES/NO/NOT GIVEN statements whose keys are NOT
    // GIVEN and NO.
    ListeningPart part4{4,
        {group("Questions 15-16", {"Complete the notes below.", "Write ONE WORD ONLY for each answer."},
               {TextBlock{"Urban bees", TextStyleKind::caption},
                TextBlock{"City gardens give bees a longer {15} season.", TextStyleKind::bullet},
                TextBlock{"Most hives on roofs face the {16}.", TextStyleKind::bullet}}),
         group("Questions 17-18",
               {"Do the following statements agree with the views of the speaker?",
                "Write YES, NO or NOT GIVEN."},
               {VerdictBlock{{"YES", "NO", "NOT GIVEN"},
                             {{17, "City honey has a stronger taste than country honey."},
                              {18, "Keeping bees in cities should be more tightly controlled."}}}})}};

    // The key gives each number its accepted strings, and rightAnswers enters the first one:
    // question 2 accepts 14, fourteen and 14th, question 5 both beginner and beginners.
    return ListeningTest{
        "Practice Listening",
        "Joining a sports centre · Town centre changes · A student project · Urban bees",
        audio,
        Seconds(2400),
        {part1, part2, part3, part4},
        {{1, {"Kowalski"}}, {2, {"14", "fourteen", "14th"}}, {3, {"towel"}}, {4, {"Thursday"}},
         {5, {"beginner", "beginners"}}, {6, {"A"}}, {7, {"B"}}, {8, {"B"}}, {9, {"D"}}, {10, {"B"}},
         {11, {"A"}}, {12, {"C"}}, {13, {"A"}}, {14, {"C"}}, {15, {"flowering"}}, {16, {"south"}},
         {17, {"NOT GIVEN"}}, {18, {"NO"}}},
    };
}

// A 60-minute test (Seconds(3600)) of three passages with 17 questions; only passage 1 has a
// subtitle and a note, and only passage 2 letters its paragraphs A-D, which questions 6-8 name.
ReadingTest MockFixtures::readingTest() {
    ReadingPassage passage1{
        1,
        "The return of the tram",
        QString("Many cities that once removed their trams are now building them again."),
        {{std::nullopt,
          "In the first half of the twentieth century, most large European cities ran trams. By the "
          "1960s many had torn up the rails, because buses were cheaper to run and could change route "
          "when a city grew."},
         {std::nullopt,
          "Since the 1980s, however, more than a hundred cities have opened new tram lines. Planners "
          "point out that a tram can carry up to three times as many passengers as a bus, and that "
          "riders find fixed rails easier to understand than bus maps."},
         {std::nullopt,
          "Trams are not cheap. Building one kilometre of track can cost as much as twenty million "
          "euros, and streets must be closed for months while the work is done."}},
        {"Figures are for Western Europe."},
        {group("Questions 1-3",
               {"Do the following statements agree with the information given in Reading Passage 1?",
                "Write TRUE, FALSE or NOT GIVEN."},
               {VerdictBlock{{"TRUE", "FALSE", "NOT GIVEN"},
                             {{1, "Buses replaced trams partly because they cost less to operate."},
                              {2, "New tram lines are usually built along the old routes."},
                              {3, "A tram carries fewer passengers than a bus."}}}}),
         group("Questions 4-5", {"Choose the correct letter, A, B, C or D."},
               {ChoiceBlock{4, "What do planners say riders like about trams?",
                            letters({"They are faster than buses.", "Their routes are easy to follow.",
                                     "Their tickets are cheaper.", "They run all night."})},
                ChoiceBlock{5, "What drawback of trams does the writer mention?",
                            letters({"the noise they make", "the cost of building them",
                                     "a shortage of drivers", "delays in bad weather"})}})}};

    // The box-match flag is true here, where the instructions allow a letter more than once, and
    // false in listening questions 10-12.
    ReadingPassage passage2{
        2,
        "Sleep and memory",
        std::nullopt,
        {{QString("A"),
          "For a long time sleep was seen as a simple rest for the body. Researchers now believe that "
          "it plays an active part in how we learn."},
         {QString("B"),
          "In one study, students who slept after learning a list of words remembered more of them the "
          "next day than students who stayed awake for the same length of time."},
         {QString("C"),
          "Not all sleep is equal. Deep sleep early in the night seems to help us hold on to facts, "
          "while the dreaming sleep of the early morning may help with skills such as playing an "
          "instrument."},
         {QString("D"),
          "Scientists warn that cutting sleep short before an exam can undo much of the benefit of "
          "revision."}},
        {},
        {group("Questions 6-8",
               {"Reading Passage 2 has four paragraphs, A-D.",
                "Which paragraph contains the following information?",
                "You may use any letter more than once."},
               {BoxMatchBlock{std::nullopt,
                              letters({"Paragraph A", "Paragraph B", "Paragraph C", "Paragraph D"}),
                              {{6, "an experiment comparing two groups of learners"},
                               {7, "a difference between two kinds of sleep"},
                               {8, "advice about preparing for a test"}},
                              true}}),
         group("Questions 9-10", {"Choose TWO letters, A-E."},
               {MultiSelectBlock{{9, 10}, "Which TWO claims about sleep does the writer make?",
                                 letters({"It helps us remember facts.", "It should last at least nine hours.",
                                          "Its early-morning stage may help with practical skills.",
                                          "It matters less for older learners.",
                                          "Naps work better than sleep at night."})}}),
         group("Questions 11-12",
               {"Which kind of sleep does the writer link with each of the following?",
                "Write the correct letter, A, B or C."},
               {GridBlock{std::nullopt, letters({"deep sleep", "dreaming sleep", "neither"}),
                          {{11, "remembering facts"}, {12, "learning to play an instrument"}}}})}};

    // Summary gaps 13-15 fall inside one body paragraph, and table gaps 16-17 fall in cells of the
    // second row.
    ReadingPassage passage3{
        3,
        "The story of the pencil",
        std::nullopt,
        {{std::nullopt,
          "The modern pencil began with a discovery in the north of England in the sixteenth century, "
          "when a large deposit of pure graphite was found near Borrowdale. Local shepherds used it to "
          "mark their sheep."},
         {std::nullopt,
          "Because pure graphite is soft and breaks easily, it was at first wrapped in string. Later, "
          "craftsmen in Italy placed it inside hollowed-out sticks of wood."},
         {std::nullopt,
          "In 1795 the French engineer Nicolas-Jacques Conté found a way to mix powdered graphite with "
          "clay and bake it. By changing the amount of clay, he could make leads that were harder or "
          "softer."}},
        {},
        {group("Questions 13-15",
               {"Complete the summary below.", "Choose ONE WORD ONLY from the passage for each answer."},
               {TextBlock{"The first pencils", TextStyleKind::caption},
                TextBlock{"Graphite was first found in England, where shepherds used it to mark their "
                          "{13}. It was wrapped in {14} to stop it breaking, and Italian craftsmen later "
                          "put it inside hollowed-out sticks of {15}.",
                          TextStyleKind::body}}),
         group("Questions 16-17",
               {"Complete the table below.", "Write NO MORE THAN TWO WORDS from the passage for each answer."},
               {TableBlock{{"Date", "Who", "Development"},
                           {{"16th century", "shepherds", "graphite used as a marker"},
                            {"1795", "{16}", "graphite mixed with {17}\n\nthen baked"}}}})}};

    // The key accepts question 16 with or without its accent. Four questions (1, 4, 6 and 13) also
    // carry four strings each, the first copied word for word from a passage, for example question
    // 1's from the first paragraph of passage 1.
    return ReadingTest{
        "reading-90",
        "Practice Reading",
        "The return of the tram · Sleep and memory · The story of the pencil",
        Seconds(3600),
        {passage1, passage2, passage3},
        {{1, {"TRUE"}}, {2, {"NOT GIVEN"}}, {3, {"FALSE"}}, {4, {"B"}}, {5, {"B"}}, {6, {"B"}},
         {7, {"C"}}, {8, {"D"}}, {9, {"A"}}, {10, {"C"}}, {11, {"A"}}, {12, {"B"}}, {13, {"sheep"}},
         {14, {"string"}}, {15, {"wood"}}, {16, {"Conté", "Conte", "Nicolas-Jacques Conté"}}, {17, {"clay"}}},
        {{1,
          {"buses were cheaper to run",
           "Many cities removed their trams because buses were cheaper to run.",
           "Buses cost less to operate than trams.",
           "The passage gives lower running costs as one reason, so the statement is true."}},
         {4,
          {"riders find fixed rails easier to understand than bus maps",
           "Riders understand the fixed rails more easily than bus maps.",
           "Tram routes are easy to follow.",
           "Understanding a route easily means it is easy to follow."}},
         {6,
          {"students who slept after learning a list of words remembered more of them",
           "One group slept and the other stayed awake, and the results were compared.",
           "Paragraph B describes an experiment with two groups.",
           "Only paragraph B reports a study that compares learners."}},
         {13,
          {"Local shepherds used it to mark their sheep.",
           "Shepherds marked their sheep with graphite.",
           "The shepherds marked sheep.",
           "The word that fits the gap and comes from the passage is \"sheep\"."}}},
    };
}

// Enters the right answer for every keyed number. Multi-select blocks among blocks go first: each
// keyed number is toggled on the block's group key and then skipped, and every other number gets
// its first accepted string. For listening with the 8-9 block passed in, B and D are toggled with
// a count of 2, then 1-7 and 10-18 are set one by one.
TestAnswers MockFixtures::rightAnswers(const AnswerKey &key, const std::vector<const ContentBlock *> &blocks) {
    TestAnswers answers;
    QList<int> picked;
    for (const ContentBlock *block : blocks) {
        const auto *multi = std::get_if<MultiSelectBlock>(block);
        if (!multi)
            continue;
        // Numbers of a multi-select block that are missing from the key are skipped; if the block
        // is not passed in, its numbers are set singly like any other.
        for (int number : multi->numbers)
            if (key.contains(number)) {
                answers.toggleMulti(multi->groupKey(), key.at(number).first(), int(multi->numbers.size()));
                picked.append(number);
            }
    }
    for (const auto &[number, accepted] : key)
        if (!picked.contains(number))
            answers.setAnswer(number, accepted.first());
    return answers;
}

namespace {
std::vector<SpeakingSample> bands(bool with, const QString &about) {
    if (!with)
        return {};
    return {{6.0, "A short answer about " + about + ".", "Relevant but brief, with simple linking."},
            {7.0, "A fuller answer about " + about + ", with a reason and an example.",
             "Develops the idea with a reason and some less common words."},
            {8.0, "A well developed answer about " + about + ", weighing two sides before it concludes.",
             "Extended, precise and natural, with a range of structures."}};
}

// The samples use the question text in lower case; topic stays empty unless given, as for every
// part 1 question.
SpeakingQuestion question(bool with, const QString &text, std::optional<QString> topic = std::nullopt) {
    return {text, bands(with, text.toLower()), std::move(topic)};
}
} // namespace

// Three parts: a four-question interview under the part topic Hair, a long turn with a cue card
// and no questions, and a six-question discussion. When withSamples is false, no question and not
// the card has samples.
SpeakingTest MockFixtures::speakingTest(bool withSamples) {
    SpeakingPart part1{1, "Introduction and interview", QStringLiteral("Hair"),
                       {question(withSamples, "How often do you go to the hairdresser?"),
                        question(withSamples, "Have you ever had a hairstyle you did not like?"),
                        question(withSamples, "Do you think people judge others by their hair?"),
                        question(withSamples, "Would you ever change your hair colour?")},
                       std::nullopt,
                       Seconds{40}};
    // The card's two times are 60 and 120 seconds; its samples are built from the fixed phrase
    // "helping a tourist", not from the prompt.
    SpeakingCueCard card{"Describe a time you helped a tourist find their way.",
                         {"where you were", "what the tourist needed", "how you helped"},
                         "and explain how you felt about helping them.",
                         Seconds{60},
                         Seconds{120},
                         bands(withSamples, "helping a tourist")};
    SpeakingPart part2{2, "Long turn", std::nullopt, {}, card, Seconds{40}};
    // The six questions fall under two topics, three each: Neighbours first, then Facilities in
    // cities.
    SpeakingPart part3{3, "Discussion", std::nullopt,
                       {question(withSamples, "Why do people choose to live near their neighbours' families?",
                                 QStringLiteral("Neighbours")),
                        question(withSamples, "How well do people know their neighbours today?",
                                 QStringLiteral("Neighbours")),
                        question(withSamples, "Should neighbours help each other more?", QStringLiteral("Neighbours")),
                        question(withSamples, "Which facilities make a city pleasant to live in?",
                                 QStringLiteral("Facilities in cities")),
                        question(withSamples, "Who should pay for public parks?", QStringLiteral("Facilities in cities")),
                        question(withSamples, "Will cities need more libraries in the future?",
                                 QStringLiteral("Facilities in cities"))},
                       std::nullopt,
                       Seconds{60}};
    return {"speaking-9", "Speaking Test 9", "Hair · Helping a tourist · Neighbours and city facilities",
            {part1, part2, part3}};
}
