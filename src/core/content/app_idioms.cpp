/*
 * Builds, once per process, the list of built-in idiom entries from a constant table compiled into
 * the program. Each IdiomRow holds plain UTF-8 C strings and fixed-size arrays whose unused slots
 * are null. toEntry turns one row into an entry with the keys "_id", "Idiom", "Meaning",
 * "Examples", "Origin", "IeltsExamples" and "RelatedIdioms", and uses texts() to turn each string
 * array into a QStringList that ends at the first null. appIdioms() converts the whole table in
 * table order on its first call and afterwards returns a reference to the same list.
 */
#include "core/content/app_idioms.h"

#include <iterator>

namespace {
// One sample speaking-test exchange shown under an idiom. A slot that a row leaves out of its
// brace list is value-initialised, so all three pointers are null; toEntry treats a null topic as
// the end of the samples.
struct IeltsRow {
    // Short heading for the sample, stored under "Topic", e.g. "Work" or "Mobile Apps". A null
    // here ends the idiom's sample list, and any filled slots after it are ignored.
    const char *topic;
    // The examiner's question, stored under "Question". It is read only when the topic is set, and
    // it is converted without a null check, so every sample with a topic fills it.
    const char *question;
    // The model answer, stored under "Answer". It uses the idiom inside running speech, often in
    // another form, e.g. "lost my rag" for "Lose your rag". Like the question, it is converted
    // whenever the topic is set.
    const char *answer;
};

// Fields in the order of the entry's keys; unused list slots stay null.
struct IdiomRow {
    // Stored under "_id" as this int. The table lists the rows with ids 1 to 30 in rising order,
    // so appIdioms() returns them in id order as well.
    int id;
    // The headword with a capital first letter, e.g. "In hot water", stored under "Idiom". It is
    // kept as written, so it does not match the all-lower-case spelling other rows use for it in
    // their related lists.
    const char *idiom;
    // The definition and usage notes, stored under "Meaning". Some rows add a "Structure:" pattern
    // here, e.g. entries 21 to 30. Several hold non-ASCII punctuation such as "—" and "…", which
    // is one reason every text goes through QString::fromUtf8 and not a Latin-1 conversion.
    const char *meaning;
    // Up to three example sentences. Rows 1 to 11 fill two and leave the third null, so their
    // "Examples" list has two items; rows 12 to 30 fill all three.
    const char *examples[3];
    // A paragraph on where the idiom comes from, stored under "Origin" as a single string and
    // never split.
    const char *origin;
    // Up to three sample exchanges, read until the first one without a topic. Row 2 fills one, row
    // 7 two and row 12 three. Every row in the table fills at least one, so no entry's
    // "IeltsExamples" list is empty.
    IeltsRow ieltsExamples[3];
    // Up to two related phrases as plain lower-case text, not ids. Row 4 fills one ("grasp the
    // nettle") and rows 5 and 6 fill none with "{}", which gives an empty list. Some phrases, such
    // as "grasp the nettle" or "see red", name idioms that have no row in this table, so a lookup
    // by text may find nothing.
    const char *relatedIdioms[2];
};

// Ids stay with their idioms: records are matched by id alone, so giving an id to another idiom
// would hand the learner's favourite mark and learning state to it. The practice's gap exercise
// blanks the headword in the first example that holds it; entries 7, 11, 12, 15 and 30 only use
// other forms of it, so their cards get other exercises. Texts are UTF-8.
constexpr IdiomRow kRows[] = {
    {1, "On a sticky wicket",
     "In a difficult or awkward situation that is hard to deal with, especially one where you are likely to "
     "fail or be criticised. It is informal, mainly British and rather old-fashioned, so use it sparingly.",
     {"Without any figures to back up his claims, he was on a sticky wicket in the meeting.",
      "The government is on a sticky wicket over its broken promise to cut taxes."},
     "From cricket. A wicket, or pitch, that has been soaked by rain and then dried by the sun turns sticky, "
     "so the ball bounces unpredictably and batting becomes extremely hard — a perfect image for any tricky "
     "position.",
     {{"Work", "Have you ever had to deal with a difficult situation at work?",
       "Yes. Once I accidentally booked two important clients for the same time slot, which left me on a "
       "sticky wicket. I apologised to both and moved one meeting, and luckily it all turned out fine."},
      {"Politics", "Why do politicians sometimes avoid answering questions?",
       "Usually because they're on a sticky wicket. If they've made a promise they can't keep, a straight "
       "answer would only make things worse, so they try to change the subject."},
      {"Education", "Why do some students find exams so stressful?",
       "Mostly poor planning, I'd say. If you leave all your revision until the last week, you're on a "
       "sticky wicket, because there's simply too much to take in at once."}},
     {"in hot water", "in a tight spot"}},
    {2, "In hot water",
     "In trouble, usually because you have done something wrong and someone in authority is angry with you.",
     {"He found himself in hot water after posting rude comments about his boss online.",
      "The company is in hot water with regulators over the way it handled customer data."},
     "The phrase has been used since at least the sixteenth century. The exact source is unknown, but the "
     "image is a simple one: hot water is unpleasant to be in, so it became a natural picture of trouble.",
     {{"Childhood", "Did you often get into trouble as a child?",
       "Not often, but I was in hot water once for drawing on the living-room wall with my mum's lipstick. I "
       "was only about five, yet I can still picture the look on her face when she saw it."}},
     {"on a sticky wicket", "in a tight spot"}},
    {3, "In a tight spot",
     "In a difficult situation that is hard to get out of, especially one where you have few options or "
     "little time.",
     {"Losing two key players to injury has left the team in a tight spot before the final.",
      "If you're ever in a tight spot with money, just give me a call."},
     "\"Tight\" here means narrow and hard to move in, as in \"a tight corner\", and \"spot\" simply means a "
     "place or situation. Someone in a tight spot is, in effect, somewhere with very little room to "
     "manoeuvre.",
     {{"Friendship", "How important is it to have friends you can rely on?",
       "Extremely important. When I lost my job last year I was in a tight spot financially, and a close "
       "friend let me stay with her for two months. I don't know what I'd have done otherwise."}},
     {"in hot water", "on a sticky wicket"}},
    {4, "Bite the bullet",
     "To make yourself do something unpleasant or difficult that you have been putting off, because it "
     "cannot be avoided any longer.",
     {"I hate going to the dentist, but I finally bit the bullet and booked an appointment.",
      "Sooner or later we'll have to bite the bullet and replace the old heating system."},
     "Often said to come from battlefield surgery before anaesthetics, when a wounded soldier was given a "
     "bullet to bite on to help him bear the pain. Whatever its true source, the figurative sense — facing "
     "something unpleasant — was already in use by the late nineteenth century.",
     {{"Lifestyle", "Is there anything you would like to change about your lifestyle?",
       "Definitely my diet. I eat far too much junk food, so I need to bite the bullet and start cooking for "
       "myself, even though I'm not much of a cook and I'd rather order a takeaway."}},
     {"grasp the nettle"}},
    {5, "Once in a blue moon",
     "Very rarely, or almost never. It is informal and common in everyday conversation.",
     {"My brother lives abroad, so we only see each other once in a blue moon.",
      "Once in a blue moon, the whole family manages to sit down to dinner together."},
     "As early as the sixteenth century, saying that the moon was blue meant that something was absurd or "
     "impossible; the idiom, recorded from the nineteenth century, softened this to \"very rarely\". Today a "
     "blue moon is also a second full moon in one calendar month, which happens only every two or three "
     "years.",
     {{"Leisure", "How often do you go to the cinema?",
       "Hardly ever, to be honest. I go once in a blue moon — usually when a friend drags me along to "
       "something — because I'd much rather watch films at home, where I can pause them."}},
     {}},
    {6, "The ball is in your court",
     "It is now your turn to act or make a decision, because the other person has done everything they can "
     "for now.",
     {"I've sent them my best offer, so the ball is in their court now.",
      "The ball is in your court now, so let us know by Friday whether you accept."},
     "From tennis and other racket games: once the ball has crossed the net into your court, it is your turn "
     "to play it, and your opponent can only wait. The phrase became a common metaphor in business and "
     "politics in the second half of the twentieth century.",
     {{"Relationships", "Do you think it is important to apologise after an argument?",
       "Yes, very. If you've said sorry and really meant it, you've done your part. After that, the ball is "
       "in the other person's court, and it's up to them whether they accept your apology."}},
     {}},
    {7, "Lose the plot",
     "To become confused, irrational or unable to cope, or to stop understanding what really matters. It is "
     "informal and mainly British.",
     {"After three sleepless nights with the baby, I felt as if I was losing the plot.",
      "The director has completely lost the plot with this ridiculous sequel."},
     "Probably from the plot of a film, play or novel: someone who loses track of it no longer knows what is "
     "going on. The phrase became popular in British slang in the late twentieth century for anyone who "
     "seems to have lost their reason or sense of purpose.",
     {{"Stress", "What do you do when you feel stressed?",
       "I usually go for a run. When deadlines pile up, I feel as though I'm losing the plot a bit, but "
       "half an hour outside clears my head and I can think straight again."},
      {"Films", "Is there a film series you used to like but no longer enjoy?",
       "Yes, a superhero series I loved as a teenager. The first few films were brilliant, but I think the "
       "studio lost the plot later on, adding so many characters that the stories made no sense."}},
     {"be part of the solution"}},
    {8, "The world is your oyster",
     "You have every opportunity to do what you want and go wherever you like in life, usually because you "
     "are young or free of ties.",
     {"You're young, you speak three languages — the world is your oyster.",
      "Once you graduate, the world is your oyster, so don't rush into the first job you're offered."},
     "From Shakespeare's play The Merry Wives of Windsor, in which Pistol declares: \"Why, then the world's "
     "mine oyster, which I with sword will open.\" The idea is that the world holds treasures waiting to be "
     "prised out, like a pearl inside an oyster.",
     {{"Living Abroad", "Would you like to live abroad in the future?",
       "Absolutely. I'm about to graduate and have nothing to tie me down, so the world is my oyster. I'd "
       "love to spend a few years working in Canada or New Zealand before settling down."},
      {"Young People", "Do young people today have more opportunities than in the past?",
       "In many ways, yes. With the internet and cheaper travel, the world is their oyster in a way it never "
       "was for my parents, although competition for good jobs is much tougher now."}},
     {"the sky's the limit"}},
    {9, "Be part of the solution",
     "To take an active part in solving a problem, instead of simply complaining about it or making it "
     "worse.",
     {"Rather than just criticising the council, residents were invited to be part of the solution.",
      "If you want cleaner streets, be part of the solution and take your litter home."},
     "It echoes the 1960s protest slogan \"If you're not part of the solution, you're part of the problem\" "
     "— a line often linked to the American civil rights era. Today it is heard in schools, workplaces and "
     "environmental campaigns.",
     {{"Environment", "What can individuals do to protect the environment?",
       "Quite a lot, actually. Instead of just blaming big companies, we can be part of the solution by "
       "cutting down on plastic, taking public transport and buying less fast fashion."},
      {"Community", "How can people help their local community?",
       "Volunteering is the obvious answer. My neighbours organise a litter-pick every month, and joining in "
       "is a simple way to be part of the solution rather than just complaining about the mess."}},
     {"lose the plot", "the ball is in your court"}},
    {10, "Put it on my tab",
     "A request to add the cost of something to a bill that you will pay later, especially in a bar, pub or "
     "cafe where you are a regular.",
     {"'Two more coffees, please — and put it on my tab,' she said to the waiter.",
      "He's a regular here, so he just says 'put it on my tab' and pays at the end of the month."},
     "A tab is an informal word for a bill or account, first recorded in American English in the late "
     "nineteenth century and perhaps short for \"tabulation\" or \"tablet\". "
     "Regular customers of bars and shops were often allowed to run a tab, paying what they owed at the end "
     "of the week or month.",
     {{"Shopping", "Do you prefer paying in cash or by card?",
       "By card, mostly; I hardly ever carry cash now. There's a small cafe near my office where the owner "
       "lets regulars say \"put it on my tab\", and we pay once a month, which is really convenient."},
      {"Money", "Is it a good idea to buy things on credit?",
       "It can be risky. Saying \"put it on my tab\" feels painless at the time, but the bill always arrives "
       "eventually, and people who buy everything on credit often end up in serious debt."}},
     {"let's go Dutch", "foot the bill"}},
    {11, "Let's go Dutch",
     "A suggestion that everyone pays for their own share of a meal or an outing, instead of one person "
     "paying for everybody.",
     {"On our first date we went Dutch, which suited us both.",
      "Shall we go Dutch tonight? I don't want you paying for me again."},
     "The phrase is often linked to the old rivalry between England and the Netherlands, which left English "
     "with many expressions that used \"Dutch\" unkindly. A \"Dutch treat\" — an outing where each guest "
     "pays for themselves — is recorded from the late nineteenth century, and \"go Dutch\" from the early "
     "twentieth.",
     {{"Eating Out", "Who usually pays when friends eat out in your country?",
       "It depends. Among students we nearly always go Dutch, because nobody has much money, but in my "
       "parents' generation the person who invited everyone would usually insist on paying."},
      {"Customs", "Are there any customs about paying for meals in your culture?",
       "Yes. Traditionally the host or the oldest person pays, so suggesting that everyone should go Dutch can "
       "seem a bit rude. Younger people are more relaxed about it, though, especially in big cities."}},
     {"put it on my tab", "split the bill"}},
    {12, "An eye for detail",
     "The ability to notice small things that other people miss, and to do work carefully and precisely.",
     {"Proofreaders need a sharp eye for detail and a lot of patience.",
      "Her keen eye for detail made her an excellent editor.",
      "You don't need a degree for this job, just a good eye for detail."},
     "A simple metaphor in which the eye stands for the ability to notice and judge, as in \"an eye for "
     "beauty\" or \"an eye for a bargain\". The pattern is centuries old; the version with \"detail\" is a "
     "favourite of job advertisements and CVs.",
     {{"Work", "What skills are important in your job?",
       "I work in accounting, so having an eye for detail is essential. One wrong figure in a spreadsheet "
       "can cause huge problems later, which is why I double-check everything before I send it."},
      {"Art", "Do you enjoy visiting art galleries?",
       "I do. I'm especially fond of old Dutch paintings, because the artists had such an eye for detail. "
       "You can stand in front of one for ages and still notice tiny things you missed before."},
      {"Education", "What makes a good teacher?",
       "Patience, above all, but also an eye for detail. A good teacher spots the small mistakes that a "
       "student keeps making in essays and explains them, instead of just correcting them in red."}},
     {"leave no stone unturned", "with a fine-tooth comb"}},
    {13, "Leave no stone unturned",
     "To try every possible way of finding something or solving a problem, however much time and effort it "
     "takes.",
     {"The police promised to leave no stone unturned in their search for the missing girl.",
      "We left no stone unturned in our hunt for a cheaper supplier.",
      "Investigators will leave no stone unturned in their efforts to find out what caused the crash."},
     "Usually traced to an ancient Greek tale in which a man searching for treasure hidden after a battle "
     "was told by the oracle at Delphi to turn over every stone. The advice reached English in the sixteenth "
     "century — and it is still a favourite promise of police officers and politicians.",
     {{"Education", "How do you prepare for an important exam?",
       "I try to leave no stone unturned. I go through all my notes, do as many past papers as I can and ask "
       "my teachers about anything I'm unsure of, so there are no nasty surprises on the day."},
      {"Crime", "Should the police spend more money on solving old crimes?",
       "I think so. Victims' families deserve answers, and with modern DNA testing the police can leave no "
       "stone unturned, even in cases that are twenty or thirty years old."},
      {"Housing", "What is the most difficult part of finding a place to live?",
       "Finding something affordable. When I moved to the city, I left no stone unturned: I checked property "
       "websites every day, asked friends and even put notices up in local shops."}},
     {"with a fine-tooth comb", "an eye for detail"}},
    {14, "With a fine-tooth comb",
     "Very carefully and thoroughly, checking every small part of something; usually after verbs such as go "
     "through, search or check.",
     {"The auditors went through the accounts with a fine-tooth comb.",
      "I searched the house with a fine-tooth comb, but my passport was nowhere to be found.",
      "Read the contract with a fine-tooth comb before you sign anything."},
     "A fine-tooth comb has very closely spaced teeth, fine enough to remove tiny particles — even lice "
     "and their eggs — from hair. The figurative use was established by the nineteenth century, and "
     "\"fine-toothed comb\" is also heard.",
     {{"Mobile Apps", "Do you read the terms and conditions before using an app?",
       "Honestly, no. Hardly anyone goes through them with a fine-tooth comb, because they're so long. I "
       "probably should, though, as some apps collect far more data than you'd expect."},
      {"Writing", "How do you check your own writing?",
       "I leave it for a day if I can, then go through it with a fine-tooth comb. Reading it aloud helps a "
       "lot, because I hear clumsy sentences and missing words that I skipped over on screen."},
      {"Big Purchases", "What do you do before you buy something expensive?",
       "A lot of research. Before buying my laptop, I went through the reviews with a fine-tooth comb and "
       "compared prices in several shops, because I didn't want to regret it later."}},
     {"leave no stone unturned", "an eye for detail"}},
    {15, "Take something for granted",
     "To fail to appreciate someone or something because they are always there — or to believe that "
     "something is true without questioning it.",
     {"Most of us take clean running water for granted.",
      "She felt that her colleagues took her hard work for granted.",
      "It's easy to take your health for granted until something goes wrong."},
     "From the verb \"grant\" in its sense of admitting that something is true. In an argument, a point taken "
     "as granted was accepted without proof — a use recorded from the early seventeenth century. The sense "
     "of failing to value something came later.",
     {{"Family", "What do you appreciate most about your parents?",
       "Their patience. As a teenager I took everything they did for me for granted, but now that I live on "
       "my own, I realise how much time and effort they put into raising us."},
      {"Technology", "How would your life change without the internet?",
       "Completely. We take being online for granted, but without it I couldn't work from home, chat with "
       "friends abroad or even pay my bills, so I'd be quite lost for a while."},
      {"Health", "Do people look after their health well enough?",
       "Not always. Many young people take good health for granted and live on fast food and very little "
       "sleep, and only start to care when they develop a problem in their forties."}},
     {"count your blessings", "you don't know what you've got till it's gone"}},
    {16, "Thrilled to bits",
     "Extremely pleased and excited about something. It is informal and mainly British.",
     {"My grandmother was thrilled to bits with the photo album we made for her.",
      "He was thrilled to bits when he heard he'd got into his first-choice university.",
      "We're thrilled to bits that you can come to the wedding."},
     "The intensifier \"to bits\" is a twentieth-century British usage, perhaps suggesting that someone is "
     "so happy they might almost fall to pieces. \"Thrilled\" itself comes from "
     "an old word meaning to pierce — a thrill goes right through you.",
     {{"Gifts", "What is the best present you have ever received?",
       "Probably the bike my parents gave me for my tenth birthday. I'd been asking for one for ages, so I "
       "was thrilled to bits, and I rode it around the garden until it got dark."},
      {"Success", "Describe a time when you achieved something important.",
       "Passing my driving test at the third attempt. After failing twice I'd almost given up, so when the "
       "examiner told me I'd passed, I was thrilled to bits and phoned everyone I knew."},
      {"Pets", "Have you ever had a pet?",
       "Yes, we got a puppy when I was eight. My sister and I were thrilled to bits and argued for days "
       "about what to call him, until we finally agreed on Biscuit, which suited him perfectly."}},
     {"over the moon", "on cloud nine"}},
    {17, "Bored stiff",
     "Extremely bored, usually by something dull that goes on for a long time. It is informal and often used "
     "in an exaggerated way.",
     {"I was bored stiff during the three-hour lecture on tax law.",
      "The kids get bored stiff on long car journeys unless they have something to do.",
      "By the second half, most of the audience looked bored stiff."},
     "Here \"stiff\" is an intensifier meaning \"extremely\", as in \"scared stiff\" and \"worried stiff\". "
     "The picture is of someone so bored that they can hardly move — and the phrase has been in use since "
     "the early twentieth century.",
     {{"Hobbies", "Is there a hobby you tried but did not enjoy?",
       "Yes, fishing. My uncle took me a few times, and I was bored stiff sitting by the river for hours "
       "without catching anything. I admire people who find it relaxing, but it's just not for me."},
      {"School Subjects", "Which subject did you find least interesting at school?",
       "History, at least the way it was taught. We just copied dates from the board, so most of us were "
       "bored stiff. It's a pity, because now I love reading about the past."},
      {"Weekends", "Do you prefer busy or quiet weekends?",
       "A bit of both. A completely empty weekend leaves me bored stiff by Sunday afternoon, but if every "
       "hour is planned, I go back to work on Monday feeling more tired than before."}},
     {"bored to tears", "like watching paint dry"}},
    {18, "Fly off the handle",
     "To lose your temper suddenly and react very angrily, often over something quite small.",
     {"My dad used to fly off the handle if we left the lights on.",
      "There's no need to fly off the handle — it was only a mistake.",
      "She flew off the handle when she saw the state of the kitchen."},
     "From the days when axe heads were often loosely fitted. A head that worked loose while someone was "
     "chopping could fly off the handle suddenly and dangerously, much like an outburst of anger. The phrase "
     "was first recorded in the United States in the early nineteenth century.",
     {{"Personality", "Would you describe yourself as a patient person?",
       "Fairly patient, yes. I rarely fly off the handle, even when I'm stressed. If something annoys me, I "
       "go for a walk and calm down before I say anything I might regret."},
      {"Driving", "Why do some people get angry when they are driving?",
       "I think it's the stress of traffic. People are in a hurry, and when someone cuts in front of them "
       "they fly off the handle, which they'd never do if a stranger pushed past them in a shop."},
      {"Parenting", "How should parents deal with children who misbehave?",
       "Calmly, if possible. Parents who fly off the handle at every little thing just teach children that "
       "shouting is normal. Setting clear rules and sticking to them works much better."}},
     {"lose your rag", "hit the roof"}},
    {19, "Lose your rag",
     "To become very angry and lose control of your temper. It is informal and mainly British.",
     {"Whatever happens in the interview, don't lose your rag.",
      "He lost his rag when the referee disallowed the goal.",
      "I tried not to lose my rag with the call centre, but they kept putting me on hold."},
     "The origin is uncertain. One suggestion links it to old slang in which \"rag\" meant the tongue — so "
     "losing your rag would mean letting your tongue run away with you. The phrase itself is twentieth-century "
     "British slang.",
     {{"Neighbours", "Have you ever had problems with your neighbours?",
       "Once. The people upstairs had noisy parties every weekend, and eventually I lost my rag and banged "
       "on their door at two in the morning. Luckily, we sorted it out calmly the next day."},
      {"Role Models", "Are professional athletes good role models for children?",
       "Some are. But when players lose their rag and shout at the referee, it sends the wrong message to "
       "young fans — they copy everything their heroes do on the pitch."},
      {"Customer Service", "What makes good customer service?",
       "Staff who stay calm under pressure. I once watched a shop assistant deal with a customer who had "
       "completely lost his rag, and she was so polite that he ended up apologising to her."}},
     {"fly off the handle", "see red"}},
    {20, "Taken aback",
     "Very surprised or shocked by something, so that for a moment you do not know how to react.",
     {"I was taken aback by how much the town had changed.",
      "She seemed taken aback when I asked about her salary.",
      "We were rather taken aback by his rudeness to the waiter."},
     "A sailing term. A ship was taken aback when a sudden change of wind pressed its sails back against the "
     "mast, stopping it dead or even pushing it backwards — a startling moment for any crew. The figurative "
     "sense appeared in the nineteenth century.",
     {{"Travel", "What surprised you most when you visited another country?",
       "When I went to Japan, I was taken aback by how quiet the trains were. Nobody talked on their phones, "
       "and even a full carriage at rush hour was almost silent, which felt strange at first."},
      {"Communication", "How has technology changed the way people communicate?",
       "Enormously. My grandparents were taken aback when I first showed them a video call, but now they "
       "video-call their grandchildren overseas every week without a second thought."},
      {"Food", "Have you ever tried a food that surprised you?",
       "Yes, durian in Malaysia. I was taken aback by the smell, which is really strong, but the taste was "
       "sweet and creamy, nothing like what I'd expected. I'd happily eat it again."}},
     {"knock someone for six", "catch someone off guard"}},
    {21, "It comes down to",
     "Used to say what the most important factor in a situation really is. Structure: \"it (all) comes down "
     "to…\", e.g. \"In the end, it all comes down to money.\"",
     {"When you're choosing a flat, it comes down to location and price.",
      "In the end, it all comes down to how much time you're willing to put in.",
      "Success in sport often comes down to mental strength rather than talent."},
     "A modern use of \"come down to\", meaning to be reduced to something — as when a complicated matter is "
     "boiled down to its essentials. The phrase has been common in everyday English since the twentieth "
     "century.",
     {{"Work", "What makes a job satisfying?",
       "For me, it comes down to the people. I've had well-paid jobs that I hated because of my colleagues, "
       "and lower-paid ones that I loved because the team was so friendly and supportive."},
      {"Diet", "Why do some people find it hard to lose weight?",
       "I think it mostly comes down to habits. People know what they should eat, but changing routines "
       "they've had for years is really difficult, especially when life gets stressful."},
      {"Education", "Is talent or hard work more important in learning a language?",
       "Talent helps, but ultimately it comes down to practice. Everyone I know who speaks English really "
       "well spent years reading, listening and speaking every single day."}},
     {"at the end of the day", "boil down to"}},
    {22, "Strike a balance",
     "To find a sensible middle point between two different needs or demands, giving each the right amount "
     "of attention. Structure: \"strike a balance between A and B\".",
     {"Parents have to strike a balance between protecting children and giving them freedom.",
      "The new law tries to strike a balance between privacy and security.",
      "It isn't easy to strike the right balance between work and family life."},
     "From bookkeeping, where striking a balance meant working out the difference between the money paid "
     "into an account and the money paid out. The picture of two sides weighed on scales — neither allowed "
     "to outweigh the other — made it a natural image for compromise.",
     {{"Work-Life Balance", "Do you find it easy to balance work and free time?",
       "Not always. During busy periods I work late most evenings, but I try to strike a balance by keeping "
       "Sundays completely free for my family and not checking my emails at all."},
      {"Environment", "Should economic growth be limited to protect nature?",
       "I don't think we have to choose. Governments can strike a balance by supporting green industries, "
       "which create jobs and reduce pollution at the same time."},
      {"Technology", "How much screen time should children have?",
       "It's hard to say. Technology is part of modern life, so banning it seems unrealistic, but parents "
       "need to strike a balance so that children also play outside and read books."}},
     {"meet someone halfway", "go hand in hand"}},
    {23, "In the long run",
     "Over a long period of time, when the final results become clear, rather than in the short term. "
     "Structure: \"something pays off in the long run\".",
     {"Buying good-quality shoes saves you money in the long run.",
      "In the long run, regular exercise matters more than any diet.",
      "The decision was painful, but it will benefit the company in the long run."},
     "Recorded since the seventeenth century; the image is probably of a long race, in which the true result "
     "only shows at the finish. The economist John Maynard Keynes famously added a gloomy twist — \"in "
     "the long run we are all dead\".",
     {{"Education", "Is it worth going to university?",
       "For most people, yes. It's expensive and the debt can feel huge, but in the long run graduates "
       "usually earn more and have a wider choice of careers than people who don't go."},
      {"Environment", "Is renewable energy too expensive?",
       "It costs a lot to set up, but in the long run it's much cheaper, because sunlight and wind are free. "
       "It also protects countries from sudden rises in the price of oil and gas."},
      {"Saving", "Do you think it is important to save money?",
       "Yes, definitely. Putting aside even a small amount each month makes a big difference in the long "
       "run, and it means you don't panic when something unexpected happens."}},
     {"at the end of the day", "in the grand scheme of things"}},
    {24, "At the end of the day",
     "When everything has been considered; used to introduce the point that matters most. It is common in "
     "speech, but can sound repetitive if overused. Structure: \"at the end of the day\" at the start of a "
     "clause.",
     {"At the end of the day, it's your decision, not mine.",
      "We could talk about it all night, but at the end of the day we need a plan that works.",
      "At the end of the day, what matters most is that everyone is safe."},
     "Literally the close of a working day, when the tasks are done and the results can be counted. The "
     "figurative sense — \"when all is said and done\" — became hugely popular in the late twentieth "
     "century, not least in sports interviews.",
     {{"Careers", "Should people choose a job for money or for passion?",
       "Passion is important, but at the end of the day we all have bills to pay. Ideally you find something "
       "you enjoy that also pays reasonably well, even if that takes a while."},
      {"Decisions", "Who do you ask for advice when you make big decisions?",
       "Usually my older sister, because she's very sensible. But at the end of the day it's my life, so I "
       "listen to her advice and then make up my own mind about what to do."}},
     {"it comes down to", "when all is said and done"}},
    {25, "In two minds",
     "Unable to decide between two choices, or unsure whether to do something at all. Structure: \"be in two "
     "minds about something\".",
     {"I'm in two minds about whether to accept the job offer.",
      "She was in two minds about moving abroad, so she asked her family for advice.",
      "We're still in two minds about selling the house, so nothing is decided yet."},
     "The image is of a person whose thoughts are divided between two opinions, as if they had two minds "
     "arguing inside them. British English says \"in two minds\" — American English prefers \"of two minds\".",
     {{"Future Plans", "What do you plan to do after you finish your studies?",
       "I'm in two minds at the moment. Part of me wants to start working straight away, but I'm also "
       "tempted to do a master's degree while I'm still used to studying."},
      {"Cities", "Would you prefer to live in the city or the countryside?",
       "I'm honestly in two minds. The countryside is peaceful and the air is cleaner, but I'd miss the "
       "energy of the city — not to mention the restaurants and public transport."},
      {"Social Media", "Do you think social media is good for society?",
       "I'm in two minds about it. It helps people stay in touch and spreads news quickly, but it also "
       "spreads false information and makes many young people feel anxious."}},
     {"sit on the fence", "keep an open mind"}},
    {26, "Keep an open mind",
     "To be willing to consider new ideas or opinions and not to make a judgement too early. Structures: "
     "\"keep an open mind about something\", \"have an open mind\".",
     {"Try to keep an open mind until you've heard both sides of the story.",
      "I wasn't sure about the new manager, but I decided to keep an open mind.",
      "Travelling taught him to keep an open mind about unfamiliar food."},
     "Based on the picture of the mind as a door or a container that can be open to new ideas — or closed "
     "against them. People have spoken of keeping an \"open mind\" since at least the nineteenth century.",
     {{"Culture", "Is it important to learn about other cultures?",
       "Very. When you meet people from different backgrounds, keeping an open mind helps you avoid "
       "stereotypes, and you often discover that you have much more in common than you thought."},
      {"Food", "Are you willing to try new kinds of food?",
       "I try to keep an open mind. I used to be a fussy eater, but when I studied in Korea I tried all "
       "sorts of dishes — and some of them, like kimchi stew, are now my favourites."},
      {"News", "How do you decide which news sources to trust?",
       "I read several sources and keep an open mind until I've compared them. If only one website is "
       "reporting a dramatic story, I usually wait to see whether others confirm it."}},
     {"in two minds", "step out of your comfort zone"}},
    {27, "Go hand in hand",
     "To be closely connected, so that one thing usually happens or exists together with another. Structure: "
     "\"A goes hand in hand with B\".",
     {"Poverty and poor health often go hand in hand.",
      "In most jobs, responsibility goes hand in hand with a higher salary.",
      "In a democracy, freedom and responsibility go hand in hand."},
     "From the literal picture of two people walking along holding hands, always side by side. The phrase "
     "has been used since at least the sixteenth century for things that belong together — or that always "
     "seem to happen at the same time.",
     {{"Tourism", "What effects does tourism have on a city?",
       "Tourism and economic growth often go hand in hand, as visitors spend money in hotels, shops and "
       "restaurants. On the downside, it can also push up rents for local people, sometimes dramatically."},
      {"Mental Health", "Is there a link between diet and mental health?",
       "I believe there is. Eating well and feeling well go hand in hand, and I've noticed that when I eat "
       "lots of processed food, I feel tired and a bit low within a few days."},
      {"Sport", "Should children play team sports at school?",
       "Yes. Team sports and social skills go hand in hand, because children learn to cooperate, handle "
       "defeat and support each other, which helps them far beyond the playing field."}},
     {"strike a balance", "two sides of the same coin"}},
    {28, "Get carried away",
     "To become so excited or involved in something that you lose control and do or say too much. Structure: "
     "\"get carried away with something\".",
     {"I got carried away in the sales and spent far more than I'd meant to.",
      "Don't get carried away — we've only won one match.",
      "It's easy to get carried away when you're planning a wedding."},
     "Originally about being physically swept along, as by a strong current, a crowd or a runaway horse. "
     "Over time it came to be used of feelings too — describing someone swept along by excitement or "
     "enthusiasm.",
     {{"Celebrations", "How do people in your country celebrate birthdays?",
       "Usually with a family meal and a cake. Some parents get carried away, though — they hire "
       "entertainers and huge venues for a five-year-old, which seems a bit over the top to me."},
      {"Online Shopping", "Why do people buy things online that they do not need?",
       "Because it's so easy. With one click you can buy almost anything, so people get carried away, "
       "especially late at night, and then regret it when the parcels start arriving."},
      {"Sport", "Do you enjoy watching live sport?",
       "I love it. The atmosphere in a stadium is amazing, and I tend to get carried away, shouting and "
       "singing with everyone else, even though I'm normally quite a quiet person."}},
     {"go overboard", "get ahead of yourself"}},
    {29, "Step out of your comfort zone",
     "To do something new or difficult that makes you feel nervous or uncomfortable, usually in order to "
     "learn or grow as a person.",
     {"Moving abroad forced me to step out of my comfort zone.",
      "Good teachers encourage students to step out of their comfort zone now and then.",
      "If you never step out of your comfort zone, you'll never find out what you can do."},
     "\"Comfort zone\" became popular in psychology and business writing in the late twentieth century as a "
     "name for a state in which a person feels safe and in control. The idea that real learning happens just "
     "outside it — where things feel slightly uncomfortable — is now common in education.",
     {{"Challenges", "Describe a challenge you faced and how you dealt with it.",
       "Giving a speech at my best friend's wedding. I hate public speaking, but I decided to step out of my "
       "comfort zone and practised for weeks, and in the end it went surprisingly well."},
      {"Education", "Should students study abroad?",
       "If they can afford it, I'd say yes. Living in another country makes you step out of your comfort "
       "zone — you become more independent and confident than you would be at home."},
      {"Work", "Would you like to change your career one day?",
       "Possibly. I've been in the same job for six years, and I sometimes feel I should step out of my "
       "comfort zone and try something completely different before it's too late."}},
     {"keep an open mind", "get the hang of something"}},
    {30, "Get the hang of something",
     "To learn how to do something, especially after some practice, so that it no longer feels difficult. "
     "Structure: \"get the hang of it\".",
     {"Driving on the left felt strange at first, but I soon got the hang of it.",
      "Don't worry, you'll get the hang of the new software in a few days.",
      "It took me weeks to get the hang of eating with chopsticks."},
     "First recorded in American English in the nineteenth century. The \"hang\" may refer to the way "
     "a tool hangs or balances in the hand — something you only learn to feel through practice, until it "
     "becomes second nature.",
     {{"Technology", "Do older people find it hard to use new technology?",
       "Some do at first, but they usually get the hang of it quickly. My grandmother used to be nervous "
       "about smartphones — now she sends voice messages and photos every single day."},
      {"Cooking", "How good are you at cooking?",
       "Pretty good now. When I first left home, I burned almost everything, but after watching lots of "
       "online videos I gradually got the hang of it, and now I enjoy cooking for friends."},
      {"Languages", "What is the hardest part of learning English?",
       "For me it's phrasal verbs — there are so many, and they don't follow clear rules. I'm slowly "
       "getting the hang of them by noticing how they're used in films and podcasts."}},
     {"learn the ropes", "step out of your comfort zone"}},
};

// Collects the strings of a fixed-size slot array into a QStringList, stopping at whichever comes
// first: n items or the first null pointer. Example: row 1's examples are {a, b, null} with n = 3,
// so the loop takes a and b and stops at index 2 with a two-item list. Row 5's related slots are
// {null, null}, so the list is empty. A null in the middle of an array hides every slot after it,
// so the table fills slots from the front.
QStringList texts(const char *const *items, std::size_t n) {
    QStringList out;
    // The bound is tested before items[i] is read, so a full array such as row 12's three examples
    // ends at i == n without reading past the last slot.
    for (std::size_t i = 0; i < n && items[i]; ++i)
        out << QString::fromUtf8(items[i]);
    return out;
}

// Turns one table row into an entry. The sample exchanges become a QVariantList of QVariantMap,
// and the string arrays become QStringList values through texts(). The key names are spelled here
// and nowhere else in this code, so changing one changes what every reader of the entries has to
// look up.
BuiltInEntry toEntry(const IdiomRow &row) {
    QVariantList ielts;
    // The range-for visits all three slots of the fixed array, whatever the row filled, and the
    // null-topic test below ends it early.
    for (const IeltsRow &ex : row.ieltsExamples) {
        // Ends at the first empty slot instead of skipping it. For row 2 the loop takes its one
        // sample and stops at slot 1, so ielts holds one map. A filled slot placed after an empty
        // one would be dropped.
        if (!ex.topic)
            break;
        // The sub-keys use the same capitalised style as the entry's own keys. All three texts are
        // decoded from UTF-8 because the answers contain characters such as "—".
        ielts << QVariantMap{{QStringLiteral("Topic"), QString::fromUtf8(ex.topic)},
                             {QStringLiteral("Question"), QString::fromUtf8(ex.question)},
                             {QStringLiteral("Answer"), QString::fromUtf8(ex.answer)}};
    }
    // The entry is built key by key, and each insert below adds a key that is not yet present, so
    // the finished entry holds exactly these seven keys.
    BuiltInEntry e;
    // The id goes in as the row's int with no conversion, so two rows with the same id would give
    // two entries sharing one id, and records matched by id could not tell them apart.
    e.insert(QStringLiteral("_id"), row.id);
    e.insert(QStringLiteral("Idiom"), QString::fromUtf8(row.idiom));
    e.insert(QStringLiteral("Meaning"), QString::fromUtf8(row.meaning));
    // std::size gives the declared slot count, 3, whatever the row filled; texts() then cuts the
    // list at the first null, e.g. to two items for rows 1 to 11.
    e.insert(QStringLiteral("Examples"), texts(row.examples, std::size(row.examples)));
    // The origin is never null in the table, so it always converts to a non-empty string.
    e.insert(QStringLiteral("Origin"), QString::fromUtf8(row.origin));
    // Stored as the QVariantList built above, one map per filled sample, in the same order as the
    // row's slots.
    e.insert(QStringLiteral("IeltsExamples"), ielts);
    // The slot count here is 2. The result is an empty QStringList for rows 5 and 6, whose related
    // array is "{}", and a one-item list for rows 4, 7 and 8.
    e.insert(QStringLiteral("RelatedIdioms"), texts(row.relatedIdioms, std::size(row.relatedIdioms)));
    return e;
}
} // namespace

// Returns the built-in idioms as a reference to one list that lives until the program ends. The
// first call builds it from kRows and every later call returns the same object with no further
// work. The reference is const, so a caller that needs to change an entry works on its own copy.
const QList<BuiltInEntry> &appIdioms() {
    // A function-local static is initialised exactly once, on first use, and the language makes
    // that safe when several threads call at the same time: the others wait for the build to
    // finish. The lambda is invoked at once, so the list can be const yet filled in a loop.
    static const QList<BuiltInEntry> list = [] {
        QList<BuiltInEntry> out;
        // Reserves one slot per table row (30) so the appends below never reallocate.
        out.reserve(std::size(kRows));
        // Keeps table order, so index i of the list holds the row with id i + 1 for this table.
        // Code that locates an entry should still match on "_id", since that pairing holds only
        // while the rows stay numbered in sequence.
        for (const IdiomRow &row : kRows)
            out << toEntry(row);
        return out;
    }();
    // The same list object on every call; nothing here ever rebuilds or changes it after the first
    // call.
    return list;
}
