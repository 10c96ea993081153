/*
 * Builds the single reading mock test as static data: three passages, their question groups, a
 * 40-entry answer key and one explanation per question. Small helpers turn UTF-8 literals into
 * blocks and hand out option letters and question numbers by position, so the order of the texts
 * decides the letters and numbers the key uses. readingTest1 puts the passages, key and
 * explanations together, and readingMockTests builds the list once and returns a reference to it.
 * Question numbers link the parts: the {n} gaps, the items() start values, the header strings, the
 * key and the explanations must all agree.
 */
#include "core/mocktest/reading/reading_mock_tests.h"

// Reading Test 1. Texts are ASCII with straight quotes, except the middle dots of the subtitle.
// Every explanation's quote is copied from one paragraph of its passage: the result page finds
// it there by exact match, so a change to a paragraph must keep its quotes intact.

namespace {

// Every text helper goes through here. The literal is decoded as UTF-8 into a TextBlock, which
// converts to a ContentBlock on return. That conversion is why text blocks can share one block
// list with ChoiceBlock and BoxMatchBlock values, as the heading and word box do in passage 3.
ContentBlock text(const char *t, TextStyleKind style) { return TextBlock{QString::fromUtf8(t), style}; }
// The four wrappers set only the TextStyleKind. In this file, heading titles a notes or summary
// block, caption marks the sub-sections of the passage 1 notes, bullet carries the note lines, and
// body carries the summary paragraphs of passage 2.
ContentBlock heading(const char *t) { return text(t, TextStyleKind::heading); }
// Captions such as "Early life" split the passage 1 notes into parts. They hold no braced gap, so
// they add no question number.
ContentBlock caption(const char *t) { return text(t, TextStyleKind::caption); }
// A bullet may hold a gap written as a braced question number. The bullet with {3} is answered by
// key entry 3 and explained by explanation 3, so the braced number must match both maps.
ContentBlock bullet(const char *t) { return text(t, TextStyleKind::bullet); }
// In passage 2, body paragraphs carry gaps {18} to {21}. The instruction allows no more than two
// words, and each keyed answer there ("western Europe", "switches off", "add up", "grown used")
// has exactly two.
ContentBlock body(const char *t) { return text(t, TextStyleKind::body); }

// Options lettered A, B, C... in the order given.
std::vector<ChoiceOption> lettered(std::initializer_list<const char *> texts) {
    // The output keeps the order of the texts and is never sorted afterwards. A text's position in
    // the braces is therefore its letter.
    std::vector<ChoiceOption> out;
    // Post-increment hands out the current letter and then advances, so the first text gets A and
    // the second B. In the nine-word passage 3 list, "patterns" comes fourth and becomes D, which
    // is the keyed answer to question 31.
    char letter = 'A';
    // A plain char counter makes the letters. It stays within A to Z for lists of up to 26 texts;
    // the longest list here has nine.
    for (const char *t : texts)
        out.push_back({QString(QLatin1Char(letter++)), QString::fromUtf8(t)});
    // The caller places this vector straight into a ChoiceBlock or BoxMatchBlock as that block's
    // option list.
    return out;
}

// Numbers statements one per text, counting up from first, in the order given. items(8, ...) with
// six statements yields 8 to 13, and items(31, ...) with six sentences yields 31 to 36. Adding or
// removing a text shifts later numbers inside this call only. The next group's start value is
// written by hand and does not follow.
std::vector<MatchItem> items(int first, std::initializer_list<const char *> texts) {
    std::vector<MatchItem> out;
    // The counter starts at first, so first must equal the lower bound in the group's header
    // string, for example 22 for "Questions 22-26", 14 for "Questions 14-17" and 37 for "Questions
    // 37-40".
    int number = first;
    // Post-increment gives this text the current number before advancing. Of five texts started at
    // 22, the last gets 26, which matches the upper bound in "Questions 22-26".
    for (const char *t : texts)
        out.push_back({number++, QString::fromUtf8(t)});
    // If a text is added here, answerKey and explanations each need an entry under its new number.
    // Otherwise that question has neither a keyed answer nor an explanation.
    return out;
}

// Builds one multiple-choice question. The number is passed by hand, unlike items(), because each
// question is its own block; passage 3 uses 27 to 30 in sequence.
ContentBlock choice(int number, const char *question, std::initializer_list<const char *> options) {
    // Options are lettered by position through lettered(). In question 27 the second option, "to
    // describe a widely held view...", is B, and B is the keyed answer. Reordering options means
    // updating the key and the letters named in that question's explanation.
    return ChoiceBlock{number, QString::fromUtf8(question), lettered(options)};
}

// A passage without its questions; lettered paragraphs run from A.
ReadingPassage passage(int number, const char *title, std::initializer_list<const char *> texts, bool lettered) {
    // Only number, title and paragraphs are set here. The passageN functions fill intro, footnotes
    // and groups afterwards. Passages 2 and 3 never assign intro or footnotes, so those stay as a
    // default-built ReadingPassage leaves them.
    ReadingPassage p;
    // The passage number also appears as plain text in instructions such as "Reading Passage 1"
    // and "Reading Passage 3". That text is not derived from this field, so both must be kept in
    // step by hand.
    p.number = number;
    // The title is decoded as UTF-8, like every literal in this file.
    p.title = QString::fromUtf8(title);
    // The letter counter advances only when lettered is true. An unlettered passage never uses up
    // letters, and a lettered one starts again from A.
    char letter = 'A';
    // Paragraphs are appended in the order listed. That order fixes both their letters and their
    // order in p.paragraphs.
    for (const char *t : texts) {
        // The label stays empty unless lettered is true. Passages 1 and 3 therefore have no
        // paragraph labels, and their questions point to text by content, not by section letter.
        std::optional<QString> l;
        // In passage 2, the seven texts get A to G, the sections named in the Questions 14-17
        // instructions. An eighth paragraph would become H, but the "seven sections, A-G" text and
        // the Section A to G option list would not change with it.
        if (lettered)
            l = QString(QLatin1Char(letter++));
        // One record per text, so a passage has as many paragraphs as literals in its braces: ten
        // for passage 1, seven for passage 2 and eight for passage 3.
        p.paragraphs.push_back({l, QString::fromUtf8(t)});
    }
    // Returned with intro, footnotes and groups left unassigned. The passage has no questions
    // until its caller sets p.groups.
    return p;
}

// Verdict labels for passage 1. The answer key spells TRUE, FALSE and NOT GIVEN with the same case
// and spacing for entries 8 to 13, so a change here must be repeated there.
const QStringList kTrueFalse = {QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("NOT GIVEN")};
// Label set for passage 3 questions 37 to 40. Their keyed answers NO, YES, NOT GIVEN and NO use
// exactly these strings, and only NOT GIVEN is shared with kTrueFalse.
const QStringList kYesNo = {QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("NOT GIVEN")};

// Passage 1 has ten unlettered paragraphs, an intro line and three footnotes. Its questions are
// seven note gaps answered by single words (1-7) and six TRUE/FALSE/NOT GIVEN statements (8-13).
ReadingPassage passage1() {
    // Adjacent literals inside each paragraph are joined by the compiler, so the trailing spaces
    // in the fragments are what separate words. Quotes can span a join: explanation 5 crosses
    // "make out the " and "words of the Gospels". Years matter too: explanation 8 compares 1866
    // with 1868, and explanation 13 relies on 1920, 1926 and 1948 in the last paragraph. Editing a
    // year can change a keyed verdict.
    ReadingPassage p = passage(
        1, "The twins of Sinai: Agnes and Margaret Smith",
        {
            "Agnes and Margaret Smith were born in 1843 in Irvine, a small town on the west coast of Scotland. "
            "Their mother died within weeks of their birth, and the twins were brought up by their father, John "
            "Smith, a lawyer who had inherited a large fortune from a relative. He was determined that his "
            "daughters should be as well educated as any son, and he made them an unusual promise: for every new "
            "language they learned, he would take them to the country where it was spoken. The girls took him at "
            "his word, and by their early twenties they had already seen much of Europe.",

            "When John Smith died in 1866, the twins, then twenty-three, inherited his entire estate. Wealthy and "
            "independent, they had a freedom that few women of their time enjoyed. In 1868, two years after his "
            "death, they made their first journey to Egypt, sailing up the Nile in a hired boat with a friend from "
            "home. Agnes turned their adventures into travel books, and both sisters went on adding languages, "
            "among them modern Greek and Arabic, to the French, German, Italian and Spanish of their girlhood.",

            "In middle age both sisters married, and both were soon widowed. Margaret's husband, the translator "
            "James Gibson, died in 1886, only three years after their wedding. Agnes married Samuel Lewis, the "
            "librarian of Corpus Christi College, Cambridge, in 1887; he died suddenly in 1891. Grief did not lead "
            "to retreat. Settled in Cambridge, the sisters found serious work in the study of ancient manuscripts. "
            "Agnes set about learning Syriac*, an old language of the early Christian world, with the aim of "
            "reading texts that few scholars in Britain could understand.",

            "It was a Cambridge friend, the scholar James Rendel Harris, who pointed them towards the monastery of "
            "St Catherine at the foot of Mount Sinai. Harris had worked in its library in 1889 and told them of a "
            "dark room where old manuscripts lay in chests that no one had properly examined. Early in 1892 the "
            "twins set out. The journey from Cairo meant more than a week by camel across the desert, and it was "
            "hardly the usual choice for two widows approaching fifty. Before leaving, they had learned how to "
            "photograph documents, and they took a camera with them.",

            "The monks received the sisters kindly and let them into the room that Harris had described. There "
            "Agnes picked up a thick volume whose pages had stuck together after centuries of neglect, and she "
            "separated some of them with the steam from a kettle. The book was a palimpsest**: its visible text, a "
            "collection of stories about the lives of women saints, had been written over an earlier text that had "
            "been washed away. Beneath the saints' lives, faint but readable in places, Agnes could make out the "
            "words of the Gospels in Syriac.",

            "Agnes could not be certain of what she had found, so the sisters photographed as many pages as they "
            "could before returning home. In Cambridge, the prints were shown to two specialists, Robert Bensly "
            "and Francis Burkitt, who soon realised their importance. The hidden writing was one of the earliest "
            "known copies of the Gospels in Syriac, probably made around the end of the fourth century. Such early "
            "copies show what the text said before later scribes changed it, and news of the find caused great "
            "excitement.",

            "A second expedition followed in 1893, this time with Bensly, Burkitt and Harris, whose task was to "
            "copy out the hidden text by hand. While the men worked, the sisters catalogued the monastery's Syriac "
            "and Arabic manuscripts. The party did not always work happily together. Some of its members seemed to "
            "regard the sisters as wealthy patrons rather than as the people who had made the discovery, and "
            "there were disagreements about who deserved the credit. When the transcription was published in 1894, "
            "however, it appeared with an introduction by Agnes, and her part in the discovery was widely "
            "recognised.",

            "The sisters' most far-reaching contribution came almost by chance. In 1896, on another visit to "
            "Cairo, they bought a bundle of old manuscript leaves from a dealer. Back in Cambridge, they showed "
            "them to their friend Solomon Schechter, a reader in rabbinic studies at the university. Schechter "
            "recognised one leaf as part of the original Hebrew text of Ecclesiasticus, a book of wisdom writing "
            "that for centuries had been known only in translation. He traced the leaf to the genizah*** of an "
            "ancient synagogue in Cairo and travelled there himself at the end of the year.",

            "What Schechter brought back to Cambridge was extraordinary: well over a hundred thousand fragments of "
            "writing, some of them more than a thousand years old, recording religious, business and family life "
            "over many centuries. The collection, still held by Cambridge University Library, has kept scholars "
            "busy ever since. The twins, meanwhile, turned their wealth to another cause. They gave the land for "
            "Westminster College, which trained ministers for their Presbyterian church; the college moved from "
            "London to its new home in Cambridge in 1899.",

            "Universities in Scotland, Germany and Ireland gave the sisters honorary degrees, but Cambridge, where "
            "they lived for most of their later lives, did not: women were not admitted to full degrees there until "
            "1948. "
            "Margaret died in 1920 and Agnes in 1926. Between them they had published dozens of books and editions "
            "of old texts. Their story is a reminder that important scholarship does not always come from inside "
            "universities: two women without university training had learned the languages they needed and found "
            "what professional scholars had missed.",
        },
        false);
    // The intro is set after passage() because that helper sets only number, title and paragraphs.
    // Passage 1 is the only one that assigns an intro.
    p.intro = QStringLiteral("Two Scottish sisters without university training made one of the great manuscript "
                             "discoveries of the nineteenth century.");
    // The asterisk counts match the marks in the text: one after Syriac in the third paragraph,
    // two after palimpsest in the fifth, and three after genizah in the eighth. Explanation 5 also
    // relies on the first footnote calling Syriac a form of Aramaic.
    p.footnotes = {
        QStringLiteral("* Syriac: a form of Aramaic, widely used by early Christian communities in the Middle East"),
        QStringLiteral("** palimpsest: a manuscript whose first writing has been washed or scraped off so that "
                       "the page could be used again"),
        QStringLiteral("*** genizah: a storeroom in a synagogue where worn-out books and papers containing "
                       "sacred writing are kept rather than destroyed"),
    };
    // Each group holds a header string, its instruction lines and its blocks. The header range is
    // plain text, so "Questions 1-7" must be kept in line by hand with gaps {1} to {7} and with
    // items(8, ...) in the next group, which covers 8 to 13. The gap answers must fit the ONE WORD
    // ONLY rule given here.
    p.groups = {
        {QStringLiteral("Questions 1-7"),
         {QStringLiteral("Complete the notes below."),
          QStringLiteral("Choose ONE WORD ONLY from the passage for each answer.")},
         {
             heading("Agnes and Margaret Smith"),
             caption("Early life"),
             bullet("raised by their father, a {1}, after their mother's early death"),
             bullet("promised a visit to another country for every {2} they learned"),
             bullet("inherited his whole estate in 1866"),
             caption("The journey to Sinai, 1892"),
             bullet("learned from Harris about old manuscripts lying unexamined in {3} in a dark room"),
             bullet("before leaving, learned how to {4} documents"),
             bullet("beneath stories of women saints: faint words of the Gospels in {5}, the language Agnes had set "
                    "about learning"),
             caption("The discovery"),
             bullet("the hidden text: one of the earliest known copies of the Gospels in that language"),
             bullet("1893: while the men copied the hidden text, the sisters catalogued the monastery's {6} "
                    "manuscripts as well as those in the language of the Gospels"),
             caption("Later years"),
             bullet("1896: leaves bought from a {7} in Cairo included part of Ecclesiasticus in Hebrew"),
             bullet("gave the land for Westminster College, which moved to Cambridge in 1899"),
             bullet("received honorary degrees from universities in three countries"),
         }},
        {QStringLiteral("Questions 8-13"),
         {QStringLiteral("Do the following statements agree with the information given in Reading Passage 1?"),
          QStringLiteral("TRUE if the statement agrees with the information"),
          QStringLiteral("FALSE if the statement contradicts the information"),
          QStringLiteral("NOT GIVEN if there is no information on this")},
         {VerdictBlock{kTrueFalse,
                       items(8, {
                                    "The twins made their first journey to Egypt before their father died.",
                                    "Agnes studied a language so that she could read texts that most British scholars "
                                    "could not.",
                                    "On their first visit to Sinai, the sisters stayed at the monastery for several "
                                    "months.",
                                    "All the members of the 1893 expedition worked well together.",
                                    "Schechter paid the sisters for the leaves they had bought in Cairo.",
                                    "The University of Cambridge never gave the sisters a degree.",
                                })}}},
    };
    // The finished passage is returned by value and becomes the first entry of the passages list
    // in readingTest1.
    return p;
}

// Passage 2 has seven lettered paragraphs. Its questions are a section-matching task for 14-17, a
// summary with two-word gaps for 18-21 and a people-matching task for 22-26.
ReadingPassage passage2() {
    // Lettering is turned on for this passage alone. Questions 14 to 17 ask which section holds a
    // piece of information, and their keyed answers F, A, G and E are these paragraph letters.
    ReadingPassage p = passage(
        2, "Why we need silence",
        {
            "In 1859 the British nurse Florence Nightingale wrote that unnecessary noise was the cruellest absence "
            "of care that could be inflicted on anyone, sick or well. She was thinking of hospital wards, where "
            "doors banged and visitors whispered outside patients' rooms, but her words seem even more relevant "
            "today. Traffic, aircraft, building work, loudspeakers and the hum of machines now fill most of our "
            "waking hours, and for many people who live in cities, real quiet has become a rarity. Most of us have "
            "simply grown used to it, and few people notice how rarely a day passes without the sound of an "
            "engine. Yet it is only in recent decades that scientists have begun to measure what all this noise "
            "costs us, and to ask whether silence itself might do us good.",

            "Noise is now recognised as a serious threat to public health. In 2011 the World Health Organization "
            "estimated that at least one million healthy years of life are lost every year in western Europe "
            "because of traffic noise alone, largely through disturbed sleep. Part of the problem is that our "
            "hearing never switches off. Even while we sleep, the ears go on picking up sounds and passing them to "
            "the brain, which treats sudden or loud noises as possible signs of danger. The body responds by "
            "releasing stress hormones such as cortisol, and when this happens night after night, the effects add "
            "up, raising the risk of high blood pressure and heart disease. Studies of sleepers have found that "
            "the heart still speeds up when traffic passes, even in people who say they have grown used to the "
            "noise.",

            "Children may be particularly at risk. In the 1970s the environmental psychologist Arline Bronzaft "
            "studied a school in New York that stood beside a raised railway line. Trains rattled past one side of "
            "the building every few minutes, while classrooms on the other side were relatively quiet. By their "
            "sixth year at school, pupils taught on the noisy side were as much as a year behind those on the "
            "quiet side in reading. After her findings were published, the city's transport authority fitted "
            "rubber pads to the track, and the school put sound-absorbing ceilings into the noisiest classrooms. "
            "When Bronzaft returned to the school a few years later, the gap between the two groups had "
            "disappeared.",

            "Some of the clearest evidence for the benefits of silence was found by accident. In 2006 Luciano "
            "Bernardi, a doctor at the University of Pavia in Italy, was studying how different styles of music "
            "affected breathing, heart rate and blood pressure. Between the pieces he played to his volunteers, he "
            "inserted two-minute pauses, which were not the focus of the study. To his surprise, the pauses turned "
            "out to be more relaxing than any of the music, including the slow pieces that might have been "
            "expected to calm the listener. Heart rate and blood pressure fell further during the silences than "
            "during the so-called relaxing tracks.",

            "A second unexpected result came from laboratory mice. In 2013 Imke Kirste, a biologist working at "
            "Duke University in the United States, exposed groups of mice to different sounds for two hours a day: "
            "white noise, recordings of the calls of baby mice, and music by Mozart. A fourth group was kept in "
            "silence for comparison. Surprisingly, it was the silent group that stood out. These mice developed "
            "more new cells in the hippocampus, a part of the brain closely linked with memory and learning, and "
            "many of the cells went on to become working nerve cells. One suggestion is that complete silence is "
            "so unusual for an animal that the brain becomes more alert, listening for sounds that are not there. "
            "Whether the same happens in people is not yet known.",

            "Why should silence have such effects? One answer comes from research on what the brain does when it "
            "is not busy with a task. In 2001 the American neuroscientist Marcus Raichle described a network of "
            "brain areas that becomes more active, not less, when people stop concentrating on the world around "
            "them. This so-called default mode network appears to be involved in remembering, imagining and "
            "reflecting on our own lives, and some researchers believe that it helps us make sense of recent "
            "experience. Psychologists have also argued that attention is a limited resource, used up by constant "
            "demands such as noise and restored by time in calm surroundings. On either view, quiet is not empty "
            "time: it gives the brain a chance to do work of its own.",

            "None of this means that we must all retreat to a cabin in the mountains. Complete silence is rare "
            "even in nature, where wind, water and birdsong are almost always present, and most people find such "
            "sounds restful rather than disturbing. What matters is to reduce the noise that we cannot control and "
            "to build moments of quiet into ordinary life. Many European cities now publish maps of their noisiest "
            "streets and take sound levels into account when planning roads; libraries, trains and hospitals "
            "increasingly offer quiet areas. Small changes help at home too: soft furnishings absorb sound, and a "
            "bedroom on the quiet side of a building can make a real difference to sleep. A few minutes each day "
            "without headphones or a screen may be worth more than we think. Nightingale, it seems, was right.",
        },
        true);
    // In the sections box, lettered() supplies the option letters, and the option texts "Section
    // A" to "Section G" repeat them. The two agree only while the list keeps this order and a
    // length of seven. In the people box, Nightingale is A, Bronzaft B, Bernardi C and Kirste D.
    // That is why keys 22 and 26 are both B, which the NB line allows.
    p.groups = {
        {QStringLiteral("Questions 14-17"),
         {QStringLiteral("Reading Passage 2 has seven sections, A-G."),
          QStringLiteral("Which section contains the following information?")},
         {BoxMatchBlock{std::nullopt,
                        lettered({"Section A", "Section B", "Section C", "Section D", "Section E", "Section F",
                                  "Section G"}),
                        items(14, {
                                      "a suggestion that our ability to focus can be exhausted and later recovered",
                                      "a statement that research into the cost of noise is fairly new",
                                      "an example of how noise is considered in planning",
                                      "a possible reason why silence could make an animal's brain more active",
                                  }),
                        true}}},
        {QStringLiteral("Questions 18-21"),
         {QStringLiteral("Complete the summary below."),
          QStringLiteral("Choose NO MORE THAN TWO WORDS from the passage for each answer.")},
         {
             heading("Noise and health"),
             body("The World Health Organization has calculated that every year in {18}, traffic noise alone "
                  "takes away at least a million healthy years of life, mostly because it disturbs people's "
                  "sleep."),
             body("Our hearing never {19}, so even during sleep the brain reacts to any sudden or loud noise "
                  "as a possible warning. The body produces stress hormones such as cortisol, and because "
                  "this happens night after night, the effects {20} and the risk of heart disease rises."),
             body("Even in people who say they have {21} to the noise, the heart still beats faster during sleep "
                  "when traffic goes by."),
         }},
        {QStringLiteral("Questions 22-26"),
         {QStringLiteral("Look at the following statements (Questions 22-26) and the list of people below."),
          QStringLiteral("Match each statement with the correct person, A-D."),
          QStringLiteral("NB You may use any letter more than once.")},
         {BoxMatchBlock{std::nullopt,
                        lettered({"Florence Nightingale", "Arline Bronzaft", "Luciano Bernardi", "Imke Kirste"}),
                        items(22, {
                                      "Noise can put children at a disadvantage in their education.",
                                      "Time spent in silence may lead to the growth of new brain cells.",
                                      "Noise that could be avoided shows a lack of proper care for people.",
                                      "Silence can calm the body more effectively than music that is meant to "
                                      "relax.",
                                      "The harm that noise does to learning can be reversed.",
                                  }),
                        true}}},
    };
    // Passage 2 is returned without an intro or footnotes, since it assigns neither.
    return p;
}

// Passage 3 is a book review in eight unlettered paragraphs. Its questions are four
// multiple-choice items (27-30), a summary completed from a word list (31-36) and four YES/NO/NOT
// GIVEN statements (37-40).
ReadingPassage passage3() {
    // Unlettered, because none of questions 27 to 40 asks for a paragraph letter. The letters used
    // in this passage name choice options or list words instead.
    ReadingPassage p = passage(
        3, "In praise of breadth: a review of Range by David Epstein",
        {
            "Most readers will know the story of Tiger Woods. Encouraged by his father, he had a golf club in his "
            "hands before he could walk, showed off his putting on national television at the age of two, and went "
            "on to become one of the greatest golfers of all time. His is the classic tale of early "
            "specialisation, and it has persuaded countless parents that a child's sport or instrument should be "
            "chosen as early as possible. David Epstein opens his book Range with a less familiar story. As a boy, "
            "Roger Federer tried skiing, wrestling, swimming, skateboarding, basketball, football and several "
            "other sports, and his mother, herself a tennis coach, chose not to coach him. Only in his teens did "
            "he begin to concentrate on tennis.",

            "From this contrast Epstein builds his central argument: that in most fields, people who start broad "
            "and specialise late do better than is commonly believed, and often better than those who commit "
            "early. Woods, he suggests, is the exception rather than the rule. Golf is an unusual activity in "
            "which the same task is repeated in much the same conditions, and mistakes are immediately obvious. In "
            "settings like this, an early start and years of narrow practice pay off handsomely. The trouble is "
            "that most of life, and most work, is not like golf.",

            "To make this point, Epstein borrows a distinction from the psychologist Robin Hogarth between 'kind' "
            "and 'wicked' learning environments. In a kind environment, patterns repeat and feedback is quick and "
            "accurate, so experience steadily improves judgement; chess and golf are examples. In a wicked "
            "environment, the rules are unclear or keep changing, feedback is delayed or misleading, and "
            "experience can teach the wrong lessons. There, Epstein argues, specialists are prone to "
            "overconfidence, while people who have met problems in many different forms are better at recognising "
            "when a familiar approach no longer fits. It is a genuinely useful distinction, and one that is likely "
            "to stay with readers long after they have forgotten the individual stories.",

            "The evidence Epstein gathers is wide-ranging. He reports research by the economist Ofer Malamud "
            "comparing university students in Scotland, who have traditionally sampled several subjects before "
            "choosing a degree, with those in England, who have usually had to choose before they arrive. The "
            "English students specialised earlier, but they were also more likely to leave their field after "
            "graduating, which suggests that their early choices were often poor ones. Epstein calls the benefit "
            "of finding work that suits one's abilities and interests 'match quality', and argues that time spent "
            "sampling is not wasted but is an investment in it. He also draws on studies of learning which show "
            "that the methods that bring the fastest progress are not always those that produce the most lasting "
            "knowledge.",

            "Much of the book is devoted to people who succeeded by taking an indirect route. Vincent van Gogh "
            "worked as an art dealer, a teacher and a preacher before he found his way to painting. The Nintendo "
            "designer Gunpei Yokoi created some of the company's best-selling products, including the Game Boy, "
            "not from the latest components but by finding new uses for old, cheap and well-understood technology. "
            "Epstein also describes online competitions in which companies post problems that their own experts "
            "have failed to solve; the winning solutions, he reports, often come from people working in quite "
            "different fields, who approach the problem from an angle that specialists miss.",

            "The most striking chapter concerns prediction. Epstein discusses the work of the psychologist Philip "
            "Tetlock, who spent many years collecting forecasts from experts about political and economic events. "
            "Many of the experts did little better than chance, and those who knew most about one narrow subject "
            "were often the worst, because they fitted every new development into a single favourite theory. The "
            "best forecasters, by contrast, drew on ideas from many sources and were quick to change their minds. "
            "Tetlock called the first group hedgehogs and the second foxes, after an ancient saying that the fox "
            "knows many things but the hedgehog knows one big thing. In later work, Tetlock found that teams of "
            "careful amateurs who thought like foxes could make better forecasts than professional intelligence "
            "analysts.",

            "Epstein writes clearly and has a journalist's eye for the telling detail, but the book is not without "
            "weaknesses. Like many works of popular science, it relies heavily on memorable individual stories, "
            "and a sceptical reader may wonder how many generalists who failed have been left out. Epstein is "
            "careful to say that he is not against specialists and that the world needs both, but the enthusiasm "
            "of his examples sometimes works against this balanced message. Some sections, particularly those on "
            "music education, are longer than the argument requires. These are minor complaints, however, about a "
            "book whose main claims are well supported and clearly explained.",

            "Range will be welcomed by anyone who has worried about changing direction, and it deserves to be read "
            "by parents and teachers in particular, who are under growing pressure to make children choose a path "
            "early. Its lesson is not that practice and expertise are unimportant, but that breadth, experiment "
            "and even apparently wasted time can be valuable, especially in a world that changes faster than any "
            "training can anticipate. Readers who come to it hoping for a simple formula for success will be "
            "disappointed; those who want to think more carefully about how people learn and grow will find a "
            "great deal here.",
        },
        false);
    // The word list for 31 to 36 has nine entries, A to I, for six gaps, so mistakes, varied and
    // careful are never keyed. Explanations 31, 35 and 36 name them as wrong choices. The heading
    // and the BoxMatchBlock share one block list here, and this box passes false as its last
    // value, unlike both boxes in passage 2.
    p.groups = {
        {QStringLiteral("Questions 27-30"),
         {QStringLiteral("Choose the correct letter, A, B, C or D.")},
         {
             choice(27, "Why does the writer refer to Tiger Woods in the first paragraph?",
                    {"to show how rare great sporting talent is",
                     "to describe a widely held view of how success is achieved",
                     "to criticise parents who push their children too hard",
                     "to explain why golf is harder to learn than tennis"}),
             choice(28, "According to the writer, Epstein regards golf as",
                    {"a good model for most kinds of work.",
                     "an activity in which experience can teach the wrong lessons.",
                     "an area in which early and narrow practice is rewarded.",
                     "a sport that suits people who start late."}),
             choice(29, "What, according to the review, does Malamud's research suggest?",
                    {"Choosing a subject early often leads to a poor match.",
                     "Students in Scotland are more able than students in England.",
                     "Trying several subjects first delays the start of a career.",
                     "Students should take more than one degree."}),
             choice(30, "What does the writer say about Gunpei Yokoi?",
                    {"He was the first designer at Nintendo to use new technology.",
                     "He solved problems that Nintendo's own experts could not solve.",
                     "He worked in several other jobs before he joined Nintendo.",
                     "He made successful products from technology that was not new."}),
         }},
        {QStringLiteral("Questions 31-36"),
         {QStringLiteral("Complete the summary using the list of words, A-I, below.")},
         {
             heading("Two kinds of learning environment"),
             BoxMatchBlock{std::nullopt,
                           lettered({"feedback", "rules", "confident", "patterns", "mistakes", "experience",
                                     "misleading", "varied", "careful"}),
                           items(31, {
                                         "In a kind learning environment, the same ______ occur again and again.",
                                         "People in such an environment receive ______ that is fast and correct.",
                                         "As a result, their ______ gradually makes their judgement better.",
                                         "In a wicked environment, the ______ are not clear and may change.",
                                         "People may have to wait for feedback, or it may be ______.",
                                         "Specialists who work in these environments can become too ______.",
                                     }),
                           false},
         }},
        {QStringLiteral("Questions 37-40"),
         {QStringLiteral("Do the following statements agree with the views of the writer in Reading Passage 3?"),
          QStringLiteral("YES if the statement agrees with the views of the writer"),
          QStringLiteral("NO if the statement contradicts the views of the writer"),
          QStringLiteral("NOT GIVEN if it is impossible to say what the writer thinks about this")},
         {VerdictBlock{kYesNo,
                       items(37, {
                                     "Readers are more likely to remember the book's individual stories than its "
                                     "distinction between kind and wicked environments.",
                                     "Epstein's examples sometimes make his argument seem less balanced than he "
                                     "intends.",
                                     "Range is likely to change the way that schools teach.",
                                     "Range offers clear and simple rules for achieving success.",
                                 })}}},
    };
    // The finished passage is returned by value; readingTest1 places it third in the passages
    // list.
    return p;
}

// Decodes the four literals and returns them in argument order: quote first, then says, means and
// why. All four parameters are const char *, so swapping two arguments still compiles, and nothing
// but the order at each call site keeps them in place.
AnswerExplanation explain(const char *quote, const char *says, const char *means, const char *why) {
    // The braced return fills AnswerExplanation's four string parts in the order it takes them.
    // Each QString::fromUtf8 call decodes one literal.
    return {QString::fromUtf8(quote), QString::fromUtf8(says), QString::fromUtf8(means), QString::fromUtf8(why)};
}

// Keyed by question number: one explanation for each of questions 1 to 40, the same numbers as
// answerKey. Many "why" texts repeat the answer, for example "the answer is D (patterns)".
// Changing a keyed answer or reordering an option list therefore means editing the matching text
// here as well.
std::map<int, AnswerExplanation> explanations() {
    // Entries are listed in question order under comments naming the passage and task, in the same
    // order as the groups. std::map orders them by number anyway, so placement does not affect
    // lookups, but each number is written once.
    return {
        // Passage 1: notes.
        {1, explain("a lawyer who had inherited a large fortune from a relative",
                    "The first paragraph says the twins were brought up by their father, John Smith, and describes "
                    "him as a lawyer.",
                    "The gap asks for the father's job. Only one word is needed: lawyer.",
                    "The note says \"raised by their father, a ...\". The passage gives his job right after his "
                    "name, so the missing word is \"lawyer\".")},
        {2, explain("for every new language they learned, he would take them to the country where it was spoken",
                    "The father promised that each time the girls learned a new language, he would take them to a "
                    "country where people spoke it.",
                    "The trip abroad was a reward for learning a language.",
                    "The note says they were promised a visit \"for every ... they learned\". The thing they "
                    "learned was a language, so the answer is \"language\".")},
        {3, explain("old manuscripts lay in chests that no one had properly examined",
                    "Harris told the sisters about a dark room at the monastery where old manuscripts lay in "
                    "chests that nobody had looked through properly.",
                    "The manuscripts were kept in chests.",
                    "\"Lying unexamined\" in the note matches \"lay ... that no one had properly examined\" in the "
                    "passage, and what they lay in was chests, so the answer is \"chests\".")},
        {4, explain("they had learned how to photograph documents",
                    "Before the 1892 journey the sisters learned how to take photographs of documents and took a "
                    "camera with them.",
                    "They prepared for the trip by learning to photograph documents.",
                    "The note needs a verb after \"learned how to\". The passage uses the same verb: "
                    "\"photograph\".")},
        {5, explain("Agnes could make out the words of the Gospels in Syriac",
                    "Under the stories of women saints, Agnes could just read the words of the Gospels, and they "
                    "were written in Syriac.",
                    "The note describes the older writing under the saints' lives: faint words of the Gospels, "
                    "in a language the gap must name.",
                    "The note asks for the language of the hidden Gospels, the one Agnes had set about learning "
                    "in Cambridge. The passage says they were \"in Syriac\", so the answer is \"Syriac\". The "
                    "footnote's \"Aramaic\" names the wider family, not the language the note describes.")},
        {6, explain("the sisters catalogued the monastery's Syriac and Arabic manuscripts",
                    "On the second expedition in 1893, while the men copied out the hidden text, the sisters made a "
                    "catalogue of the monastery's Syriac and Arabic manuscripts.",
                    "The sisters listed the manuscripts in two languages: Syriac and Arabic.",
                    "The note sets the manuscripts in the language of the Gospels (Syriac) beside others; the "
                    "passage names their language, so the answer is \"Arabic\".")},
        {7, explain("they bought a bundle of old manuscript leaves from a dealer",
                    "In 1896, in Cairo, the sisters bought some old manuscript pages from a dealer.",
                    "A dealer is a person who buys and sells things, here old manuscripts.",
                    "The note asks who sold them the leaves in Cairo. The passage says they bought them \"from a "
                    "dealer\".")},
        // Passage 1: TRUE / FALSE / NOT GIVEN.
        {8, explain("In 1868, two years after his death, they made their first journey to Egypt",
                    "The father died in 1866. The sisters' first journey to Egypt came in 1868, two years after his "
                    "death.",
                    "The first trip to Egypt happened after their father died, not before.",
                    "The statement puts the trip before the father's death, but the passage puts it after. The "
                    "two cannot both be true, so the answer is FALSE.")},
        {9, explain("with the aim of reading texts that few scholars in Britain could understand",
                    "Agnes learned Syriac because she wanted to read texts that very few British scholars could "
                    "understand.",
                    "Her reason for learning the language was to read texts that most scholars in Britain could "
                    "not read.",
                    "\"Few scholars in Britain could understand\" means the same as \"most British scholars could "
                    "not\" read them. The statement agrees with the passage, so it is TRUE.")},
        {10, explain("the sisters photographed as many pages as they could before returning home",
                     "The passage describes the journey, the discovery and the photographs, and then says the "
                     "sisters returned home.",
                     "Nothing in the passage tells us how long the sisters stayed at the monastery.",
                     "The statement gives a length of stay (several months), but the passage never gives one. "
                     "We cannot say if it is true or false, so the answer is NOT GIVEN.")},
        {11, explain("The party did not always work happily together.",
                     "The 1893 group had problems: some men did not treat the sisters as the discoverers, and "
                     "people disagreed about who deserved the credit.",
                     "The members of the expedition did not always get on well.",
                     "The statement says everyone worked well together. The passage says the opposite, so the "
                     "answer is FALSE.")},
        {12, explain("they showed them to their friend Solomon Schechter",
                     "The sisters showed the leaves they had bought to Schechter, who recognised one of them.",
                     "The passage tells us what Schechter did with the leaves, but not whether any money was paid.",
                     "There is no information about Schechter paying the sisters, so the answer is NOT GIVEN.")},
        {13, explain("but Cambridge, where they lived for most of their later lives, did not",
                     "Other universities gave the sisters honorary degrees, but Cambridge did not. Cambridge did "
                     "not admit women to full degrees until 1948, long after both sisters had died.",
                     "Cambridge never gave either sister a degree.",
                     "The passage says that Cambridge, unlike the other universities, did not give them a degree, "
                     "and both sisters had died (in 1920 and 1926) long before it admitted women to full degrees. "
                     "The statement agrees, so it is TRUE.")},
        // Passage 2: sections.
        {14, explain("attention is a limited resource, used up by constant demands such as noise",
                     "Section F reports the psychologists' view that attention is limited: constant demands such as "
                     "noise use it up, and time in calm places restores it.",
                     "Our ability to focus can run out and then come back.",
                     "\"Exhausted\" matches \"used up\", and \"recovered\" matches \"restored\". Only section F "
                     "says this, so the answer is F.")},
        {15, explain("it is only in recent decades that scientists have begun to measure what all this noise costs us",
                     "Section A says scientists started to measure the cost of noise only in the last few decades.",
                     "Research into the cost of noise has not been going on for long.",
                     "\"Fairly new\" matches \"only in recent decades\". The later sections describe this research, "
                     "but only section A says that it is recent, so the answer is A.")},
        {16, explain("take sound levels into account when planning roads",
                     "Section G says many European cities map their noisiest streets and think about sound levels "
                     "when they plan roads.",
                     "Planning roads with noise in mind is an example of noise being considered in planning.",
                     "No other section mentions planning, so the answer is G.")},
        {17, explain("the brain becomes more alert, listening for sounds that are not there",
                     "Section E gives one possible explanation for the mice results: total silence is so unusual for "
                     "an animal that its brain becomes more alert.",
                     "This is a suggested reason why silence could make an animal's brain more active.",
                     "The word \"suggestion\" in the passage shows it is only a possible reason, as the question "
                     "says. The answer is E. Section F is about the human brain at rest, not about animals.")},
        // Passage 2: summary.
        {18, explain("at least one million healthy years of life are lost every year in western Europe",
                     "The World Health Organization estimated that traffic noise alone costs at least a million "
                     "healthy years of life every year in western Europe.",
                     "The gap needs the place that the estimate is about.",
                     "The figure of a million healthy years is given for western Europe, so the answer is "
                     "\"western Europe\" (two words, within the limit). \"Europe\" alone is not enough: the "
                     "estimate is for western Europe only.")},
        {19, explain("our hearing never switches off",
                     "The passage says that our hearing never switches off: even while we sleep, the ears go on "
                     "picking up sounds and passing them to the brain.",
                     "Our sense of hearing goes on working during the night.",
                     "\"Our hearing never ...\" is completed by \"switches off\" (two words, within the limit). "
                     "\"Stops\" means the same but is not in the passage.")},
        {20, explain("when this happens night after night, the effects add up",
                     "Because the stress reaction is repeated every night, its effects build up over time and "
                     "raise the risk of high blood pressure and heart disease.",
                     "The effects of many disturbed nights accumulate.",
                     "The summary gives \"the effects ...\" after \"night after night\", and the passage completes "
                     "it with \"add up\" (two words, within the limit).")},
        {21, explain("even in people who say they have grown used to the noise",
                     "Studies of sleepers found that the heart still speeds up when traffic passes, even in people "
                     "who say they have grown used to the noise.",
                     "\"Grown used to\" means become accustomed to: these people say the noise no longer bothers "
                     "them.",
                     "The summary needs the words between \"have\" and \"to the noise\". The passage gives "
                     "\"grown used\" (two words, within the limit). \"Got used\" means the same but is not in "
                     "the passage.")},
        // Passage 2: people.
        {22, explain("pupils taught on the noisy side were as much as a year behind those on the quiet side in reading",
                     "Bronzaft found that children in the classrooms near the trains were up to a year behind the "
                     "other children in reading.",
                     "Noise put these children at a disadvantage at school.",
                     "The statement matches Bronzaft's finding, so the answer is B.")},
        {23, explain("many of the cells went on to become working nerve cells",
                     "In Kirste's study, mice kept in silence grew more new cells in the brain, and many became "
                     "working nerve cells.",
                     "Silence was linked to the growth of new brain cells.",
                     "This finding belongs to Imke Kirste, so the answer is D. Bernardi studied heart rate and "
                     "blood pressure, not brain cells.")},
        {24, explain("unnecessary noise was the cruellest absence of care",
                     "Florence Nightingale wrote that unnecessary noise was the cruellest lack of care that anyone "
                     "could suffer.",
                     "\"Unnecessary\" means the same as \"could be avoided\", and \"absence of care\" means a lack "
                     "of care.",
                     "The statement repeats Nightingale's idea in other words, so the answer is A.")},
        {25, explain("the pauses turned out to be more relaxing than any of the music",
                     "In Bernardi's study, the silent pauses relaxed the volunteers more than any of the music, "
                     "even the slow pieces.",
                     "Silence calmed the body better than music that was supposed to relax people.",
                     "This was Luciano Bernardi's finding, so the answer is C.")},
        {26, explain("the gap between the two groups had disappeared",
                     "After changes were made at the noisy school, Bronzaft went back and found that the children "
                     "on the noisy side had caught up.",
                     "The harm that noise had done to their learning was undone.",
                     "\"Reversed\" means undone. This was Bronzaft's later finding, so the answer is B again. The "
                     "instructions allow a letter to be used more than once.")},
        // Passage 3: multiple choice.
        {27, explain("His is the classic tale of early specialisation",
                     "The writer tells Tiger Woods's story as the best-known example of starting one activity "
                     "very young, a story that has persuaded many parents.",
                     "Woods stands for the common belief that an early start is the way to succeed.",
                     "The writer uses Woods to set up this popular view before Epstein challenges it, so the "
                     "answer is B. The writer does not criticise parents (C) or compare how hard the two sports "
                     "are (D).")},
        {28, explain("In settings like this, an early start and years of narrow practice pay off handsomely",
                     "Golf repeats the same task in the same conditions, so starting early and practising one "
                     "thing for years brings big rewards.",
                     "In golf, early and narrow practice is rewarded.",
                     "This matches C. Golf is called an unusual case, so it is not a model for most work (A), and "
                     "\"teach the wrong lessons\" describes wicked environments, not golf (B).")},
        {29, explain("which suggests that their early choices were often poor ones",
                     "English students chose their subject earlier, but more of them left their field after "
                     "university. This suggests their early choices were often poor.",
                     "Choosing early often leads to a poor match between a person and their work.",
                     "This matches A. The review says nothing about which students were more able (B), and it "
                     "never says that sampling subjects delays the start of a career (C): it reports Epstein's view "
                     "that time spent sampling is an investment in finding the right work. Nor does it suggest taking more than one "
                     "degree (D).")},
        {30, explain("by finding new uses for old, cheap and well-understood technology",
                     "Yokoi made best-selling products, such as the Game Boy, by using old and cheap technology in "
                     "new ways.",
                     "His products were successful even though the technology in them was not new.",
                     "This matches D. The passage says he did not use the latest components, so A is wrong. The "
                     "experts who failed to solve problems (B) belong to the online competitions, and the "
                     "changes of job (C) belong to van Gogh.")},
        // Passage 3: summary with a word list.
        {31, explain("In a kind environment, patterns repeat",
                     "In a kind environment the same patterns come back again and again.",
                     "\"Occur again and again\" means the same as \"repeat\".",
                     "The things that repeat are patterns, so the answer is D (patterns). The passage does not say "
                     "that mistakes repeat.")},
        {32, explain("feedback is quick and accurate",
                     "In a kind environment people find out quickly and correctly how well they have done.",
                     "\"Fast and correct\" matches \"quick and accurate\".",
                     "What is quick and accurate is the feedback, so the answer is A (feedback).")},
        {33, explain("so experience steadily improves judgement",
                     "Because patterns repeat and feedback is quick and accurate, experience in a kind "
                     "environment improves judgement step by step.",
                     "\"Gradually makes their judgement better\" matches \"steadily improves judgement\".",
                     "The passage says it is experience that steadily improves judgement, so the answer is F "
                     "(experience).")},
        {34, explain("the rules are unclear or keep changing",
                     "In a wicked environment the rules are not clear, or they keep changing.",
                     "\"Not clear and may change\" says the same thing in other words.",
                     "The summary describes the rules, so the answer is B (rules).")},
        {35, explain("feedback is delayed or misleading",
                     "In a wicked environment feedback may come late, or it may give people the wrong idea.",
                     "\"Have to wait for feedback\" matches \"delayed\"; the other possibility is that it is "
                     "misleading.",
                     "The missing word is \"misleading\", so the answer is G. \"Varied\" is not used about "
                     "feedback.")},
        {36, explain("specialists are prone to overconfidence",
                     "In wicked environments, Epstein argues, specialists tend to be overconfident.",
                     "Overconfident means too confident: sure of yourself when you should not be.",
                     "\"Too confident\" is the meaning of overconfidence, so the answer is C. The passage never "
                     "says specialists are too careful (I).")},
        // Passage 3: YES / NO / NOT GIVEN.
        {37, explain("one that is likely to stay with readers long after they have forgotten the individual stories",
                     "The writer thinks readers will remember the kind/wicked distinction long after they have "
                     "forgotten the stories in the book.",
                     "In the writer's view, the distinction is more memorable than the stories.",
                     "The statement says the stories are more likely to be remembered. This is the opposite of "
                     "the writer's view, so the answer is NO.")},
        {38, explain("the enthusiasm of his examples sometimes works against this balanced message",
                     "Epstein says he is not against specialists and that the world needs both kinds of people, "
                     "but his examples are so enthusiastic that they sometimes weaken this balance.",
                     "His examples can make the book seem more one-sided than he wants it to be.",
                     "The statement says the same thing in other words, so the answer is YES.")},
        {39, explain("it deserves to be read by parents and teachers in particular",
                     "The writer thinks parents and teachers in particular should read the book.",
                     "The writer recommends the book to teachers but does not say whether it will change how "
                     "schools teach.",
                     "We do not know what the writer thinks about the book's effect on schools, so the answer is "
                     "NOT GIVEN.")},
        {40, explain("Readers who come to it hoping for a simple formula for success will be disappointed",
                     "The writer warns that readers who want a simple formula for success will not find one in the "
                     "book.",
                     "The book does not give simple rules for success.",
                     "The statement says the book offers clear and simple rules. The writer says the opposite, so "
                     "the answer is NO.")},
    };
}

// Builds the key from a fixed table of 40 number and answer pairs, one per question, grouped by
// passage.
AnswerKey answerKey() {
    // Three kinds of answer appear. Gap answers are words copied from the passage: one word for
    // 1-7 and two for 18-21, keeping the passage's case, as in "Syriac" and "western Europe".
    // Verdicts match kTrueFalse or kYesNo exactly. The rest are option letters handed out by
    // lettered().
    const std::pair<int, const char *> answers[] = {
        // Passage 1.
        {1, "lawyer"}, {2, "language"}, {3, "chests"}, {4, "photograph"}, {5, "Syriac"}, {6, "Arabic"},
        {7, "dealer"},
        {8, "FALSE"}, {9, "TRUE"}, {10, "NOT GIVEN"}, {11, "FALSE"}, {12, "NOT GIVEN"}, {13, "TRUE"},
        // Passage 2.
        {14, "F"}, {15, "A"}, {16, "G"}, {17, "E"},
        {18, "western Europe"}, {19, "switches off"}, {20, "add up"}, {21, "grown used"},
        {22, "B"}, {23, "D"}, {24, "A"}, {25, "C"}, {26, "B"},
        // Passage 3.
        {27, "B"}, {28, "C"}, {29, "A"}, {30, "D"},
        {31, "D"}, {32, "A"}, {33, "F"}, {34, "B"}, {35, "G"}, {36, "C"},
        {37, "NO"}, {38, "YES"}, {39, "NOT GIVEN"}, {40, "NO"},
    };
    // Entries are stored by number through operator[], so the table's order does not decide where
    // an entry goes.
    AnswerKey key;
    // A structured binding splits each pair. The answer pointer refers to a string literal and is
    // decoded once here into the entry's braced value.
    for (const auto &[number, answer] : answers)
        key[number] = {QString::fromUtf8(answer)};
    // The returned key covers numbers 1 to 40 with none missing, matching the numbers used by
    // explanations() and by the items() and {n} gaps in the passages.
    return key;
}

// Puts the whole test together: identity, timing, passages, key and explanations are all set here
// before the value is returned.
ReadingTest readingTest1() {
    ReadingTest t;
    // The id is a fixed string, separate from the display title set on the next line.
    t.id = QStringLiteral("reading-1");
    t.title = QStringLiteral("Reading Test 1");
    t.subtitle =
        QString::fromUtf8("Two Victorian scholars \u00b7 The value of silence \u00b7 Generalists and specialists");
    // 3600 seconds is 60 minutes for the whole test: three passages and 40 questions share this
    // one limit.
    t.timeLimit = Seconds{3600};
    // Each passageN call builds a new ReadingPassage. The list order is 1, 2, 3, matching the
    // numbers given to passage() and the "Reading Passage n" wording in the instructions.
    t.passages = {passage1(), passage2(), passage3()};
    // The key and explanations are built apart from the passages. Nothing in this function
    // compares their numbers with the items and gaps above, so agreement depends on editing them
    // together.
    t.answerKey = answerKey();
    // Explanation quotes refer to paragraphs of the passages assigned two lines above, so a change
    // to those paragraphs can affect these entries.
    t.explanations = explanations();
    // Returned by value into the static list built in readingMockTests.
    return t;
}

} // namespace

// The first call builds the list, and every later call returns the same vector. The reference
// remains valid until program exit because the vector has static storage duration.
const std::vector<ReadingTest> &readingMockTests() {
    // C++ runs this static initializer once, even if several threads make the first call at the
    // same time. The list holds exactly one test, built by readingTest1().
    static const std::vector<ReadingTest> tests = {readingTest1()};
    // Callers get a const reference, so they can read the tests but not change them through this
    // function.
    return tests;
}
