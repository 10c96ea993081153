/*
 * Builds the one built-in listening paper out of plain data: four parts of question groups whose
 * content blocks carry the question numbers, plus an answer key indexed by those numbers. Gaps sit
 * inside text as "{n}" and are found by the blocks' own questionNumbers, while choice, grid, box
 * and multi-select blocks give their numbers directly. Nothing checks that a group's heading, its
 * gaps and the key agree, so the three change together. listeningTests builds the paper once and
 * hands out references that stay valid for the rest of the run.
 */
#include "core/mocktest/listening/listening_tests.h"

#include "core/audio/region_service.h"

// The questions and the key of Listening Test 1 come from the script of its
// recording, listening_test_1_transcript.txt beside this file: change the two
// together.

namespace {

// Options lettered A, B, C ... in the order given.
std::vector<ChoiceOption> lettered(const QStringList &texts) {
    // Letters come from adding the index to 'A', so three texts give A, B and C, and the eight
    // habitat texts of part 3 run from A to H.
    std::vector<ChoiceOption> out;
    for (int i = 0; i < texts.size(); ++i)
        out.push_back({QString(QChar(u'A' + i)), texts[i]});
    return out;
}

// Each helper only tags a text with its style; any "{n}" in the text still counts as a question,
// as part 4's bullets show.
TextBlock heading(const QString &text) { return {text, TextStyleKind::heading}; }
TextBlock caption(const QString &text) { return {text, TextStyleKind::caption}; }
TextBlock bullet(const QString &text) { return {text, TextStyleKind::bullet}; }

// Shared by the note-completion groups of parts 1 and 4.
const QString kOneWordOnly = QStringLiteral("Write ONE WORD ONLY for each answer.");
const QString kCompleteNotes = QStringLiteral("Complete the notes below.");

// Booking a sailing course.
ListeningPart part1() {
    // Header cells are not searched for gaps, so the six gaps come from the rows, read row by row
    // and cell by cell: {1} in the first row, {2} to {6} in the second. Each "\n\n" splits a cell
    // into two lines around a blank one, which the table shows as vertical space.
    TableBlock table{
        {"Course", "When", "Details", "Cost"},
        {
            {"Taster Day", "every Saturday, 10 am – 1 pm", "sailing on the {1}\n\nno experience needed",
             "£45\n\nall equipment included"},
            {"Start Sailing", "four days over two weekends in {2}",
             "no more than {3} students in each boat\n\na {4} for everyone who passes",
             "£{5}\n\nprice includes {6}"},
        },
    };
    // The group headings are plain strings written to match the gaps; the part's questionNumbers
    // sorts what the blocks give, here 1 to 10.
    return {1,
            {
                {"Questions 1-6",
                 {"Complete the table below.", "Write ONE WORD AND/OR A NUMBER for each answer."},
                 {table}},
                {"Questions 7-10",
                 {kCompleteNotes, kOneWordOnly},
                 {
                     heading("Booking the Start Sailing course"),
                     bullet("Name: Hannah {7}"),
                     bullet("First morning: meet the instructor at the {8} at 8.45 am"),
                     bullet("Wetsuits can be hired for £8 a day"),
                     bullet("Free practice sessions on {9} evenings for a month after the course"),
                     bullet("Pay a {10} of £50 now to hold the place"),
                 }},
            }};
}

// A talk on make-up for films.
ListeningPart part2() {
    // Each ChoiceBlock answers exactly one number, so this group yields 11 to 16, and the key
    // holds one letter for each.
    std::vector<ContentBlock> choices{
        ChoiceBlock{11, "How did the speaker begin working in film make-up?",
                    lettered({"She completed a course at a film school.",
                              "She did the make-up for a student's film.",
                              "She was recommended by a theatre director."})},
        ChoiceBlock{12, "Which part of her work does the speaker worry about most?",
                    lettered({"starting work very early in the morning",
                              "spending long periods outdoors in bad weather",
                              "making an actor look the same in different scenes"})},
        ChoiceBlock{13, "What does the speaker say about make-up for high-definition cameras?",
                    lettered({"It has to be applied more lightly than before.",
                              "It can be applied more quickly than before.",
                              "It needs to be darker than everyday make-up."})},
        ChoiceBlock{14, "What is the main purpose of the speaker's meeting with each actor before filming?",
                    lettered({"to check whether their skin reacts to any products",
                              "to agree with them how their character should look",
                              "to measure them for their wigs"})},
        ChoiceBlock{15, "What does the speaker say about fake blood?",
                    lettered({"She usually makes it herself.", "Its colour has to be changed to suit the lighting.",
                              "Actors often complain about the taste."})},
        ChoiceBlock{16, "What is the speaker's main advice to people who want to do her job?",
                    lettered({"Choose one kind of make-up and specialise in it.",
                              "Train as a hairdresser as well.", "Keep a photographic record of your work."})},
    };
    // No title, three shared columns A to C and one row per question 17 to 20; a letter can answer
    // several rows, as the key's A for both 17 and 20 shows.
    GridBlock materials{std::nullopt,
                        lettered({"liquid latex", "modelling wax", "silicone"}),
                        {
                            {17, "wrinkles for a young actor playing an old man"},
                            {18, "a cut on the forehead"},
                            {19, "a false nose"},
                            {20, "burns on a hand"},
                        }};
    return {2,
            {
                {"Questions 11-16", {"Choose the correct letter, A, B or C."}, choices},
                {"Questions 17-20",
                 {"Which material does the speaker use for each of the following effects?",
                  "Write the correct letter, A, B, or C, next to Questions 17-20."},
                 {materials}},
            }};
}

// A tutorial on a presentation about ocean biodiversity.
ListeningPart part3() {
    // Both choose-two groups share this single instruction line.
    const QStringList chooseTwo{"Choose TWO letters, A-E."};
    // The two picks fill 21 and 22 together; the key spreads the right letters one per number, C
    // on 21 and E on 22, and the picks are stored under the group key "21-22".
    MultiSelectBlock surprises{
        {21, 22},
        "Which TWO things surprised the students when they were reading about ocean biodiversity?",
        lettered({"what proportion of marine species live on coral reefs",
                  "how quickly fish populations recover in protected areas",
                  "how many ocean species have not yet been named", "how deep some fish have been found",
                  "how small a part of the sea floor has detailed maps"})};
    // Same shape for 23 and 24, keyed as B and E, with picks under "23-24".
    MultiSelectBlock methods{
        {23, 24},
        "Which TWO methods of measuring biodiversity will the students describe in their presentation?",
        lettered({"using nets pulled behind ships", "analysing genetic material in water samples", "analysing satellite images",
                  "recording underwater sounds", "surveys carried out by divers"})};
    // Eight options for six items with allowReuse false, so each letter can go to one habitat at
    // most and at least two letters stay unused; the key's six letters are all different, as that
    // requires.
    BoxMatchBlock habitats{std::nullopt,
                           lettered({"It is suffering from rising water temperatures.",
                                     "It is spreading into new areas.", "It provides shelter for young fish.",
                                     "It is hard to study because it is so remote.",
                                     "It supports far more life than scientists expected.",
                                     "It is being lost to coastal development.",
                                     "It has recovered since another species was protected.",
                                     "It stores large amounts of carbon."}),
                           {
                               {25, "coral reefs"},
                               {26, "seagrass meadows"},
                               {27, "mangrove forests"},
                               {28, "kelp forests"},
                               {29, "hydrothermal vents"},
                               {30, "seamounts"},
                           },
                           false};
    return {3,
            {
                {"Questions 21-22", chooseTwo, {surprises}},
                {"Questions 23-24", chooseTwo, {methods}},
                {"Questions 25-30",
                 {"What point do the students decide to make about each of the following habitats?",
                  "Choose SIX answers from the box and write the correct letter, A-H, next to Questions 25-30."},
                 {habitats}},
            }};
}

// A lecture on the history of rubber.
ListeningPart part4() {
    // One group of text blocks; headings, captions and bullets without braces hold no numbers, so
    // the ten gaps 31 to 40 come from the gapped bullets in reading order.
    return {4,
            {
                {"Questions 31-40",
                 {kCompleteNotes, kOneWordOnly},
                 {
                     heading("Origins"),
                     bullet("Latex, a milky liquid, flows from cuts in the {31} of certain trees."),
                     bullet("Rubber balls from about 1600 BC have been found in Mesoamerica."),
                     bullet("Latex was mixed with the juice of a {32} to make it stronger."),
                     bullet("The English name comes from its use in removing {33} marks (1770)."),
                     heading("Industrial development"),
                     caption("Problems with early rubber goods:"),
                     bullet("sticky and smelly in hot weather"),
                     bullet("became {34} and cracked in cold weather"),
                     caption("Charles Goodyear (1839):"),
                     bullet("accidentally dropped a mixture of rubber and sulphur onto a hot {35}"),
                     bullet("the result stayed {36} in both heat and cold (vulcanisation)"),
                     caption("New rubber products in the 19th century:"),
                     bullet("waterproof clothing and boots"),
                     bullet("{37}"),
                     bullet("tyres for bicycles, and later cars"),
                     heading("Plantations in Asia"),
                     bullet("1876: Henry Wickham shipped about 70,000 rubber {38} from Brazil to London."),
                     bullet("Trees were planted close together, so collecting latex was quicker."),
                     bullet("Asian plantations were free of a {39} that attacks the leaves."),
                     heading("Rubber today"),
                     bullet("Synthetic rubber, made from {40}, now makes up more than half of all rubber used."),
                     bullet("Natural rubber is still essential for aircraft tyres."),
                 }},
            }};
}

// Every number from 1 to 40 has an entry listing each accepted answer: gaps may list several forms
// (3 takes "three" or "3", 37 "hoses" or "hose"), while lettered questions hold a single letter.
AnswerKey answerKey() {
    return {
        {1, {"reservoir"}},
        {2, {"August"}},
        {3, {"three", "3"}},
        {4, {"certificate"}},
        {5, {"325"}},
        {6, {"lunch"}},
        {7, {"Garside"}},
        {8, {"café", "cafe"}},
        {9, {"Wednesday"}},
        {10, {"deposit"}},
        {11, {"B"}},
        {12, {"C"}},
        {13, {"A"}},
        {14, {"A"}},
        {15, {"B"}},
        {16, {"C"}},
        {17, {"A"}},
        {18, {"B"}},
        {19, {"C"}},
        {20, {"A"}},
        {21, {"C"}},
        {22, {"E"}},
        {23, {"B"}},
        {24, {"E"}},
        {25, {"A"}},
        {26, {"H"}},
        {27, {"C"}},
        {28, {"G"}},
        {29, {"E"}},
        {30, {"D"}},
        {31, {"bark"}},
        {32, {"vine"}},
        {33, {"pencil"}},
        {34, {"brittle"}},
        {35, {"stove"}},
        {36, {"elastic"}},
        {37, {"hoses", "hose"}},
        {38, {"seeds"}},
        {39, {"fungus"}},
        {40, {"oil"}},
    };
}

// Fields go in ListeningTest's declared order: title, subtitle, audio, duration, parts, key. The
// audio address is read from RegionService here, once; 2400 seconds, forty minutes, becomes the
// sitting's clock limit.
ListeningTest buildListeningTest1() {
    return {"Listening Test 1",
            "Sailing courses · Film makeup · Ocean biodiversity · Rubber",
            RegionService::listeningAudioUrl(),
            Seconds(2400),
            {part1(), part2(), part3(), part4()},
            answerKey()};
}

} // namespace

// A function-local static is built on the first call only, and C++ runs that build once even with
// concurrent callers; later calls return the same vector, so references and block pointers into it
// stay valid until the program ends.
const std::vector<ListeningTest> &listeningTests() {
    static const std::vector<ListeningTest> tests{buildListeningTest1()};
    return tests;
}

// The list is built with exactly one paper, so front() always has an element to return.
const ListeningTest &listeningTest1() { return listeningTests().front(); }
