/*
 * Turns a compile-time table of practice texts into the list of built-in sentence entries that
 * appSentences returns. Each row of kRows holds an id, a category string, an optional prompt
 * question and the English text. toEntry maps one row to a keyed entry: it adds a tag derived from
 * the id, fixed empty or default fields, and study counters set to zero. appSentences converts
 * every row in table order once, on its first call, and after that hands out a reference to the
 * same list for the rest of the run. The row type, the table and the converter sit in an anonymous
 * namespace, so only the finished list is reachable from other files.
 */
#include "core/content/app_sentences.h"

#include <iterator>

namespace {
// One row of the built-in table. Its text fields are plain pointers to string literals with static
// storage duration, so a row owns nothing and needs no cleanup, and the whole array can be
// constexpr. In this file toEntry is the only code that reads these fields, and it turns them into
// Qt strings only when the list is first built.
struct SentenceRow {
    // Numeric key of the row. toEntry copies it into the entry twice: as the int value of _id, and
    // zero-padded inside Tag. The rows here run from 1 to 48 with no gaps and no repeats. The code
    // never checks that ids are unique, so two rows with the same id would yield two entries with
    // the same _id and the same Tag.
    int id;
    // One string that names one or more skills, separated by a comma and a space, such as
    // "Writing, Reading". toEntry stores it whole under Category. It is not split, trimmed or
    // sorted, so "Speaking, Writing" and "Writing, Speaking" reach the entries as two different
    // strings even though they name the same pair.
    const char *category;
    // When set, the text can hold several prompts, or a cue card with a heading and dash-led
    // points, split by '\n' (ids 19, 20 and 23 show both forms). It is stored exactly as written,
    // with leading spaces on the points kept.
    const char *question; // nullptr: the entry carries no Question key at all
    // Paragraphs inside one text are split by '\n', sometimes with a space before it (" \n"), and
    // toEntry keeps this whitespace unchanged. Several texts contain typographic apostrophes and a
    // long dash, which take more than one byte each, so the bytes must be decoded as UTF-8 and not
    // one byte per character.
    const char *english;  // UTF-8
};

// Ids stay with their sentences: records are matched by id alone, so giving an id to another
// sentence would hand the learner's study state to it. Editing an English text makes start-up
// delete the cached recording under the entry's tag.
constexpr SentenceRow kRows[] = {
    {1, "Writing, Speaking", nullptr,
     "Investing in public transport is one of the most effective ways to ease congestion in cities"},
    {2, "Speaking", nullptr,
     "I'm very much a morning person, so I do my best work before lunchtime"},
    {3, "Writing, Reading", nullptr,
     "The graph illustrates a steady rise in the proportion of households with internet access"},
    {4, "Reading, Listening", nullptr,
     "According to the speaker, the museum’s new wing will open to the public in early spring"},
    {5, "Writing", nullptr,
     "In conclusion, the benefits of remote working clearly outweigh its drawbacks for most employees"},
    {6, "Writing", nullptr,
     "It is widely believed that governments should invest more in renewable sources of energy"},
    {7, "Writing", nullptr,
     "Some people believe that children should begin formal education as early as possible, while "
     "others feel they benefit more from learning through play until the age of six or seven. "
     "Although both views have merit, I would argue that a later start is generally more beneficial. \n"
     "Young children learn a great deal through unstructured play, which develops their creativity, "
     "language and social skills. Pushing them into a classroom too soon may undermine their natural "
     "curiosity and turn learning into a chore rather than a pleasure."},
    {8, "Speaking",
     "Do you prefer studying alone or with other people?",
     "On the whole, I prefer studying by myself, because I can work at my own pace without being "
     "distracted by other people's chatter. \n"
     "That said, group study has its uses. Before my final exams, a couple of friends and I tested "
     "each other once a week, and that really helped. \n"
     "So ideally I'd go for a mix of the two."},
    {9, "Writing, Reading", nullptr,
     "The line graph illustrates the proportion of commuters in a European city who travelled to "
     "work by car, bus, bicycle and train between 1990 and 2020. \n"
     "Overall, car use declined steadily over the period, while cycling and rail travel became "
     "increasingly popular. By 2020, the train had overtaken the car as the most common way of "
     "getting to work, and the proportion going by bus had changed relatively little. \n"
     "In 1990, just over half of all commuters drove to work, compared with around 20% who took the "
     "bus. The figure for cars then fell gradually, dropping below 40% by the mid-2000s and reaching "
     "only 28% by the end of the period. Bus use, on the other hand, remained fairly stable, "
     "fluctuating between 15% and 20% throughout. \n"
     "By contrast, the other two modes of transport became considerably more popular. The percentage "
     "of people cycling rose from a mere 5% to 18%, with the fastest growth occurring after 2010. "
     "Rail travel almost tripled, climbing from 12% to 34%, and it overtook the car in about 2016, "
     "remaining the most popular choice from then on."},
    {10, "Speaking, Writing", nullptr,
     "Technology has transformed the way we communicate — we can now talk to people on the other side "
     "of the world instantly and at almost no cost. However, many people worry that this constant "
     "connectivity comes at a price, as face-to-face conversations become rarer and it gets harder to "
     "switch off from work and social media."},
    {11, "Writing", nullptr,
     "Another significant advantage of learning a foreign language at primary school is that young "
     "children’s brains are particularly receptive to new sounds and structures. Pupils who start "
     "early are far more likely to develop a native-like accent than those who begin as teenagers or "
     "adults. \n"
     "Furthermore, exposure to another language broadens a child’s outlook on the world. By learning "
     "how people in other countries live and express themselves, children become more tolerant and "
     "open-minded, qualities that are increasingly valuable in today’s globalised society."},
    {12, "Speaking",
     "What kind of music do you like to listen to?",
     "I’ve got fairly eclectic taste, but if I had to pick one genre, it’d be jazz. My dad used to "
     "play records on Sunday mornings, so I grew up with that sound. \n"
     "These days I mostly listen while I’m out and about: something mellow on the bus to help me "
     "unwind, and something upbeat at the gym. \n"
     "Lately I’ve also been exploring traditional music from other countries."},
    {13, "Listening, Speaking", nullptr,
     "Good morning, everyone, and welcome to Hartley Castle. My name's Emma, and I'll be your guide "
     "for the next hour and a half. Before we set off, I'd just like to go over a few practical "
     "details. \n"
     "The tour begins in the Great Hall, then moves on to the kitchens and the chapel, and finishes "
     "in the walled garden, where you'll have some free time to explore on your own. Please note that "
     "photography is allowed everywhere except in the chapel. \n"
     "If you need the toilets, you'll find them next to the gift shop by the main entrance. And "
     "finally, the cafe closes at four o'clock today, so if you'd like afternoon tea, make sure you "
     "get there in good time."},
    {14, "Listening, Speaking", nullptr,
     "In today's lecture, we're going to look at the history of urban farming and consider whether "
     "growing food in cities could help to feed the world's rapidly expanding population. \n"
     "Let's start with a bit of background. Growing food within city limits is nothing new; in fact, "
     "during the Second World War, millions of households in Britain and the United States turned "
     "their gardens and public parks into vegetable plots. These so-called victory gardens produced a "
     "significant share of the fresh vegetables eaten in both countries. \n"
     "Today, however, the focus has shifted to high-tech solutions such as vertical farms, where "
     "crops are grown indoors in stacked layers under artificial light. Later on, we'll examine the "
     "costs and benefits of this approach in more detail."},
    {15, "Listening, Speaking", nullptr,
     "Now, a quick reminder about this year's Riverside Food Festival, which takes place on Saturday "
     "the 14th and Sunday the 15th of June. Entry is free for children under twelve, while adult "
     "tickets cost eight pounds if you book online, or ten pounds on the day. \n"
     "There will be more than sixty stalls selling food from around the world, as well as cookery "
     "demonstrations by local chefs every hour from eleven o'clock. If you're interested in taking "
     "part in the baking competition, you'll need to register by the end of May. \n"
     "Parking near the site is very limited, so visitors are strongly advised to use the free shuttle "
     "bus, which runs every twenty minutes from the railway station."},
    {16, "Listening, Speaking", nullptr,
     "Welcome to the university library. As new students, you can borrow up to eight books at a time "
     "for a period of three weeks, and you can renew them online as long as nobody else has reserved "
     "them. \n"
     "The silent study area is on the third floor, while the group study rooms on the ground floor "
     "can be booked for up to two hours a day through the student portal. Please remember that food "
     "is not allowed anywhere in the building, although you may bring water in a bottle with a lid."},
    {17, "Listening, Speaking", nullptr,
     "Thank you all for signing up as volunteers for the coastal clean-up project. Over the next "
     "three weekends, we'll be working on different stretches of the beach, collecting litter and "
     "recording what we find so that the data can be shared with marine researchers. \n"
     "You'll be given gloves, bags and a litter picker when you arrive, but please bring your own "
     "water and wear sturdy shoes, as some of the rocks can be quite slippery. If the weather turns "
     "bad, we'll send a text message by seven in the morning to let you know whether the session is "
     "cancelled."},
    {18, "Speaking, Writing",
     "Do you think people rely too much on their smartphones these days?",
     "Yes, I’d say most of us do, myself included. People check their phones almost compulsively, "
     "whether they’re waiting for a bus or having dinner with friends, and I think that’s having a "
     "real impact on our ability to concentrate and to be fully present with the people around us. \n"
     "Having said that, it’s hard to deny how useful they are. A smartphone is a map, a bank, a "
     "camera and a dictionary all in one, so the answer isn’t to give them up altogether but to use "
     "them more mindfully, for example by turning off notifications or keeping them out of the "
     "bedroom at night."},
    {19, "Speaking",
     "Why do some people prefer to live in the countryside?\n"
     "Do you think this will change in the future?",
     "I think the main attraction is the quality of life. In the countryside, people have more space, "
     "cleaner air and a slower pace of life, and housing tends to be a lot cheaper than in the city. "
     "Many families also feel it’s a safer environment in which to bring up children.\n"
     "As for the future, I suspect we’ll see more people making the move. Remote working has become "
     "far more common in recent years, so people no longer need to live within commuting distance of "
     "the office. As long as there’s a reliable internet connection, they can work from almost "
     "anywhere.\n"
     "That said, rural areas will need better public services, such as transport links and "
     "healthcare, if they’re going to attract younger people, who often leave for the city because of "
     "the lack of opportunities."},
    {20, "Speaking",
     "Describe a person who has had a big influence on you\n"
     "You should say:\n"
     "- who this person is\n"
     "- how you know them\n"
     "- what they are like\n"
     "- how they have helped you\n"
     "- and explain why this person has influenced you so much",
     "I’d like to talk about my old chemistry teacher from secondary school, who I’ve known for about "
     "ten years now. Although I left school a long time ago, we still keep in touch, and I usually "
     "drop by to see him whenever I’m back in my hometown.\n"
     "He’s one of the most patient people I’ve ever met. He had a remarkable ability to explain "
     "complicated ideas in simple terms, and he never made anyone feel stupid for asking a question. "
     "When I was struggling before my exams, he offered to tutor me after school for free, which was "
     "incredibly generous of him.\n"
     "The reason he’s been so influential is that he taught me to believe in myself. Before I met "
     "him, I was convinced I just wasn’t good at science, but thanks to his encouragement I ended up "
     "studying chemical engineering at university, and I honestly don’t think I’d be where I am today "
     "without him."},
    {21, "Reading", nullptr,
     "The honeybee is one of the most economically important insects on the planet. It is estimated "
     "that roughly a third of the food we eat depends, directly or indirectly, on pollination by "
     "bees, yet in recent decades beekeepers in many parts of the world have reported alarming losses "
     "of their colonies. Scientists believe that a combination of factors is to blame, including "
     "pesticide use, habitat loss, parasites and climate change, although the relative importance of "
     "each remains the subject of intense debate."},
    {22, "Speaking",
     "Do you enjoy cooking meals?",
     "Yes, I really do. Cooking helps me unwind after a long day, and there’s something very "
     "satisfying about making a meal from scratch. I’m no chef, but I make a pretty good curry."},
    {23, "Speaking",
     "Describe a place you have visited that you would like to go back to\n"
     "You should say:\n"
     "   - where it is\n"
     "   - when you went there\n"
     "   - what you did there\n"
     "   - and explain why you would like to go back",
     "The place I'd love to go back to is Cappadocia, a region in central Turkey that's famous for "
     "its extraordinary rock formations. I went there about three years ago with two of my closest "
     "friends, just after we'd finished our final exams.\n"
     "We stayed in a small hotel that was actually carved into the rock, which was quite an "
     "experience in itself. During the day we hiked through the valleys and explored ancient "
     "underground cities, where people used to hide from invaders centuries ago.\n"
     "The highlight, though, was definitely the hot-air balloon ride. We had to get up at four in the "
     "morning, but watching the sun rise over that landscape, with dozens of other balloons drifting "
     "around us, was absolutely breathtaking.\n"
     "I'd really like to go back because we only had four days there, which wasn't nearly enough. "
     "Next time I'd like to take things at a more leisurely pace, and perhaps go in autumn, when it's "
     "a bit cooler and less crowded."},
    {24, "Speaking",
     "Describe a skill that you learned as an adult\n"
     "You should say:\n"
     "   - what the skill is\n"
     "   - how you learned it\n"
     "   - how long it took you to learn it\n"
     "   - and explain how this skill has helped you",
     "I'd like to talk about swimming, which, rather embarrassingly, I only learned to do properly "
     "when I was twenty-six. I grew up in a city a long way from the sea, and my school didn't have a "
     "pool, so somehow I just never got round to it.\n"
     "The turning point came when two friends invited me on a holiday to the coast. I spent the whole "
     "week sitting on the beach while everyone else was in the water, and I remember thinking how "
     "ridiculous it was to let fear hold me back like that. So as soon as I got home, I signed up for "
     "beginners' lessons at my local sports centre.\n"
     "The lessons were on Monday evenings, and to be honest, the first few were quite humbling. I "
     "couldn't even put my face in the water without panicking. Our instructor was wonderfully "
     "patient, though, and she broke everything down into small steps, starting with breathing "
     "exercises and floating.\n"
     "It took me about six months to swim a full length confidently, and probably another year to "
     "feel completely at ease in deep water. Practising on my own at weekends made a huge difference, "
     "too.\n"
     "Looking back, learning to swim has helped me in more ways than I expected. It's become my "
     "favourite form of exercise, it's great for relieving stress, and it's given me a lot more "
     "confidence in general, because it showed me that it's never too late to tackle something you've "
     "been avoiding."},
    {25, "Speaking",
     "How has the way people shop changed in recent years?",
     "I'd say the biggest change has been the shift towards online shopping. These days you can order "
     "almost anything from your phone and have it delivered the next day, so a lot of people hardly "
     "ever set foot in a shop for everyday items.\n"
     "This has had a noticeable impact on town centres. In my city, quite a few independent shops "
     "have closed down because they simply can't compete with the prices and convenience offered by "
     "the big online retailers.\n"
     "On the other hand, I think people are starting to value the experience of shopping in person "
     "again, particularly for things like clothes or books, where it's nice to browse. So some shops "
     "are reinventing themselves by adding cafes or hosting events to draw customers in."},
    {26, "Speaking, Writing",
     "Should governments spend more money on public transport or on building new roads?",
     "In my view, investing in public transport is by far the better option, at least in large "
     "cities. Building new roads tends to offer only a short-term solution, because more roads "
     "usually just encourage more people to drive, and before long the congestion is as bad as it was "
     "before.\n"
     "A reliable and affordable network of buses, trams and trains, on the other hand, can take "
     "thousands of cars off the road. It's also much better for the environment, and it makes the "
     "city more accessible for people who can't afford a car, such as students and the elderly.\n"
     "That's not to say roads should be neglected entirely. In rural areas, where public transport is "
     "often impractical, good roads are essential, so I think the right balance really depends on the "
     "area."},
    {27, "Speaking",
     "Why do you think some people enjoy dangerous sports?",
     "I think for a lot of people it's all about the adrenaline rush. Activities like skydiving or "
     "rock climbing give you an intense thrill that's hard to find in everyday life, especially if "
     "you spend most of the day sitting at a desk.\n"
     "There's also a sense of achievement involved. When you overcome your fear and do something that "
     "most people wouldn't dare to try, it can be a real confidence boost, and I imagine that feeling "
     "stays with you long after the activity is over.\n"
     "Personally, I'm far too cautious to try anything like that, but I can understand the appeal. "
     "And to be fair, most of these sports are much safer than they look, as long as you're properly "
     "trained and use the right equipment."},
    {28, "Speaking",
     "How do people in your country usually celebrate important festivals?",
     "Well, it depends on the festival, but generally speaking, they're a time for families to get "
     "together. Before the New Year, for instance, people spend weeks cleaning their homes from top "
     "to bottom, buying new clothes and preparing special dishes.\n"
     "On the day itself, it's customary to visit relatives, starting with the oldest members of the "
     "family, and children usually receive money or small gifts. The streets are full of people, and "
     "there's a real sense of excitement in the air.\n"
     "I've noticed, though, that younger people increasingly celebrate in different ways, for example "
     "by travelling during the holidays instead of staying at home. Some older people feel that "
     "traditions are being lost, but I think they're simply evolving."},
    {29, "Speaking, Writing",
     "Is it better for children to grow up in a city or in the countryside?",
     "I think both have their advantages, but on balance I'd say the countryside is a better place "
     "for young children. They have more space to play outdoors, the air is cleaner, and they tend to "
     "develop a closer connection with nature, which I think is really valuable.\n"
     "Cities, however, offer far more in terms of education and culture. There's usually a wider "
     "choice of schools, as well as museums, libraries and sports clubs, and children meet people "
     "from many different backgrounds, which can make them more open-minded.\n"
     "So perhaps the ideal would be to spend the early years in the countryside and then move "
     "somewhere more urban as children get older and their needs change, although of course that "
     "isn't practical for most families."},
    {30, "Speaking",
     "What do you think makes a good friend?",
     "For me, the most important quality is loyalty. A good friend is someone who sticks by you "
     "through thick and thin, not just when things are going well, and who you can trust completely.\n"
     "I'd also say that honesty matters a great deal. It's easy to surround yourself with people who "
     "only tell you what you want to hear, but a real friend will be straight with you, even if it "
     "means pointing out something you'd rather not hear.\n"
     "And finally, I think a shared sense of humour helps. Some of my closest friendships are based "
     "on the fact that we laugh at the same things, even when life gets difficult."},
    {31, "Speaking",
     "How has technology changed the way people work?",
     "Technology has changed almost every aspect of working life. Perhaps the most obvious example is "
     "that many people no longer need to be in an office at all; with a laptop and a decent internet "
     "connection, they can work from home or even from another country.\n"
     "It has also made many tasks far more efficient. Things that used to take days, such as sending "
     "documents or analysing data, can now be done in a matter of minutes, and a lot of routine jobs "
     "have been automated altogether.\n"
     "The downside is that the boundary between work and home life has become blurred. Because people "
     "can be contacted at any time, many feel under pressure to answer emails late at night or at "
     "weekends, which can lead to stress and burnout."},
    {32, "Speaking",
     "Do you think people today read less than in the past?",
     "In some ways, yes. People certainly seem to read fewer printed books and newspapers than they "
     "did a generation ago, partly because there are so many other forms of entertainment competing "
     "for their attention, like streaming services and video games.\n"
     "But in another sense, I'd argue that people actually read more than ever. Think about how much "
     "time we spend reading messages, news articles and social media posts on our phones every day. "
     "The difference is that this kind of reading tends to be short and fragmented rather than deep "
     "and sustained.\n"
     "What worries me is that this might be affecting our ability to concentrate on longer texts, "
     "which is a skill that's really important for education and critical thinking."},
    {33, "Speaking",
     "What kind of jobs do young people in your country want to do?",
     "These days a lot of young people are drawn to careers in technology, such as software "
     "development or digital marketing, largely because they're well paid and offer the possibility "
     "of working remotely. Quite a few also dream of starting their own businesses.\n"
     "Interestingly, there's also growing interest in creative jobs like content creation and podcasting, "
     "which simply didn't exist as careers when my parents were young. Traditional professions such "
     "as medicine and law are still highly respected, though, and plenty of parents encourage their "
     "children to pursue them."},
    {34, "Speaking",
     "Is it important for people to spend time in nature?",
     "Absolutely. I think spending time outdoors is essential for both our physical and mental "
     "well-being. Even a short walk in a park can lower your stress levels and lift your mood, and "
     "there's quite a lot of research to back that up.\n"
     "It's particularly important nowadays, when so many of us spend our days staring at screens. "
     "Getting out into nature gives our eyes and minds a break, and it reminds us that there's a "
     "world beyond our inboxes. I try to go hiking in the mountains at least once a month for exactly "
     "that reason."},
    {35, "Speaking",
     "Why do many people find it hard to save money?",
     "I think one of the main reasons is simply the cost of living. In many cities, rent and bills "
     "take up such a large share of people's income that there's very little left over at the end of "
     "the month, however careful they are.\n"
     "Another factor is that we're constantly encouraged to spend. Online shopping makes it "
     "incredibly easy to buy things on impulse, and advertising on social media is designed to make "
     "us feel that we need the latest phone or the newest trainers.\n"
     "And to be honest, saving requires a fair amount of discipline. It means giving up rewards now "
     "for some vague benefit in the future, and a lot of people, myself included, find that quite "
     "hard to do."},
    {36, "Speaking, Writing",
     "Do you think advertising has a positive or negative effect on society?",
     "I think it's a bit of both. On the positive side, advertising keeps us informed about new "
     "products and services, and it funds a great deal of the content we enjoy for free, from "
     "television programmes to websites.\n"
     "However, I believe its negative effects are more significant. Many adverts create unrealistic "
     "expectations about how we should look or live, and they encourage people, particularly "
     "children, to buy things they don't really need. For that reason, I'd support stricter rules on "
     "advertising aimed at young audiences."},
    {37, "Speaking",
     "Describe a memorable meal you had with friends or family\n"
     "You should say:\n"
     "   - when and where it was\n"
     "   - who you were with\n"
     "   - what you ate\n"
     "   - and explain why it was so memorable",
     "I'm going to talk about a meal we had last summer to celebrate my grandmother's eightieth "
     "birthday. Rather than going to a restaurant, we decided to hold it in her garden, so the whole "
     "family spent the morning setting up long tables under the trees.\n"
     "There must have been about thirty of us in total, including cousins I hadn't seen for years, "
     "some of whom had flown in from abroad especially for the occasion.\n"
     "Everyone brought a dish, so there was an incredible variety of food, but the centrepiece was a "
     "huge pot of my grandmother's famous lamb stew, which she insisted on cooking herself, even "
     "though we'd told her to take the day off.\n"
     "What made it so memorable wasn't really the food, though. It was having four generations of the "
     "family together in one place, laughing and sharing stories, and seeing how happy my grandmother "
     "was. It's a day I'll treasure for the rest of my life."},
    {38, "Speaking, Writing",
     "What can individuals do to help protect the environment?",
     "There are plenty of small changes people can make in their daily lives. For example, they can "
     "cut down on single-use plastics, walk or cycle for short journeys instead of driving, and buy "
     "locally produced food, which has a much lower carbon footprint.\n"
     "That said, I don't think we should put all the responsibility on individuals. The biggest "
     "polluters are large industries, so while personal choices do matter, real progress depends on "
     "governments introducing stricter regulations and investing in clean energy."},
    {39, "Speaking, Writing",
     "Do you think exams are a good way to measure students' ability?",
     "Exams certainly have their place. They're an objective and efficient way of assessing large "
     "numbers of students, and they encourage people to review what they've learned and to perform "
     "under pressure, which is a useful skill in itself.\n"
     "However, I don't think they give a complete picture of someone's ability. Some students are "
     "very capable but suffer from exam nerves, so they never really show what they can do, while "
     "others are good at memorising facts but struggle to apply them in real situations.\n"
     "For that reason, I think a combination of methods works best. Coursework, projects and "
     "presentations can measure skills such as creativity, research and teamwork, which a two-hour "
     "written exam simply can't capture."},
    {40, "Speaking",
     "How do you think cities will change in the next fifty years?",
     "I imagine they'll become much greener. As concerns about climate change grow, I think we'll see "
     "far more parks, trees and even vertical gardens on buildings, and most cars will probably be "
     "electric, so the air should be a lot cleaner than it is today.\n"
     "Transport is also likely to change dramatically. Self-driving vehicles may well become the "
     "norm, which could free up a lot of space that's currently used for parking and turn it into "
     "pedestrian areas or housing.\n"
     "On the other hand, I'm worried that cities will become even more crowded and expensive, as more "
     "and more people move there in search of work. Unless governments plan carefully and build "
     "enough affordable housing, inequality could become a serious problem."},
    {41, "Writing, Speaking", nullptr,
     "Although tourism brings valuable income to developing nations, it can also put enormous "
     "pressure on local infrastructure and the environment."},
    {42, "Writing, Reading", nullptr,
     "The table compares the average monthly spending of families in four European countries on food, "
     "housing, transport and leisure in 2020."},
    {43, "Speaking, Writing", nullptr,
     "Although older employees are sometimes seen as less productive, their experience and judgement "
     "are often invaluable to a company."},
    {44, "Speaking", nullptr,
     "To be honest, I've never been much of a sports fan, but I do try to go for a brisk walk most "
     "evenings to clear my head."},
    {45, "Speaking, Writing", nullptr,
     "One of the main reasons why young people move to big cities is the wealth of job opportunities "
     "available there."},
    {46, "Speaking, Writing", nullptr,
     "If governments imposed higher taxes on sugary drinks, it would almost certainly encourage "
     "people to adopt healthier eating habits."},
    {47, "Speaking", nullptr,
     "What I love most about my hometown is that it's small enough to walk everywhere, yet there's "
     "always something going on at weekends."},
    {48, "Speaking", nullptr,
     "I think learning to cook was one of the most useful things I did when I first moved away from "
     "home."},
};

// Builds one keyed entry from a row by inserting a fixed set of fields, in the same order for
// every row. For example, id 8 gives _id 8, Tag "STC.A.0008", a Question key holding the studying
// prompt, the English answer, empty Description and Example, zero counters, a null LastReviewed
// and Category "Speaking". Id 1 gives the same keys except Question, since its question pointer is
// nullptr.
BuiltInEntry toEntry(const SentenceRow &row) {
    // Starts empty. Each key below is inserted once, so a row with a question receives eleven
    // distinct keys and a row without one receives ten.
    BuiltInEntry e;
    // Stored as an int, next to the text form of the same number in Tag. Both come from row.id, so
    // changing a row's id changes both together, and the two can't disagree for a built-in entry.
    e.insert(QStringLiteral("_id"), row.id);
    // arg(row.id, 4, 10, '0') writes the id in base 10 with a minimum width of four, padded on the
    // left with '0'. Id 7 becomes "STC.A.0007" and id 48 becomes "STC.A.0048". The width is a
    // minimum and not a cap: an id of 12345 would print all five digits instead of being cut, so
    // tags keep matching their ids however large the numbers grow.
    e.insert(QStringLiteral("Tag"), QStringLiteral("STC.A.%1").arg(row.id, 4, 10, QLatin1Char('0')));
    // Tests the pointer, not the text. A nullptr row gets no Question key at all, so code that
    // reads entries can tell a missing question apart from a question that is present.
    if (row.question)
        e.insert(QStringLiteral("Question"), QString::fromUtf8(row.question));
    // fromUtf8 decodes the multi-byte characters in the text, such as the typographic apostrophe
    // in id 4 and the long dash in id 10. The embedded newlines and the spaces before them pass
    // through unchanged, so the paragraph breaks in the table are the ones the entry carries.
    e.insert(QStringLiteral("English"), QString::fromUtf8(row.english));
    // Description and Example are always inserted for built-in sentences, even though both are
    // empty. This differs from Question, which is left out entirely when the row has none.
    e.insert(QStringLiteral("Description"), QStringLiteral(""));
    e.insert(QStringLiteral("Example"), QStringLiteral(""));
    // The translation field is a one-element string list, not a single string, holding "Persian"
    // for every row. A list lets an entry name more than one language without changing the field's
    // type.
    e.insert(QStringLiteral("translation"), QStringList{QStringLiteral("Persian")});
    // The review count starts at zero for every built-in entry. These are the starting values of a
    // freshly built entry; nothing in this file reads or updates them.
    e.insert(QStringLiteral("NumOfReviews"), 0);
    // The playback count also starts at zero, separate from the review count, so the two can grow
    // independently.
    e.insert(QStringLiteral("NumOfPlaybacks"), 0);
    // A default-constructed QVariant is invalid and null, so LastReviewed holds no value of any
    // type yet. It is not a placeholder date, and code that checks isValid() or isNull() sees it
    // as never reviewed.
    e.insert(QStringLiteral("LastReviewed"), QVariant());
    // Decoded from UTF-8 like the other texts and stored as the whole comma-separated string from
    // the row. It is the last key inserted, though the order of insertion doesn't change which
    // keys the entry ends up with.
    e.insert(QStringLiteral("Category"), QString::fromUtf8(row.category));
    return e;
}
} // namespace

