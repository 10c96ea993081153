/*
 * Holds the reading practice papers as data built in code. Small helpers turn char literals into
 * QStrings and assemble lettered options, numbered items, question blocks, answer keys and
 * explanations. One function per paper fills a single ReadingPassage with paragraphs and question
 * groups, then wraps it in a ReadingTest with its id, titles, time limit, key and explanations.
 * readingPracticePapers runs all four builders once, on its first call, and returns the same
 * vector from then on. Question numbers are written by hand in three places per paper (blocks,
 * key, explanations), so a renumbering has to change all three together.
 */
#include "core/mocktest/reading/reading_practice_papers.h"

// Texts are plain ASCII so that every paper prints with the PDF's standard fonts;
// the subtitles' middle dot is the one Latin-1 letter. Every explanation's quote is
// copied from its paragraph exactly, so that Locate finds it.

namespace {

using Texts = std::initializer_list<const char *>;

// Every passage, heading, instruction, option, label and key string in the papers passes through
// here, so a change to how text is decoded reaches all four papers at once. The argument must be a
// pointer to a zero-terminated string: this overload reads bytes up to the terminator, so the
// literals below are passed whole and never with a separate length.
QString text(const char *s) {
    return QString::fromUtf8(s);
}

// Turns literals into a QStringList in the order written, one element for each literal. For
// example, lines({"TRUE", "FALSE", "NOT GIVEN"}) gives three elements in that order. The result
// serves as a group's instruction lines, as the shared label list and as each key entry's list of
// accepted answers.
QStringList lines(Texts texts) {
    // The list starts empty, so lines({}) returns an empty list. That empty list is then an
    // accepted-answer list with no entries, or a group with no instruction lines.
    QStringList out;
    // Nothing is trimmed, merged or sorted. A literal written twice becomes two equal elements,
    // and the order of the answers in a key entry is the order in which they were written.
    for (const char *s : texts)
        out.append(text(s));
    // Returned by value. Each call builds a new list, except where trueFalseNotGiven caches its
    // own result.
    return out;
}

// Builds one passage paragraph from an optional letter and its body text. A null letter pointer
// gives a paragraph with no letter; Memory Decoding uses one for its opening, ahead of paragraphs
// A to G. Any non-null pointer gives a lettered paragraph. That letter is the text a
// paragraph-matching key refers to, e.g. "C" for question 1 of What Are Dreams?.
ReadingParagraph paragraph(const char *letter, const char *body) {
    // One branch of the conditional is spelled as std::optional<QString> so that both branches
    // have a type in common. A bare QString on one side and std::nullopt on the other would not
    // compile. The braces then build the paragraph from the optional letter and the body, in that
    // order.
    return {letter ? std::optional<QString>(text(letter)) : std::nullopt, text(body)};
}

// Options lettered A, B, C... in the order given.
std::vector<ChoiceOption> lettered(Texts texts) {
    // Numbers the options in the order given, so the zero-based option n receives the letter 'A' +
    // n. For example, lettered({"desert ants", "homing pigeons", "humans"}) gives A desert ants, B
    // homing pigeons and C humans. Letters stay within A to Z only for up to twenty-six texts; the
    // papers below pass at most seven, the people list of What Are Dreams?, which runs A to G.
    std::vector<ChoiceOption> out;
    // A plain char counter. It relies on the letters A to Z being consecutive code values, as they
    // are in ASCII, which every literal here uses.
    char letter = 'A';
    // The post-increment passes the current letter to the option and only then moves on, so the
    // first option is A and not B. QChar wraps the char so that the letter becomes a one-character
    // QString, the same form the answer keys use, e.g. "B".
    for (const char *s : texts)
        out.push_back({QString(QChar(letter++)), text(s)});
    // The vector keeps the order of the initializer list. Moving a text in the list therefore
    // changes its letter, and the answer key and any explanation that names that letter have to
    // change with it.
    return out;
}

// The box of a paragraph-matching question: "Paragraph A" to the last letter.
std::vector<ChoiceOption> paragraphLetters(char last) {
    // Builds the option box for a paragraph-matching question. paragraphLetters('G') gives seven
    // options, A to G; each has its letter as its value and "Paragraph A", "Paragraph B" and so on
    // as its text. The letter must match the letter of a paragraph, and the key answers give only
    // the letter. If the last letter comes before 'A', the loop never runs and the box is empty.
    std::vector<ChoiceOption> out;
    // The bound is inclusive, so the last letter named is itself an option. 'F' gives six entries,
    // A to F, which is what The Pursuit of Happiness passes for its six paragraphs.
    for (char letter = 'A'; letter <= last; ++letter)
        out.push_back({QString(QChar(letter)), QStringLiteral("Paragraph %1").arg(QChar(letter))});
    // The caller passes the last letter by hand. Adding or removing a paragraph needs a matching
    // change to this argument, or the box offers a letter with no paragraph, or leaves a paragraph
    // out.
    return out;
}

// A numbered statement for a matching or verdict block. The same number indexes the answer key and
// the explanations below, so item(10, ...) in How Do We Find Our Way? is answered by key entry 10,
// FALSE, and explained by explanation 10.
MatchItem item(int number, const char *statement) {
    // The pair follows the order of MatchItem's members: the question number first, then the
    // statement text.
    return {number, text(statement)};
}

// A single-answer question: its number, its stem, and options lettered by lettered(). choice(7,
// stem, {four texts}) offers A to D, and the key holds one of those letters under 7. In How Do We
// Find Our Way? that letter is B, the second text.
ChoiceBlock choice(int number, const char *question, Texts options) {
    // The options are numbered here, not by the caller. The key letter for a choice question is
    // therefore the letter of its position in the list of options, counting from A.
    return {number, text(question), lettered(options)};
}

// A question with two answers, which takes two consecutive numbers: chooseTwo(11, ...) covers
// questions 11 and 12. The key stores one letter under each number, e.g. 11 → A and 12 → B in
// Memory Decoding, and each of the two numbers has its own explanation, which justifies its own
// letter.
MultiSelectBlock chooseTwo(int first, const char *question, Texts options) {
    // The second number is always first + 1, so the next group in a paper must start two numbers
    // further on. Memory Decoding's two-answer groups start at 11 and 13, and The Pursuit of
    // Happiness's at 7 and 9. Both keep to this rule.
    return {{first, first + 1}, text(question), lettered(options)};
}

// A paragraph of ordinary text inside a question group. The summary and sentence-completion groups
// use it, with gaps written straight into the string as braces around a question number, e.g. {6}.
// That number matches the key entry holding the gap's accepted words.
TextBlock body(const char *s) {
    // Every block built here gets TextStyleKind::body; no helper in this file sets any other
    // style.
    return {text(s), TextStyleKind::body};
}

// Collects the four parts of one answer explanation. The quote is copied from the passage word for
// word, and each of the other three parts is plain prose.
AnswerExplanation explain(const char *quote, const char *passageSays, const char *answerMeans,
                          const char *whyCorrect) {
    // Fields are filled in parameter order: the quote, what the passage says in plain words, what
    // the answer's wording means, and why the answer is right and the other options wrong. All
    // four are plain strings, so two arguments in the wrong order still compile, but the text then
    // sits under the wrong part.
    return {text(quote), text(passageSays), text(answerMeans), text(whyCorrect)};
}

// Builds an answer key from pairs of a question number and its accepted answers. For example, {6,
// {"seven", "7"}} stores two accepted forms under question 6, and {9, {"mirror drawing"}} stores
// one two-word answer. Each list keeps the order in which its answers were written.
AnswerKey key(std::initializer_list<std::pair<int, Texts>> entries) {
    // Starts empty, so an empty initializer list gives a key with no questions.
    AnswerKey out;
    // Structured bindings unpack each pair into its number and its list of literals. Each
    // assignment through out[number] replaces whatever that slot held, so a question number
    // written twice keeps its later list.
    for (const auto &[number, accepted] : entries)
        out[number] = lines(accepted);
    // Returned by value into the ReadingTest's designated initializer for .answerKey.
    return out;
}

// The TRUE, FALSE and NOT GIVEN labels for verdict blocks. The key entries of verdict questions
// spell exactly the same three strings, e.g. {12, {"NOT GIVEN"}} in How Do We Find Our Way?, so a
// change to a label here must also be made in those key entries.
const QStringList &trueFalseNotGiven() {
    // A function-local static is built once, on the first call, and since C++11 that first build
    // is thread-safe. Later calls skip lines() and reuse the same list.
    static const QStringList labels = lines({"TRUE", "FALSE", "NOT GIVEN"});
    // Returns a reference to the static, which lives until the program exits. The VerdictBlock
    // built from it copies or keeps the list; either way it outlives the call.
    return labels;
}

// The instruction line for every two-answer group. Its range, A-E, fits the five options that each
// chooseTwo call in the papers passes.
QStringList chooseTwoInstructions() {
    // A one-line list built again on each call, so groups never share it.
    return lines({"Choose TWO letters, A-E."});
}

// The instruction line for single-answer groups. Every choice call that follows it in these papers
// passes four options, which lettered() names A to D, the letters this line lists.
QStringList chooseOneInstructions() {
    // Built again on each call, like the two-answer instructions above.
    return lines({"Choose the correct letter, A, B, C or D."});
}

// --- reading-2: What Are Dreams?

ReadingTest whatAreDreams() {
    // Seven lettered paragraphs support three groups: paragraph matching for questions 1-5 over
    // paragraphLetters('G'), single-answer questions 6-8, and people matching for 9-14. The people
    // box offers seven names for six statements, and the key never uses B, so one name is only a
    // distractor. Both box-match blocks end with false, and in each of them the key gives every
    // statement a different letter. In the other papers true appears only where the key repeats a
    // letter.
    ReadingPassage passage{
        .number = 1,
        .title = text("What Are Dreams?"),
        .intro = std::nullopt,
        .paragraphs =
            {
                paragraph(
                    "A",
                    "Every night, for a total of around two hours, most adults enter a world stranger than any "
                    "film. They fly, fall, arrive late for examinations they never registered for, and talk to "
                    "friends they have not seen for years. Yet by breakfast most of these adventures have "
                    "vanished. People who insist that they never dream usually dream as often as anyone else; "
                    "they simply fail to remember it. For most of history, dreams were treated as messages "
                    "from outside the dreamer, to be read as warnings or prophecies. Modern science asks a "
                    "different question. Instead of wondering what a particular dream foretells, researchers "
                    "want to know what dreaming is for, and whether it serves any purpose at all."),
                paragraph(
                    "B",
                    "The first modern theory came from the Viennese doctor Sigmund Freud, whose book The "
                    "Interpretation of Dreams appeared at the very end of the nineteenth century. Freud argued "
                    "that dreams express wishes which the dreamer cannot admit while awake. Because these "
                    "wishes are disturbing, the mind disguises them, so that the story the dreamer remembers "
                    "hides a deeper meaning that only careful analysis can uncover. However, Freud built his "
                    "theory largely on the reports of his own patients and on his own dreams. Worse, since "
                    "almost any dream can be interpreted as a disguised wish, no result could ever show the "
                    "theory to be wrong, and this makes it very hard to test. Most researchers today regard it "
                    "as a brilliant story rather than a scientific explanation."),
                paragraph(
                    "C",
                    "Dream research became a laboratory science in 1953. At the University of Chicago, a "
                    "graduate student named Eugene Aserinsky noticed that the eyes of sleeping volunteers "
                    "sometimes darted rapidly from side to side beneath closed lids, while the electrical "
                    "activity of their brains looked much like that of a person who was awake. With his "
                    "supervisor, Nathaniel Kleitman, he described this stage, now known as rapid eye movement "
                    "(REM) sleep. A few years later William Dement, another of Kleitman's students, found that "
                    "volunteers woken during REM sleep usually described a vivid dream, whereas those woken "
                    "from other stages reported dreams far less often. REM periods return roughly every 90 "
                    "minutes through the night and grow longer towards morning, which is why the dreams we "
                    "remember best usually come from the last hours before we wake."),
                paragraph(
                    "D",
                    "In 1977 two psychiatrists at Harvard, Allan Hobson and Robert McCarley, proposed an "
                    "explanation that left little room for hidden meanings. During REM sleep, they pointed "
                    "out, the brainstem sends bursts of signals up to the cortex, which weaves these largely "
                    "random signals into the best story it can. On this \"activation-synthesis\" view, the "
                    "strangeness of dreams is not a disguise but the natural result of a brain interpreting "
                    "noise. The common feeling of trying to run but being unable to move, for example, may "
                    "simply reflect the fact that the body's major muscles are switched off during REM sleep. "
                    "Hobson accepted that dreams can reflect a dreamer's feelings and concerns, but he "
                    "insisted that whatever meaning they have lies on the surface, not in a secret code."),
                paragraph(
                    "E",
                    "Other researchers have looked closely at what people actually dream about. Over several "
                    "decades the American psychologist Calvin Hall collected thousands of dream reports from "
                    "ordinary people and sorted their contents into categories that could be counted. Most "
                    "dreams, he found, are far less exotic than their reputation suggests: they usually take "
                    "place in familiar settings, involve people the dreamer knows, and are more often "
                    "unpleasant than pleasant. The Finnish psychologist Antti Revonsuo has offered an "
                    "evolutionary explanation for this gloomy picture. His \"threat simulation\" theory "
                    "proposes that dreaming developed as a kind of rehearsal: by repeatedly imagining dangers "
                    "such as being chased or attacked, the brains of our distant ancestors practised escaping "
                    "them without any real risk. Critics reply that many dreams contain no threat at all."),
                paragraph(
                    "F",
                    "A further group of scientists see dreaming as a kind of overnight therapy. The American "
                    "psychologist Rosalind Cartwright studied volunteers who had become depressed while going "
                    "through a divorce. Those whose dreams dealt directly with their former partner, and with "
                    "strong feelings about them, were more likely to have recovered a year later than those "
                    "whose dreams avoided the subject. Laboratory work points in the same direction. During "
                    "REM sleep, levels of noradrenaline, a brain chemical linked to stress, fall almost to "
                    "zero, so the brain may be able to revisit painful experiences in a calm state."),
                paragraph(
                    "G",
                    "Dreams may also help with more practical problems. At Harvard University, Deirdre Barrett "
                    "asked students to choose a problem, such as a homework question or a personal decision, "
                    "and to concentrate on it each night for a week before going to sleep. About half reported "
                    "dreaming about their problem, and roughly a quarter said that a dream had contained a "
                    "solution. Such results fit the famous stories of scientists and artists who woke up with "
                    "an answer, although those stories deserve some caution: a single night of inspiration is "
                    "easy to remember, while the many nights on which nothing happened are quickly forgotten. "
                    "Most researchers now accept that dreams are neither coded messages nor pure noise. They "
                    "draw on our memories, worries and emotions, and may serve more than one purpose. What no "
                    "one yet knows is whether the dream itself does any useful work, or whether it is simply "
                    "the part of the night's activity that we happen to notice."),
            },
        .footnotes = {},
        .groups =
            {
                {text("Questions 1-5"),
                 lines({"Reading Passage 1 has seven paragraphs, A-G.",
                        "Which paragraph contains the following information?",
                        "Choose the correct letter, A-G, for each question."}),
                 {BoxMatchBlock{
                     std::nullopt, paragraphLetters('G'),
                     {item(1, "the reason why the dreams people remember best tend to come late in the night"),
                      item(2, "a contrast between traditional views of dreams and the aims of modern research"),
                      item(3, "a possible physical cause of a common experience in dreams"),
                      item(4, "the reason why one theory of dreams is difficult to check scientifically"),
                      item(5, "a reason to be careful about famous accounts of problems solved in sleep")},
                     false}}},
                {text("Questions 6-8"),
                 chooseOneInstructions(),
                 {choice(6, "What does the writer say about people who believe they never dream?",
                         {"They sleep more deeply than other people.",
                          "They usually dream but do not remember it.",
                          "They spend less time in REM sleep than other people.",
                          "They forget their dreams because they wake up slowly."}),
                  choice(7, "What did William Dement find?",
                         {"Dreams happen only during REM sleep.",
                          "The eyes move rapidly during one stage of sleep.",
                          "People woken from REM sleep are more likely to report a dream.",
                          "The brain is as active during sleep as it is during the day."}),
                  choice(8, "What is the writer's conclusion about dreams?",
                         {"Scientists have now shown what dreams are for.",
                          "Dreams are either hidden messages or random noise.",
                          "It is still unclear whether dreaming itself is useful.",
                          "Most dreams are too strange to be studied scientifically."})}},
                {text("Questions 9-14"),
                 lines({"Look at the following statements (Questions 9-14) and the list of people below.",
                        "Match each statement with the correct person or people, A-G."}),
                 {BoxMatchBlock{
                     std::nullopt,
                     lettered({"Sigmund Freud", "Eugene Aserinsky", "Allan Hobson and Robert McCarley",
                               "Calvin Hall", "Antti Revonsuo", "Rosalind Cartwright", "Deirdre Barrett"}),
                     {item(9, "Dreams may exist because they once helped humans to survive."),
                      item(10, "Dreams that deal openly with an upsetting situation may help people get over "
                               "it."),
                      item(11, "Most dreams are more ordinary than many people believe."),
                      item(12, "A dream's true significance is concealed behind the events that the dreamer "
                               "recalls."),
                      item(13, "Concentrating on a question before sleep can lead people to dream about it."),
                      item(14, "Dreams seem strange because the brain is trying to interpret meaningless "
                               "activity.")},
                     false}}},
            },
    };
    // The paper's id, title, subtitle and Seconds(1200), which is twenty minutes. .passages holds
    // a copy of the local passage, and the key covers questions 1 to 14 with one letter each.
    // .explanations is empty, so this is the only one of the four papers in which no question has
    // an explanation. Designated initializers must follow the order in which the members are
    // declared, so these fields cannot be reordered.
    return {
        .id = text("reading-2"),
        .title = text("Reading Practice: What Are Dreams?"),
        .subtitle = text("Single passage \u00b7 paragraph matching, multiple choice and people matching"),
        .timeLimit = Seconds(1200),
        .passages = {passage},
        .answerKey = key({{1, {"C"}},
                          {2, {"A"}},
                          {3, {"D"}},
                          {4, {"B"}},
                          {5, {"G"}},
                          {6, {"B"}},
                          {7, {"C"}},
                          {8, {"C"}},
                          {9, {"E"}},
                          {10, {"F"}},
                          {11, {"D"}},
                          {12, {"A"}},
                          {13, {"G"}},
                          {14, {"C"}}}),
        .explanations = {},
    };
}

// --- reading-3: How Do We Find Our Way?

ReadingTest howDoWeFindOurWay() {
    // Seven paragraphs and three groups: classification of questions 1-5 into three kinds of
    // creature, single-answer questions 6-8, and a VerdictBlock for 9-13 built from the shared
    // TRUE/FALSE/NOT GIVEN labels. The classification block ends with true, and its instructions
    // allow a letter to be used more than once. The key bears this out, using B for questions 2
    // and 5 and C for questions 3 and 4. The verdict block takes the label list first and its
    // numbered items second.
    ReadingPassage passage{
        .number = 1,
        .title = text("How Do We Find Our Way?"),
        .intro = std::nullopt,
        .paragraphs =
            {
                paragraph(
                    "A",
                    "Few of us think about how we find our way until we get lost: when a phone battery dies in "
                    "an unfamiliar city, or a familiar road is closed. Yet navigation is one of the most "
                    "demanding things a brain does. It must keep track of where the body is, which way it is "
                    "facing and where it wants to go. Scientists distinguish two broad strategies. In the "
                    "first, often called path integration, an animal keeps a running record of its own "
                    "movements, adding up distances and turns so that it always knows the direction of home. "
                    "In the second, it recognises landmarks and uses a mental map of how they are arranged. "
                    "Most animals, humans included, combine the two."),
                paragraph(
                    "B",
                    "The champions of path integration are desert ants of the genus Cataglyphis. They hunt for "
                    "food on the open sand of the Sahara, often in the middle of the day, when the surface can "
                    "be hotter than 50 degrees Celsius. An ant may wander for more than a hundred metres along "
                    "a twisting path, yet once it has found food it runs almost straight back to its nest, "
                    "taking its direction from the sun and the pattern of light in the sky. How it measures "
                    "distance remained a puzzle until 2006, when researchers changed the length of the ants' "
                    "legs. Ants that had walked to a feeder and were then given tiny stilts overshot their "
                    "nest on the way home, while those whose legs had been shortened stopped too soon. The "
                    "ants, it seemed, were counting their steps."),
                paragraph(
                    "C",
                    "Homing pigeons face a harder task, because they must return from places they have never "
                    "visited, sometimes hundreds of kilometres away. Like the ants, they use the sun as a "
                    "compass. On sunny days, small magnets attached to the birds made little difference, but "
                    "under heavy cloud, when the sun was hidden, pigeons carrying magnets often set off in "
                    "random directions. This suggests that they can also sense the Earth's magnetic field. "
                    "Close to home, they seem to change strategy. When researchers at Oxford tracked pigeons "
                    "with tiny GPS devices, they found that birds flying over familiar country often followed "
                    "roads, even turning at junctions, rather than taking the most direct line."),
                paragraph(
                    "D",
                    "Inside the brain, the first clues to how maps are stored came from rats. In 1971 John "
                    "O'Keefe, working in London, found cells in the hippocampus of rats that fired only when "
                    "the animal was in one particular spot, and called them place cells. In 2005 May-Britt and "
                    "Edvard Moser in Norway discovered in a neighbouring region a different kind of cell, the "
                    "grid cell, which fires at many points arranged in a regular pattern of triangles across "
                    "the whole floor of an enclosure. Together, these cells seem to give the brain both a "
                    "sense of position and a way of measuring space, a kind of internal graph paper. The three "
                    "scientists shared the Nobel Prize in Physiology or Medicine in 2014, and cells of both "
                    "types have since been recorded in people as well."),
                paragraph(
                    "E",
                    "The hippocampus also seems to respond to training. London taxi drivers must pass a test "
                    "known as the Knowledge, which requires them to learn around 25,000 streets and the routes "
                    "between them. In 2000 the neuroscientist Eleanor Maguire found that the rear part of the "
                    "hippocampus was larger in licensed taxi drivers than in other people. Because drivers "
                    "with naturally large hippocampi might simply be better at the Knowledge, she and "
                    "Katherine Woollett later followed a group of 79 trainees over several years. Only 39 of "
                    "them qualified, and it was in these successful trainees that the rear of the hippocampus "
                    "grew. No such change appeared in those who failed or gave up, or in a comparison group "
                    "who were not training."),
                paragraph(
                    "F",
                    "If using our navigation skills strengthens the brain, can handing the job to machines "
                    "weaken it? In a 2017 study, volunteers in a scanner found their way through a simulation "
                    "of the streets of Soho in London. When they chose their own route, activity in the "
                    "hippocampus rose each time they entered a new street. When they simply followed "
                    "instructions, these responses disappeared. Another study, in Canada, found that people "
                    "who had used satellite navigation more over their lives tended to have poorer spatial "
                    "memory when they had to find their way without it. The researchers also followed a "
                    "smaller group for three years, and those who used satellite navigation more during this "
                    "time showed a steeper decline in spatial memory."),
                paragraph(
                    "G",
                    "Sea Hero Quest, a mobile game released in 2016, asks players to steer a boat through "
                    "watery mazes and to fire flares back towards their starting point. It was created to "
                    "support research into dementia, because losing one's sense of direction is often one of "
                    "the first signs of Alzheimer's disease, and researchers needed to know how healthy people "
                    "of different ages perform. Millions have played it, and their results show that "
                    "navigation ability begins to decline slowly from early adulthood. They also show the "
                    "influence of childhood surroundings: players who grew up outside cities tended to "
                    "navigate better than those raised in cities, and people from cities with simple, "
                    "grid-like streets did less well than those from cities with irregular street plans. The "
                    "way we find our way, it seems, is shaped not only by the brain we are born with but also "
                    "by the places where we grow up."),
            },
        .footnotes = {},
        .groups =
            {
                {text("Questions 1-5"),
                 lines({"Look at the following statements (Questions 1-5) and the list of groups below.",
                        "Match each statement with the correct group, A, B or C.",
                        "NB You may use any letter more than once."}),
                 {BoxMatchBlock{
                     std::nullopt, lettered({"desert ants", "homing pigeons", "humans"}),
                     {item(1, "They can find their way home after wandering in search of food."),
                      item(2, "They may use the Earth's magnetic field when the sun cannot be seen."),
                      item(3, "Following directions can reduce activity in part of their brain."),
                      item(4, "Part of their brain may grow as they learn a large number of routes."),
                      item(5, "Near home, they often follow routes that people have built.")},
                     true}}},
                {text("Questions 6-8"),
                 chooseOneInstructions(),
                 {choice(6, "The experiment in which the ants' legs were changed suggested that the ants",
                         {"rely on landmarks close to the nest.",
                          "walk faster when their legs are longer.",
                          "judge distance by counting their steps.",
                          "take the shortest route to their food."}),
                  choice(7, "What does the writer say about grid cells?",
                         {"They were first found in human volunteers.",
                          "Each one fires at many points that form a regular pattern.",
                          "They fire only when an animal is in one particular spot.",
                          "They were discovered before place cells."}),
                  choice(8, "Why did Maguire and Woollett follow a group of trainees?",
                         {"to find out why many trainees give up the Knowledge",
                          "to see whether the larger hippocampus was a result of learning",
                          "to compare taxi drivers with people who use satellite navigation",
                          "to measure how long it takes to learn the Knowledge"})}},
                {text("Questions 9-13"),
                 lines({"Do the following statements agree with the information given in Reading Passage 1?",
                        "TRUE if the statement agrees with the information",
                        "FALSE if the statement contradicts the information",
                        "NOT GIVEN if there is no information on this"}),
                 {VerdictBlock{
                     trueFalseNotGiven(),
                     {item(9, "Desert ants often look for food when the ground is extremely hot."),
                      item(10, "Place cells were first discovered in human volunteers."),
                      item(11, "More than half of the trainees in the later study qualified as taxi drivers."),
                      item(12, "The Canadian researchers advised people to stop using satellite navigation."),
                      item(13, "One purpose of Sea Hero Quest was to collect information for dementia "
                               "research.")}}}},
            },
    };
    // This paper has thirteen questions, not fourteen. Key answers 9 to 13 repeat the verdict
    // labels word for word. Each entry in .explanations pairs a question number with explain(),
    // and every number from 1 to 13 has exactly one. As above, designated initializers must keep
    // the members' declared order, so moving .explanations above .answerKey would stop the code
    // compiling.
    return {
        .id = text("reading-3"),
        .title = text("Reading Practice: How Do We Find Our Way?"),
        .subtitle = text("Single passage \u00b7 classification, multiple choice and True/False/Not Given"),
        .timeLimit = Seconds(1200),
        .passages = {passage},
        .answerKey = key({{1, {"A"}},
                          {2, {"B"}},
                          {3, {"C"}},
                          {4, {"C"}},
                          {5, {"B"}},
                          {6, {"C"}},
                          {7, {"B"}},
                          {8, {"B"}},
                          {9, {"TRUE"}},
                          {10, {"FALSE"}},
                          {11, {"FALSE"}},
                          {12, {"NOT GIVEN"}},
                          {13, {"TRUE"}}}),
        .explanations =
            {
                {1, explain("once it has found food it runs almost straight back to its nest",
                            "A desert ant walks a long, winding way while it looks for food. When it finds "
                            "food, it goes back to its nest in an almost straight line.",
                            "The statement is about getting home after moving around to look for food. The "
                            "passage describes exactly this for desert ants.",
                            "The pigeons are not looking for food: they fly home from places where they were "
                            "released. The human studies are about streets, routes and games, so the answer "
                            "is A, desert ants.")},
                {2, explain("under heavy cloud, when the sun was hidden, pigeons carrying magnets often set off "
                            "in random directions",
                            "When clouds hid the sun, pigeons with magnets on them often flew the wrong way. "
                            "The writer says this shows that pigeons can also feel the Earth's magnetic "
                            "field.",
                            "The statement says these animals may use the magnetic field when they cannot see "
                            "the sun. \"When the sun cannot be seen\" matches \"when the sun was hidden\".",
                            "Only the paragraph about pigeons mentions magnets or the magnetic field. The ants "
                            "use the sun and the light in the sky, and nothing about magnetism is said about "
                            "humans.")},
                {3, explain("When they simply followed instructions, these responses disappeared.",
                            "Volunteers in a scanner found their way through streets in London. When they "
                            "chose their own route, the hippocampus became more active at each new street. "
                            "When they only followed instructions, this did not happen.",
                            "\"Following directions\" means following instructions, and \"reduce activity in "
                            "part of their brain\" means the hippocampus responses disappeared.",
                            "The volunteers in this study were people, so the answer is C, humans. No study of "
                            "ants or pigeons in the passage looks at following instructions.")},
                {4, explain("it was in these successful trainees that the rear of the hippocampus grew",
                            "Trainee taxi drivers learned around 25,000 streets and the routes between them. "
                            "In those who passed the test, the back part of the hippocampus got bigger.",
                            "\"Part of their brain may grow\" is the rear of the hippocampus growing, and "
                            "\"learn a large number of routes\" is studying for the Knowledge.",
                            "Taxi drivers are humans, so the answer is C. The passage does not describe any "
                            "change in the size of the brain of ants or pigeons.")},
                {5, explain("birds flying over familiar country often followed roads, even turning at junctions",
                            "When pigeons flew over land they knew, they often flew along roads instead of "
                            "going in a straight line.",
                            "\"Routes that people have built\" are roads. \"Near home\" matches \"close to "
                            "home\" and \"familiar country\".",
                            "Only pigeons are described following roads, so the answer is B. The ants run "
                            "almost straight across open sand, where there are no roads.")},
                {6, explain("The ants, it seemed, were counting their steps.",
                            "Ants given longer legs walked past their nest, and ants with shorter legs stopped "
                            "before reaching it. The writer concludes that the ants count their steps.",
                            "Counting steps is a way of measuring how far you have walked, so the ants judge "
                            "distance this way.",
                            "With longer legs, each step is longer, so the same number of steps carries the ant "
                            "too far. Landmarks and speed are not part of the experiment, and the ants wander "
                            "on the way to food rather than taking the shortest route.")},
                {7, explain("which fires at many points arranged in a regular pattern of triangles across the "
                            "whole floor of an enclosure",
                            "A grid cell is active at many places on the floor, and these places form a "
                            "regular pattern of triangles.",
                            "Option B says the same thing in other words: one cell, many points, a regular "
                            "pattern.",
                            "Firing in one particular spot describes place cells, not grid cells (C). Grid "
                            "cells were found in 2005, long after place cells were found in 1971 (D), and "
                            "cells of both types were recorded in people only later (A).")},
                {8, explain("Because drivers with naturally large hippocampi might simply be better at the "
                            "Knowledge",
                            "Perhaps people who are born with a large hippocampus find the Knowledge easier. "
                            "To check this, the researchers followed trainees for several years.",
                            "They wanted to know which came first: the large hippocampus or the learning. "
                            "Option B asks whether the larger hippocampus was a result of learning.",
                            "The passage gives this as the reason for the study. The growth then appeared only "
                            "in trainees who qualified. The study did not look at why people give up (A), "
                            "satellite navigation is a different study (C), and nothing is said about "
                            "measuring the length of training (D).")},
                {9, explain("often in the middle of the day, when the surface can be hotter than 50 degrees "
                            "Celsius",
                            "Desert ants often hunt for food in the middle of the day, when the sand can be "
                            "hotter than 50 degrees.",
                            "\"Look for food\" means \"hunt for food\", and sand hotter than 50 degrees "
                            "Celsius is extremely hot ground.",
                            "The passage says the same thing as the statement, so it is TRUE.")},
                {10, explain("found cells in the hippocampus of rats that fired only when the animal was in one "
                             "particular spot, and called them place cells",
                             "John O'Keefe discovered place cells in 1971 in the brains of rats. Cells like "
                             "these were recorded in people only later.",
                             "The statement says the first place cells were found in humans.",
                             "The passage says they were first found in rats, so the statement contradicts it: "
                             "FALSE.")},
                {11, explain("Only 39 of them qualified",
                             "The researchers followed 79 trainees, and only 39 of them passed and became taxi "
                             "drivers.",
                             "The statement says that more than half of the trainees qualified.",
                             "39 out of 79 is less than half, and the word \"only\" shows that this was a small "
                             "number. The statement contradicts the passage: FALSE.")},
                {12, explain("Another study, in Canada, found that people who had used satellite navigation more "
                             "over their lives tended to have poorer spatial memory",
                             "The Canadian study found that people who used satellite navigation more had "
                             "poorer spatial memory without it, and followed some of them for three years.",
                             "The statement is about advice: it says the researchers told people to stop using "
                             "satellite navigation.",
                             "The passage reports only what the study found. It says nothing about any advice "
                             "the researchers gave, so the answer is NOT GIVEN.")},
                {13, explain("It was created to support research into dementia",
                             "Sea Hero Quest was made to help dementia research, because losing your sense of "
                             "direction is often an early sign of Alzheimer's disease.",
                             "\"Collect information for dementia research\" means the same as \"support "
                             "research into dementia\": the game records how healthy people of different ages "
                             "perform.",
                             "The passage gives this as the reason the game was created, so the statement is "
                             "TRUE.")},
            },
    };
}

// --- reading-4: Memory Decoding

ReadingTest memoryDecoding() {
    // The first paragraph passes nullptr as its letter, which gives an unlettered opening ahead of
    // paragraphs A to G, while .intro stays empty. paragraphLetters('G') therefore offers only the
    // seven lettered paragraphs, and the first instruction line says so. Questions 6-10 are three
    // body blocks whose gaps run {6} to {10} in reading order. Questions 11-14 are two chooseTwo
    // groups with five options each.
    ReadingPassage passage{
        .number = 1,
        .title = text("Memory Decoding"),
        .intro = std::nullopt,
        .paragraphs =
            {
                paragraph(
                    nullptr,
                    "For most of history, memory was pictured as a storehouse: experiences went in, were kept "
                    "on shelves, and could be fetched out again much as they had been put away. Modern "
                    "neuroscience has replaced the storehouse with something far stranger. Researchers can now "
                    "point to cells that hold a particular memory, switch such memories on with light, and "
                    "even guess from a brain scan what a person is remembering. Yet the closer they look, the "
                    "less memory resembles a recording."),
                paragraph(
                    "A",
                    "The first person to measure memory experimentally was the German psychologist Hermann "
                    "Ebbinghaus, who published his results in 1885. To avoid the influence of meaning, he "
                    "learned lists of nonsense syllables, such as WID and ZOF, until he could recite them "
                    "perfectly, and then measured how long he needed to relearn the same lists after intervals "
                    "ranging from twenty minutes to a month. He was both the researcher and the only subject. "
                    "His results produced the famous forgetting curve: most forgetting happens soon after "
                    "learning, and the rate of loss then slows sharply."),
                paragraph(
                    "B",
                    "Later researchers asked how much the mind can hold at one moment. In a famous paper of "
                    "1956, the American psychologist George Miller suggested that short-term memory can hold "
                    "about seven items, give or take two. The limit can be stretched by grouping items into "
                    "larger units, which Miller called chunks: the letters F, B, I, C, I and A are six items, "
                    "but a reader who recognises them as the names of two American organisations holds only "
                    "two. More recent research suggests that the true capacity is closer to four."),
                paragraph(
                    "C",
                    "The most famous patient in memory research was known for most of his life only as H.M. In "
                    "1953, at the age of 27, Henry Molaison had an operation to treat his severe epilepsy, in "
                    "which surgeons removed tissue from both sides of his brain, including much of a curved "
                    "structure called the hippocampus. Afterwards he was unable to form new lasting memories "
                    "of facts or events: minutes after a conversation, he would have no memory of it. Yet when "
                    "the psychologist Brenda Milner asked him to trace a star while looking only at its "
                    "reflection in a mirror, a task known as mirror drawing, his performance improved over "
                    "three days, even though each day he had no memory of having done it before. Memories for "
                    "skills, it seemed, were stored separately from memories of facts and events."),
                paragraph(
                    "D",
                    "How do fragile new memories become lasting? Part of the answer seems to lie in sleep. In "
                    "the 1990s, researchers in the United States recorded the activity of cells that fire when "
                    "a rat is in a particular place, while rats explored a track. When the animals slept "
                    "afterwards, cells that had been active together during exploration became active together "
                    "again, as if the day's route were being replayed. Many scientists now believe that such "
                    "replay helps to move memories gradually from the hippocampus, which holds them at first, "
                    "to the cortex, where they can last for decades. This would explain why H.M. kept many "
                    "memories from long before his operation."),
                paragraph(
                    "E",
                    "Where, exactly, is a memory kept? For some thirty years the American psychologist Karl "
                    "Lashley trained rats to run through mazes and then removed different parts of their "
                    "cortex, but no single cut erased what they had learned. The search was transformed in "
                    "2012, when a team at the Massachusetts Institute of Technology marked the cells in the "
                    "hippocampus of mice that were active while the animals learned to fear a particular box. "
                    "When those cells were later switched on with light, the mice froze in fear, even though "
                    "they were now in a different and perfectly safe box. A year later the same team gave mice "
                    "a false memory of danger in a place where nothing bad had happened to them."),
                paragraph(
                    "F",
                    "In 1932 the British psychologist Frederic Bartlett described how students at Cambridge "
                    "retold a Native American folk tale: with each retelling the story grew shorter, and "
                    "unfamiliar details were replaced by ones that made more sense in the students' own "
                    "culture. About forty years later, Elizabeth Loftus and John Palmer showed volunteers "
                    "films of traffic accidents and asked how fast the cars were going when they hit, or "
                    "smashed into, each other. Those asked with the word smashed gave higher estimates, and a "
                    "week later they were more likely to report having seen broken glass, although there was "
                    "none in the film. None of these people were lying: each time a memory is recalled, it is "
                    "rebuilt, and it can change. Such findings have changed how police question witnesses and "
                    "how courts judge what witnesses say."),
                paragraph(
                    "G",
                    "Unlike the Massachusetts team, other researchers have tried to read memories. In a 2010 study at "
                    "University College London, volunteers watched three short films and then recalled each one "
                    "repeatedly while lying in a brain scanner. A computer program trained on the patterns of "
                    "activity in each person's hippocampus could then tell which film that person was recalling "
                    "more often than chance alone would allow. The results have clear limits. The program had to "
                    "be trained separately for each volunteer, and it could only choose between a handful of "
                    "memories that it already knew. And even a perfect decoder would face a deeper problem: it "
                    "could only read the memory as the brain has rebuilt it, not the event as it really happened."),
            },
        .footnotes = {},
        .groups =
            {
                {text("Questions 1-5"),
                 lines({"Reading Passage 1 has seven lettered paragraphs, A-G.",
                        "Which paragraph contains the following information?",
                        "Choose the correct letter, A-G, for each question."}),
                 {BoxMatchBlock{
                     std::nullopt, paragraphLetters('G'),
                     {item(1, "an unsuccessful attempt to find where a memory is stored"),
                      item(2, "experiments in which the researcher was also the only participant"),
                      item(3, "evidence that the brain may repeat recent experiences during sleep"),
                      item(4, "the effect of memory research on the legal system"),
                      item(5, "a reason why even a perfect memory reader would not show exactly what "
                              "happened")},
                     false}}},
                {text("Questions 6-10"),
                 lines({"Complete the summary below.",
                        "Choose NO MORE THAN TWO WORDS AND/OR A NUMBER from the passage for each answer."}),
                 {body("In 1956 George Miller suggested that short-term memory can hold about {6} items at "
                       "once, although later research puts the true figure closer to four. The limit can be "
                       "stretched by grouping items into larger units, or {7}."),
                  body("The case of H.M. showed how memory depends on particular parts of the brain. An "
                       "operation to treat his epilepsy removed much of his {8}, a curved structure in the brain, "
                       "and afterwards he could not form new lasting memories of facts or events."),
                  body("However, his performance at {9} improved over three days, even though he could not "
                       "remember doing it before, which suggested that memories for {10} are kept "
                       "separately.")}},
                {text("Questions 11-12"),
                 chooseTwoInstructions(),
                 {chooseTwo(11, "Which TWO findings about remembered events are described in the passage?",
                            {"People retelling a story changed unfamiliar details into more familiar ones.",
                             "The words used in a question affected what volunteers later said they had seen.",
                             "Memories become more accurate each time they are recalled.",
                             "Volunteers who watched the accident films gave false answers on purpose.",
                             "Retold stories became longer as people added details."})}},
                {text("Questions 13-14"),
                 chooseTwoInstructions(),
                 {chooseTwo(13, "Which TWO limitations of the 2010 decoding study does the writer mention?",
                            {"The scanner could not record activity in the hippocampus.",
                             "The program had to be trained for each volunteer separately.",
                             "The films were too short for the volunteers to remember clearly.",
                             "The program could only choose among memories it already knew.",
                             "The volunteers were unable to recall the films more than once."})}},
            },
    };
    // Question 6 accepts two forms, the word and the figure, because its instructions allow words
    // or a number. Question 9's answer is two words, within the instructions' limit. The
    // two-answer pairs split one letter per number: 11 → A, 12 → B, 13 → B and 14 → D.
    // Explanations cover every number from 1 to 14, and each justifies only its own letter.
    return {
        .id = text("reading-4"),
        .title = text("Reading Practice: Memory Decoding"),
        .subtitle = text("Single passage \u00b7 paragraph matching, summary completion and multiple answers"),
        .timeLimit = Seconds(1200),
        .passages = {passage},
        .answerKey = key({{1, {"E"}},
                          {2, {"A"}},
                          {3, {"D"}},
                          {4, {"F"}},
                          {5, {"G"}},
                          {6, {"seven", "7"}},
                          {7, {"chunks"}},
                          {8, {"hippocampus"}},
                          {9, {"mirror drawing"}},
                          {10, {"skills"}},
                          {11, {"A"}},
                          {12, {"B"}},
                          {13, {"B"}},
                          {14, {"D"}}}),
        .explanations =
            {
                {1, explain("no single cut erased what they had learned",
                            "Karl Lashley removed different parts of rats' brains to find where a memory was "
                            "kept, but no single cut made the rats forget what they had learned.",
                            "An \"unsuccessful attempt to find where a memory is stored\" is a search that did "
                            "not find the place of a memory.",
                            "Lashley searched for about thirty years, but no single cut removed the memory, so "
                            "his search did not succeed. This is in paragraph E, so the answer is E.")},
                {2, explain("He was both the researcher and the only subject.",
                            "Ebbinghaus learned lists of nonsense syllables himself and tested himself. Nobody "
                            "else took part.",
                            "\"The only participant\" means the only subject of the experiments, and that "
                            "person was the researcher himself.",
                            "Paragraph A says this directly. The other experiments in the passage used "
                            "patients, students, volunteers or animals, so the answer is A.")},
                {3, explain("When the animals slept afterwards, cells that had been active together during "
                            "exploration became active together again",
                            "Cells that worked together while rats explored a track worked together again "
                            "when the rats slept, as if the day's route were being replayed.",
                            "\"Repeat recent experiences during sleep\" describes this replay of the day's "
                            "route.",
                            "This is the evidence from rats in paragraph D, so the answer is D. No other "
                            "paragraph talks about what happens in sleep.")},
                {4, explain("Such findings have changed how police question witnesses and how courts judge what "
                            "witnesses say.",
                            "Because memories change when they are recalled, the police and the courts now "
                            "treat witnesses differently.",
                            "\"The legal system\" means the police and the courts, and \"the effect\" is that "
                            "they have changed what they do.",
                            "Only paragraph F mentions the police, courts or witnesses, so the answer is F.")},
                {5, explain("it could only read the memory as the brain has rebuilt it, not the event as it "
                            "really happened",
                            "Even a perfect memory reader would read a memory that the brain has rebuilt, "
                            "which may not match the real event.",
                            "This is a reason why such a machine would not show exactly what happened.",
                            "The last sentence of paragraph G gives this reason, so the answer is G. Paragraph "
                            "F explains that memories are rebuilt, but it does not talk about reading "
                            "memories with a machine.")},
                {6, explain("short-term memory can hold about seven items, give or take two",
                            "George Miller said that we can keep about seven things in short-term memory at "
                            "the same time.",
                            "The gap needs the number that Miller gave. You may write it as a word (seven) or "
                            "in figures (7).",
                            "The summary says \"later research puts the true figure closer to four\", so the "
                            "earlier figure, Miller's, is seven. Four is the later figure, not Miller's.")},
                {7, explain("by grouping items into larger units, which Miller called chunks",
                            "We can remember more if we join small items into bigger groups, which Miller "
                            "called chunks.",
                            "The gap needs the name for these larger units.",
                            "The summary says \"grouping items into larger units, or ...\", and the passage "
                            "gives the name of these units: chunks.")},
                {8, explain("including much of a curved structure called the hippocampus",
                            "The operation removed parts of H.M.'s brain, including much of the hippocampus.",
                            "The gap needs the name of the curved structure deep in the brain that was "
                            "removed.",
                            "The passage calls the hippocampus \"a curved structure\", and the summary uses "
                            "the same words, so the answer is hippocampus.")},
                {9, explain("a task known as mirror drawing",
                            "Brenda Milner asked H.M. to trace a star while looking in a mirror. This task is "
                            "called mirror drawing.",
                            "The gap needs the name of the task that H.M. got better at.",
                            "His performance on this task improved over three days, although he did not "
                            "remember doing it. The answer is two words, which the instructions allow.")},
                {10, explain("Memories for skills, it seemed, were stored separately from memories of facts and "
                             "events.",
                             "H.M. could learn a new skill but not new facts, so the brain seems to keep these "
                             "two kinds of memory in different places.",
                             "The gap needs the kind of memory that is kept separately from memories of facts "
                             "and events.",
                             "Mirror drawing is a skill. H.M. improved at it without remembering the facts of "
                             "doing it, so memories for skills are stored separately.")},
                {11, explain("unfamiliar details were replaced by ones that made more sense in the students' own "
                             "culture",
                             "When students retold a folk tale, they changed the strange details into details "
                             "that were more normal in their own culture.",
                             "Option A says that people changed unfamiliar details into more familiar ones.",
                             "This is Bartlett's finding in paragraph F. Option E is wrong because the stories "
                             "grew shorter, not longer, and option C is wrong because memories change when they "
                             "are recalled.")},
                {12, explain("a week later they were more likely to report having seen broken glass, although "
                             "there was none in the film",
                             "Volunteers who heard the word smashed later said they had seen broken glass, but "
                             "there was no broken glass in the film.",
                             "Option B says that the words of a question changed what volunteers later said "
                             "they had seen.",
                             "The only difference between the groups was the word in the question. Option D is "
                             "wrong because the passage says \"None of these people were lying\".")},
                {13, explain("The program had to be trained separately for each volunteer",
                             "The computer program had to learn the brain patterns of each person on their "
                             "own.",
                             "Option B says the same: the program needed separate training for every "
                             "volunteer.",
                             "The writer lists this as one of the \"clear limits\" of the study. Option A is "
                             "wrong because the program used activity in the hippocampus.")},
                {14, explain("it could only choose between a handful of memories that it already knew",
                             "The program could only pick one memory from a small number of memories it had "
                             "learned before.",
                             "Option D says the same: it could choose only among memories it already knew.",
                             "This is the second limit the writer mentions. Nothing is said about the films "
                             "being too short (C), and the volunteers recalled each film repeatedly, so E is "
                             "wrong.")},
            },
    };
}

// --- reading-5: The Pursuit of Happiness

ReadingTest pursuitOfHappiness() {
    // Six paragraphs, so the paragraph box is paragraphLetters('F'), A to F, with six statements
    // to match. The block's trailing true sits beside the NB line, and the key uses C twice, for
    // questions 3 and 6. Two chooseTwo groups take questions 7-8 and 9-10, and three body
    // sentences carry the gaps {11} to {13}, one gap in each.
    ReadingPassage passage{
        .number = 1,
        .title = text("The Pursuit of Happiness"),
        .intro = std::nullopt,
        .paragraphs =
            {
                paragraph(
                    "A",
                    "In 1776 the authors of the American Declaration of Independence listed \"life, liberty "
                    "and the pursuit of happiness\" among the rights that every person possesses. Two and a "
                    "half centuries later, the pursuit has become an industry. Bookshops devote whole shelves "
                    "to it, apps promise to track and improve our mood, and some governments now measure it "
                    "alongside income and employment. The small Himalayan kingdom of Bhutan has made the "
                    "happiness of its people an official goal of government policy, under the name of gross "
                    "national happiness, and since 2012 the World Happiness Report has ranked countries by how "
                    "their citizens rate their own lives on a scale from 0 to 10. Yet psychologists who study "
                    "well-being have reached a conclusion that sits uneasily with all this activity: happiness "
                    "is surprisingly hard to increase, and some of the most popular ways of pursuing it do not "
                    "work."),
                paragraph(
                    "B",
                    "One reason is that people adapt. In a well-known study published in 1978, Philip Brickman "
                    "and his colleagues interviewed people who had won large sums in the Illinois state "
                    "lottery. They compared them with people living in the same areas who had won nothing, and "
                    "with people who had been paralysed in serious accidents. The winners were not "
                    "significantly happier than the comparison group, and they took less pleasure in everyday "
                    "activities such as chatting with a friend or eating breakfast. The accident victims rated "
                    "themselves less happy than the others, but not nearly as unhappy as might have been "
                    "expected: their scores were still above the middle of the scale. Psychologists call this "
                    "tendency to drift back towards a usual level of happiness, after good fortune or bad, the "
                    "hedonic treadmill. However fast we run towards a goal, we stay in roughly the same place."),
                paragraph(
                    "C",
                    "Money is the most obvious target of the pursuit, and its effects are real but limited. In "
                    "1974 the economist Richard Easterlin pointed out that, within a country, richer people "
                    "generally report being happier than poorer ones, yet as whole nations grew richer over "
                    "several decades, their average happiness hardly rose. A 2010 study by Daniel Kahneman and "
                    "Angus Deaton, based on answers from some 450,000 Americans, found that people's "
                    "day-to-day mood improved with income only up to about 75,000 dollars a year, although "
                    "their overall judgement of their lives kept rising beyond that point. Later studies have "
                    "questioned whether such a limit exists for most people. What we do with money may matter "
                    "more than how much we have. In one experiment, researchers gave volunteers an envelope "
                    "containing either 5 or 20 dollars to spend by the end of the day. Those told to spend it "
                    "on someone else were happier that evening than those told to spend it on themselves, "
                    "whatever the amount."),
                paragraph(
                    "D",
                    "If money buys less happiness than expected, what buys more? The longest-running answer "
                    "comes from the Harvard Study of Adult Development, which began in 1938 by recruiting 268 "
                    "students at Harvard University and later added a group of young men from poor "
                    "neighbourhoods of Boston. Researchers have followed the participants for more than eighty "
                    "years. Its clearest lesson concerns relationships. Close, warm relationships predicted "
                    "long and happy lives better than wealth, fame or social class, and the men who were most "
                    "satisfied with their relationships at the age of 50 were the healthiest at 80. As the "
                    "study's current director, the psychiatrist Robert Waldinger, has put it, the people who "
                    "did best were those who leaned in to their relationships with family, with friends and "
                    "with their community."),
                paragraph(
                    "E",
                    "There is also a stranger obstacle: wanting happiness too much. In a series of studies "
                    "published in 2011, the psychologist Iris Mauss and her colleagues found that people who "
                    "placed a very high value on being happy tended to report lower well-being. In one "
                    "experiment, some volunteers first read a newspaper-style article praising the importance "
                    "of happiness, while others read an article that did not mention it. Both groups then "
                    "watched a cheerful film. Those who had read about happiness ended up feeling less happy "
                    "after the film, apparently because the high hopes created by the article left more room "
                    "for disappointment. The philosopher John Stuart Mill had suggested something similar in "
                    "the nineteenth century: \"Ask yourself whether you are happy, and you cease to be so.\" "
                    "Monitoring our mood, like checking a cake too often while it bakes, can spoil the very "
                    "thing we are watching for."),
                paragraph(
                    "F",
                    "None of this means that happiness cannot be improved, only that it is best approached "
                    "indirectly. In a study by Robert Emmons and Michael McCullough, volunteers who spent a "
                    "few minutes each week listing things they were grateful for felt better about their lives "
                    "after ten weeks than those who listed daily annoyances or ordinary events. Other research "
                    "suggests that money spent on experiences, such as a concert or a trip with friends, tends "
                    "to bring more lasting satisfaction than money spent on objects. The common thread is that "
                    "happiness tends to arrive as a by-product of activities we value for their own sake: time "
                    "with people we care about, work that absorbs us, kindness to others. The founders of the "
                    "United States, it turns out, chose their words well. What they promised was the right to "
                    "pursue happiness, not a guarantee of catching it."),
            },
        .footnotes = {},
        .groups =
            {
                {text("Questions 1-6"),
                 lines({"Reading Passage 1 has six paragraphs, A-F.",
                        "Which paragraph contains the following information?",
                        "Choose the correct letter, A-F, for each question.",
                        "NB You may use any letter more than once."}),
                 {BoxMatchBlock{
                     std::nullopt, paragraphLetters('F'),
                     {item(1, "an example of a country that has made happiness a national aim"),
                      item(2, "a research project that has studied the same people for most of their lives"),
                      item(3, "an experiment in which volunteers were told how to spend a sum of money"),
                      item(4, "a suggestion that paying too much attention to happiness can reduce it"),
                      item(5, "a study that compared people who had good fortune with people who had serious "
                              "misfortune"),
                      item(6, "the view that countries do not necessarily become happier as they become "
                              "wealthier")},
                     true}}},
                {text("Questions 7-8"),
                 chooseTwoInstructions(),
                 {chooseTwo(7, "Which TWO findings of the 1978 study are mentioned in the passage?",
                            {"The lottery winners were much happier than the comparison group.",
                             "The lottery winners got less enjoyment from ordinary activities.",
                             "Most of the lottery winners had spent their prize within a year.",
                             "The accident victims were less unhappy than people might expect.",
                             "The accident victims were happier than the lottery winners."})}},
                {text("Questions 9-10"),
                 chooseTwoInstructions(),
                 {chooseTwo(9, "Which TWO activities does the writer present as likely to increase happiness?",
                            {"checking one's mood regularly",
                             "making a list of things one is grateful for",
                             "reading about the value of happiness",
                             "paying for experiences rather than possessions",
                             "moving to a country with a high happiness ranking"})}},
                {text("Questions 11-13"),
                 lines({"Complete the sentences below.",
                        "Choose NO MORE THAN TWO WORDS from the passage for each answer."}),
                 {body("Brickman's lottery winners had all won their prizes in a lottery run by the US state "
                       "of {11}."),
                  body("Participants in the Harvard study who were happiest with their {12} in middle age "
                       "tended to be the healthiest in old age."),
                  body("In Mauss's experiment, reading about happiness raised people's hopes, which made "
                       "{13} more likely.")}},
            },
    };
    // Key entries 11 to 13 are single words copied from the passage, which the instructions'
    // two-word limit allows. Question 6 repeats the letter C from question 3, and explanation 6
    // points this out. The thirteen explanations match the thirteen key entries number for number.
    return {
        .id = text("reading-5"),
        .title = text("Reading Practice: The Pursuit of Happiness"),
        .subtitle = text("Single passage \u00b7 paragraph matching, multiple answers and sentence completion"),
        .timeLimit = Seconds(1200),
        .passages = {passage},
        .answerKey = key({{1, {"A"}},
                          {2, {"D"}},
                          {3, {"C"}},
                          {4, {"E"}},
                          {5, {"B"}},
                          {6, {"C"}},
                          {7, {"B"}},
                          {8, {"D"}},
                          {9, {"B"}},
                          {10, {"D"}},
                          {11, {"Illinois"}},
                          {12, {"relationships"}},
                          {13, {"disappointment"}}}),
        .explanations =
            {
                {1, explain("has made the happiness of its people an official goal of government policy",
                            "Bhutan's government has made its people's happiness an official aim, called "
                            "gross national happiness.",
                            "\"A national aim\" is an official goal of a country's government.",
                            "Bhutan is the only country in the passage that has made happiness a goal of its "
                            "policy, and it is in paragraph A. The World Happiness Report only ranks "
                            "countries.")},
                {2, explain("Researchers have followed the participants for more than eighty years",
                            "The Harvard study started in 1938 and has followed the same people for more than "
                            "eighty years.",
                            "\"Studied the same people for most of their lives\" means following the "
                            "participants from when they were young until old age.",
                            "Paragraph D describes this long study. The longest of the other studies that "
                            "followed the same people, the gratitude study in paragraph F, lasted ten weeks, so "
                            "the answer is D.")},
                {3, explain("researchers gave volunteers an envelope containing either 5 or 20 dollars to spend "
                            "by the end of the day",
                            "Volunteers got 5 or 20 dollars. Some were told to spend it on other people and "
                            "some on themselves.",
                            "\"Told how to spend a sum of money\" matches being told to spend it on someone "
                            "else or on themselves.",
                            "This experiment is in paragraph C. Paragraph F talks about spending on "
                            "experiences, but nobody there is given money or told how to spend it.")},
                {4, explain("Monitoring our mood, like checking a cake too often while it bakes, can spoil the "
                            "very thing we are watching for.",
                            "If we keep checking whether we are happy, we can spoil our happiness.",
                            "\"Paying too much attention to happiness\" is monitoring our mood, and \"reduce "
                            "it\" is spoiling it.",
                            "Paragraph E makes this point, with Mauss's experiment and Mill's words, so the "
                            "answer is E.")},
                {5, explain("They compared them with people living in the same areas who had won nothing, and "
                            "with people who had been paralysed in serious accidents.",
                            "The 1978 study compared lottery winners with other people, including people "
                            "badly hurt in accidents.",
                            "\"Good fortune\" is winning the lottery, and \"serious misfortune\" is being "
                            "paralysed in an accident.",
                            "This study is described in paragraph B, so the answer is B.")},
                {6, explain("as whole nations grew richer over several decades, their average happiness hardly "
                            "rose",
                            "Easterlin found that when countries became richer over many years, people there "
                            "did not become much happier on average.",
                            "\"Do not necessarily become happier as they become wealthier\" matches "
                            "\"happiness hardly rose\" as nations \"grew richer\".",
                            "This is in paragraph C. You can use a letter more than once, so C is also the "
                            "answer to question 3.")},
                {7, explain("they took less pleasure in everyday activities such as chatting with a friend or "
                            "eating breakfast",
                            "The lottery winners enjoyed ordinary things, like talking to a friend or having "
                            "breakfast, less than the other group.",
                            "Option B says the winners got less enjoyment from ordinary activities.",
                            "Option A is wrong because the winners were \"not significantly happier\". The "
                            "passage says nothing about how fast they spent the money (C).")},
                {8, explain("not nearly as unhappy as might have been expected",
                            "The people paralysed in accidents were less happy than others, but much less "
                            "unhappy than you would expect.",
                            "Option D says the accident victims were less unhappy than people might expect.",
                            "Option E is wrong because the victims \"rated themselves less happy than the "
                            "others\", so they were not happier than the winners.")},
                {9, explain("volunteers who spent a few minutes each week listing things they were grateful for "
                            "felt better about their lives",
                            "People who wrote a weekly list of things they were thankful for felt better about "
                            "their lives after ten weeks.",
                            "Option B, making a list of things one is grateful for, is the same activity.",
                            "Paragraph F presents this as a way to improve happiness. Paragraph E says that "
                            "checking our mood can spoil happiness (A) and that reading about happiness left "
                            "people less happy (C).")},
                {10, explain("money spent on experiences, such as a concert or a trip with friends, tends to "
                             "bring more lasting satisfaction than money spent on objects",
                             "Spending money on experiences makes people satisfied for longer than spending it "
                             "on things.",
                             "Option D, paying for experiences rather than possessions, means the same: "
                             "\"possessions\" are objects.",
                             "The writer presents this as a way to become happier. Moving to a happy country "
                             "(E) is never suggested.")},
                {11, explain("people who had won large sums in the Illinois state lottery",
                             "Brickman and his colleagues interviewed people who had won large sums in the "
                             "Illinois state lottery.",
                             "The gap needs the name of the state whose lottery the winners had played.",
                             "The passage names the lottery \"the Illinois state lottery\", so the answer is "
                             "Illinois.")},
                {12, explain("the men who were most satisfied with their relationships at the age of 50 were the "
                             "healthiest at 80",
                             "The men who were happiest with their relationships at 50 were the healthiest "
                             "when they were 80.",
                             "\"In middle age\" means at the age of 50, and \"in old age\" means at 80. The gap "
                             "needs what they were happy with.",
                             "The passage says they were satisfied with their relationships, so the answer is "
                             "relationships.")},
                {13, explain("the high hopes created by the article left more room for disappointment",
                             "Reading about happiness gave people high hopes, so they felt disappointed more "
                             "easily and were less happy after a cheerful film.",
                             "\"Raised people's hopes\" means gave them high hopes. The gap needs the feeling "
                             "that high hopes made more likely.",
                             "The passage says high hopes left \"more room for disappointment\", and the "
                             "instructions ask for words from the passage, so the answer is "
                             "disappointment.")},
            },
    };
}

} // namespace

// All the practice papers, always in the same order: reading-2, reading-3, reading-4, reading-5.
// Callers receive a const reference to one shared vector, so they can index it or iterate over it
// but cannot change a paper.
const std::vector<ReadingTest> &readingPracticePapers() {
    // The static vector is built on the first call, which runs each of the four builders exactly
    // once; every later call returns the vector at once. C++11 makes that first build thread-safe.
    // The order of the list here sets each paper's position in the vector.
    static const std::vector<ReadingTest> papers{whatAreDreams(), howDoWeFindOurWay(), memoryDecoding(),
                                                 pursuitOfHappiness()};
    // The vector lasts until the program exits, so the returned reference stays valid for as long
    // as any caller keeps it.
    return papers;
}