// Returns the shared list of built-in sentences. The first call builds it from kRows, and later
// calls return the same object, so the reference stays valid for the rest of the program and
// callers can keep it instead of copying. The list is const, so no caller can add, remove or edit
// entries through it. Its order follows the table, so with the current rows, index i holds the
// entry whose id is i + 1.
const QList<BuiltInEntry> &appSentences() {
    // A function-local static with a lambda initializer. The lambda runs only on the first call,
    // and the language guarantees the initialization happens once even when several threads make
    // that first call together; the others wait until it finishes. Later calls skip the lambda and
    // read the finished list.
    static const QList<BuiltInEntry> list = [] {
        // Local list that the lambda fills and then returns to become the static's value.
        QList<BuiltInEntry> out;
        // std::size(kRows) is the row count known at compile time, 48 here. Reserving that many
        // slots up front means the appends below don't need to grow the list's storage again.
        out.reserve(std::size(kRows));
        // Rows are converted in array order. The result is therefore neither sorted by id nor
        // grouped by category, and placing a new row in the middle of the table moves every later
        // entry's index.
        for (const SentenceRow &row : kRows)
            out << toEntry(row);
        // The filled list becomes the value of the static and is never rebuilt during the run, so
        // any change to kRows appears only after rebuilding the program.
        return out;
    }();
    // Returns a reference to the static, not a copy, so every caller shares the single list built
    // on the first call.
    return list;
}
