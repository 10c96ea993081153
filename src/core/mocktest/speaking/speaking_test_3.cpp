// Built-in speaking test 3: Reading, A big city you would like to visit, City holidays and urban growth.

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

// Builds the third built-in speaking mock test as a single literal and hands it to assemble, which
// returns the SpeakingTest. The interview, cue card and discussion parts each pair a prompt with
// six strings: three model answers, each followed by its examiner assessment. The discussion
// questions differ from the interview ones by taking a group heading as an extra first argument.
// The function keeps no state and reads no input, so each call builds the same content.
SpeakingTest speakingTest3() {
    return assemble({
        .number = 3,
        .topics = "Reading \u00b7 A big city you would like to visit \u00b7 City holidays and urban growth",
        .interviewTopic = "Reading",
        .interview = {
            question(
                "Do you enjoy reading?",
                {"Yes, I like reading, but I don't have much time for it now. When I was a teenager I read a lot of "
                 "novels, especially fantasy books, I could read one book in two days. Now I am working and when I "
                 "come home I am very tired, so I read maybe ten minutes before I sleep and then I fall asleep.",
                 "Answers and extends with a past and present contrast, so fluency and coherence are at band 6, with "
                 "simple linking (\"but\", \"so\", \"and then\"). Vocabulary is adequate (\"novels\", \"fantasy\", "
                 "\"fall asleep\"). Grammar includes complex sentences with some awkward joins and comma splices, but "
                 "meaning is always clear.",
                 "Yes, very much, although I go through phases. Sometimes I'll read three or four books in a month, "
                 "and then I won't pick one up for ages because I'm busy or I've got hooked on a TV series. I find "
                 "it's the best way to switch off at the end of the day, much better than scrolling on my phone, "
                 "which tends to keep me awake.",
                 "Fluent and natural, with an honest description of a habit, so fluency and coherence are at 7. "
                 "Idiomatic vocabulary (\"go through phases\", \"got hooked on\", \"switch off\") is used "
                 "appropriately. Grammar includes \"I'll read\" for typical behaviour and a relative clause, used "
                 "accurately, though the range is moderate.",
                 "I do, though I've become much more selective about it. I used to feel I had to finish every book I "
                 "started, even ones I wasn't enjoying, but a friend pointed out that life's too short, and it was "
                 "strangely liberating. Now if something hasn't grabbed me after fifty pages, I give it away and move "
                 "on. Ironically, I think I read more now than when I forced myself through everything.",
                 "Fluent and reflective, with a personal change explained and a wry conclusion: band-8 fluency and "
                 "coherence. Vocabulary is precise and idiomatic (\"selective\", \"life's too short\", "
                 "\"liberating\", \"grabbed me\"). A wide range of structures, including \"used to\" and the present "
                 "perfect in a conditional clause, is accurate, and \"ironically\" marks the speaker's attitude "
                 "naturally."}),
            question(
                "What kinds of things do you usually read?",
                {"Mostly I read news on my phone, every morning on the bus. I also read some articles about "
                 "technology because I am studying computer science. I don't read so much books now, only sometimes "
                 "in the holidays. Oh, and I read a lot of messages, of course, but I don't think that is really "
                 "reading.",
                 "A relevant answer with several examples and a light comment at the end, so it is coherent at band "
                 "6. Vocabulary is sufficient for the topic. Grammar is mostly simple with an error in \"so much "
                 "books\", and ideas are added one after another rather than developed.",
                 "Quite a mix, really. For work I have to read a lot of reports, so in my free time I prefer "
                 "something completely different, usually crime novels or biographies of sportspeople. I also "
                 "subscribe to a couple of online magazines about cooking, which I mostly read for the photos, if I'm "
                 "honest. I'd like to read more non-fiction, but I always end up going back to a good detective "
                 "story.",
                 "Speaks at length easily, contrasting work and leisure reading, so fluency and coherence are at 7. "
                 "Vocabulary such as \"biographies\", \"subscribe to\" and \"non-fiction\" is accurate and "
                 "topic-specific. Grammar is varied and mostly error-free, with relative clauses and \"end up going "
                 "back\".",
                 "Mainly long-form journalism, the kind of in-depth articles that take twenty minutes to read and go "
                 "behind the headlines. I find they give me a much better grasp of a subject than a constant stream "
                 "of news updates. Fiction-wise, I tend to go for translated novels, partly because they give you a "
                 "window into how people think in other cultures, which is something you rarely get from the news.",
                 "Fluent and precise, with reasons that show real thought, so fluency and coherence are at band 8. "
                 "Vocabulary is sophisticated and natural (\"long-form journalism\", \"go behind the headlines\", \"a "
                 "much better grasp of\", \"fiction-wise\"). Complex structures are handled with ease, and the "
                 "sentences are error-free."}),
            question(
                "Do you prefer reading on paper or on a screen?",
                {"I prefer paper books. When I read on the screen for a long time, my eyes are hurting and I have "
                 "headache. Also I like the feeling of a real book, I can write notes in it. But for the news I use "
                 "my phone because it is faster and free. So it depends what I am reading.",
                 "Gives a preference, reasons and an exception, so it is coherent at band 6. Vocabulary is adequate. "
                 "Errors such as \"I have headache\" are noticeable, and the linking "
                 "(\"also\", \"but\", \"so\") is simple, but meaning is clear.",
                 "I used to be a real paper person, but I've completely switched to an e-reader over the last couple "
                 "of years. It's so much more practical: I can carry hundreds of books when I travel, and I can make "
                 "the text bigger when I'm tired. The only thing I miss is being able to lend books to friends, and "
                 "the smell of a new book, although that sounds a bit of a cliche.",
                 "A fluent answer describing a change and its reasons, so fluency and coherence are at 7. Vocabulary "
                 "such as \"a real paper person\", \"e-reader\" and \"a bit of a cliche\" is natural. Grammar is "
                 "varied (present perfect, \"used to\", gerunds) and mostly accurate.",
                 "Paper, without question, at least for anything I want to remember. I've noticed that when I read on "
                 "a screen I skim, almost without meaning to, whereas with a printed book I slow down and actually "
                 "take things in. I also find it easier to find my place again, because I remember roughly where on "
                 "the page something was. For quick things like the news, though, a screen is perfectly fine.",
                 "Fluent and precise, with a clear preference explained through personal observation: band-8 fluency "
                 "and coherence. Vocabulary is wide and idiomatic (\"skim\", \"take things in\", \"find my place\"). "
                 "A range of complex structures, including an embedded clause (\"where on the page something was\") "
                 "and a contrast with \"whereas\", is accurate throughout."}),
            question(
                "Did your parents read to you when you were a child?",
                {"Yes, my mother read stories for me almost every night. She was reading traditional stories from our "
                 "country, about animals and kings. My father was working until late, so he didn't read so often, but "
                 "sometimes at the weekend he told us stories from his own childhood, which was more interesting for "
                 "me.",
                 "A relevant answer with some detail about both parents, so it is coherent at band 6. Vocabulary is "
                 "adequate but general. Grammar shows a mix of structures with errors such as \"read stories for me\" "
                 "and some overuse of the past continuous (\"She was reading traditional stories\"), which do not "
                 "block meaning.",
                 "Not that much, actually. Both my parents worked long hours, so it was usually my grandmother who "
                 "looked after us in the evenings, and she preferred telling stories to reading them. She knew "
                 "hundreds of folk tales by heart, and she'd change the endings depending on how well we'd behaved "
                 "that day. I only realised much later that half of them weren't the official versions at all.",
                 "Fluent and engaging, with a clear explanation and a humorous detail, so fluency and coherence are "
                 "at 7. Vocabulary such as \"folk tales\", \"by heart\" and \"behaved\" is used well. Grammar "
                 "includes a cleft sentence (\"it was usually my grandmother who...\") and the past perfect, with "
                 "good accuracy.",
                 "They did, and I think it's the main reason I love books now. My dad in particular did all the "
                 "voices, which made even quite ordinary stories hilarious. What I appreciate now is that he kept "
                 "going long after I could read on my own. We'd take turns reading chapters of longer books, and some "
                 "of my happiest memories are of arguing with him about what a character should have done.",
                 "Fluent and warm, with a clear link between childhood and the present: band-8 fluency and coherence. "
                 "Vocabulary is precise (\"did all the voices\", \"hilarious\", \"take turns\"). A wide range of "
                 "structures, including a cleft sentence (\"what I appreciate now is...\") and \"should have done\", "
                 "is accurate and natural."}),
        },
        .card = cueCard(
            "Describe a big city you would like to visit.",
            {
                "which city it is",
                "how you know about it",
                "what you would like to do there",
            },
            "and explain why you would like to visit this city.",
            {"The city I would like to visit is New York, in the United States. I think everybody know New York, "
             "because we see it in so many films and TV series. Since I was a child I watched American films and I "
             "always dreamed to go there.\n\n"
             "I know about New York mostly from films and also from my cousin, who lived there for one year when he "
             "was studying. He sent me a lot of photos of the tall buildings and the yellow taxis, and he told me "
             "that the city never sleeps, there are people in the streets even at three o'clock in the morning.\n\n"
             "If I go there, first I want to see the Statue of Liberty, of course, and go up one of the skyscrapers "
             "to see the view of the city. I also want to walk in Central Park, because it looks very beautiful in "
             "the autumn with the orange trees. And I want to try the food, because there are restaurants from every "
             "country in the world, so you can eat Chinese food, Italian food, everything.\n\n"
             "I want to visit this city because it is very famous and very different from my city. Everything is "
             "bigger and faster there. I think it will be a very exciting experience, but it is expensive, so I need "
             "to save money first.",
             "Keeps going without long pauses, covering each point in order, so fluency and coherence are at band 6, "
             "although the talk relies on \"and\", \"also\" and \"because\". Vocabulary is adequate (\"skyscrapers\", "
             "\"the city never sleeps\") but fairly general (\"orange trees\"). Errors such as \"everybody know\", "
             "\"dreamed to go\" and \"Since I was a child I watched\" are frequent but do not impede understanding.",
             "The city I'd most like to visit is Tokyo. I've been fascinated by it ever since I was a teenager, when "
             "I got into Japanese animation, and more recently a colleague of mine spent a year working there, so "
             "I've heard a lot of first-hand stories as well.\n\n"
             "What appeals to me most is the contrast. On the one hand it's one of the biggest cities in the world, "
             "with those enormous crossings where hundreds of people cross the road at the same time, and trains that "
             "are famous for running exactly in time. On the other hand, my colleague said you can turn off a main "
             "road and suddenly find yourself in a quiet little street with a tiny temple and old wooden houses.\n\n"
             "If I went, I'd want to spend a lot of time just wandering around different neighbourhoods, eating in "
             "small family-run restaurants rather than tourist places. I'd also love to time the trip for the cherry "
             "blossom season in spring, although apparently everywhere gets incredibly crowded then.\n\n"
             "The main reason I want to go, I suppose, is that it seems so different from anywhere I've been before. "
             "I've travelled a bit in Europe, but I've never been to Asia, and I'm curious to see how such a huge "
             "city manages to feel so organised and safe. It's quite an expensive trip, so I'm saving up for it at "
             "the moment.",
             "Speaks at length without noticeable effort, with clear organisation (\"on the one hand... on the other "
             "hand\") and a natural conclusion, so fluency and coherence are at 7. Vocabulary such as \"fascinated\", "
             "\"first-hand\", \"appeals to me\" and \"family-run\" shows some less common items used appropriately. "
             "Grammar includes second conditionals and the present perfect, mostly accurate, with an occasional slip "
             "(\"running exactly in time\"), and the range stays within comfortable limits.",
             "If I could go anywhere, I think it would be Istanbul. It's been on my list for years, partly because a "
             "close friend of mine grew up there and talks about it constantly, and partly because I read a wonderful "
             "memoir by a Turkish novelist about growing up in the city, which painted it in such melancholy, "
             "atmospheric detail that I felt I half knew it already.\n\n"
             "What fascinates me is that it's a city literally divided between two continents, Europe and Asia, with "
             "the Bosphorus running right through the middle. My friend says the best way to understand the place is "
             "simply to take the ferry back and forth across the water at sunset, which costs next to nothing and "
             "apparently beats any organised tour.\n\n"
             "Beyond that, I'd want to see the great historic buildings, particularly Hagia Sophia, which has been a "
             "church, a mosque and a museum at different points in its long history. And I'd happily lose a day or "
             "two in the markets, not so much to buy anything as to soak up the atmosphere and the noise.\n\n"
             "I suppose the real draw is the sense of layers. So many empires and cultures have left their mark there "
             "that the city must feel like a living history book. I'm a bit wary of turning it into a checklist, "
             "though, so I'd rather go slowly, ideally with my friend as a guide, and let it surprise me.",
             "Fluent and coherent throughout, with ideas developed rather than listed and a reflective ending; any "
             "pauses would be for content, not language. Vocabulary is wide and used with precision (\"melancholy, "
             "atmospheric detail\", \"costs next to nothing\", \"soak up the atmosphere\", \"the real draw\"). A wide "
             "range of structures (conditionals, \"not so much... as...\", modals of deduction such as \"must feel\") "
             "is used flexibly and accurately, and the historical details are correct."}),
        .discussionTopic = nullptr,
        .discussion = {
            question(
                "Visiting cities on holiday",
                "Why do many people choose a city for their holiday?",
                {"Because in a city there are many things to do. You can visit museums, go to shopping, try different "
                 "restaurants, and at night there are many places to go out. Also it is easy to travel to a big city, "
                 "there are many flights and hotels. For people who don't like to relax on the beach all day, a city "
                 "is more interesting. For example, last year I went to, um, Barcelona, and I walk all day and I "
                 "was never bored.",
                 "Gives relevant reasons with examples, so it is coherent at band 6, although the structure is a "
                 "simple list. Vocabulary is adequate but general (\"many things to do\", \"many places\"). Grammar "
                 "is mostly simple, with comma-joined sentences and slips such as \"go to shopping\", but meaning "
                 "is never affected.",
                 "I think it's mainly the variety. In a few days you can do a bit of everything: culture, shopping, "
                 "good food and nightlife, and if the weather's bad it doesn't really matter, because there's plenty "
                 "to do indoors. City breaks are also quite convenient for people with busy jobs. You can fly "
                 "somewhere on a Friday evening and be back at work on Monday, which you can't really do it with a "
                 "beach holiday on the other side of the world.",
                 "Develops two clear reasons with examples and a comparison, so fluency and coherence are at 7. "
                 "Vocabulary such as \"city breaks\", \"nightlife\" and \"convenient\" is appropriate. Grammar is "
                 "varied, with conditionals and a relative clause referring back to a whole idea, although that "
                 "clause repeats its object (\"which you can't really do it\").",
                 "I think cities offer a density of experience that's hard to find elsewhere. Within a few streets "
                 "you can go from a world-class gallery to a market to a jazz bar, without ever needing a car. "
                 "There's also the appeal of feeling, even briefly, like you're living somewhere else: riding the "
                 "metro, buying bread from a local bakery. For a lot of people that sense of stepping into another "
                 "life is more restorative than lying on a beach. And practically speaking, a city break fits "
                 "neatly into a long weekend, which suits people who can't take two weeks off at a time.",
                 "Fluent and precise, moving from a general idea to vivid examples and a comparison: band-8 fluency "
                 "and coherence. Vocabulary is wide and less common (\"a density of experience\", \"world-class\", "
                 "\"restorative\"). Grammar is flexible and accurate, including a \"without ever\" phrase and a "
                 "gerund after a preposition (\"that sense of stepping into another life\")."}),
            question(
                "Visiting cities on holiday",
                "What is the best way to get to know a city you are visiting?",
                {"I think the best way is walking. When you walk, you can see the small streets and shops that you "
                 "cannot see from the bus. Also it is a good idea to talk with local people, for example in a cafe, "
                 "because they can tell you the places that tourists don't know. And you should try the local food, "
                 "because food is an important part of the culture.",
                 "Offers a clear opinion with several suggestions, so it is coherent at band 6, with basic linking "
                 "(\"also\", \"and\"). Vocabulary is adequate for the topic. Grammar includes relative clauses used "
                 "correctly, though \"tell you the places\" is unnatural and the ideas are listed rather than "
                 "developed.",
                 "Personally, I'd say it's by using public transport and walking rather than taking taxis or tour "
                 "buses. You get a much better feel for how the city actually works, where people live, how they get "
                 "to work and so on. Another thing I like to do is find a neighbourhood a bit outside the centre and "
                 "spend a whole afternoon there, just sitting in a cafe and watching the world go by. You often learn "
                 "more from that than from a famous museum.",
                 "Fluent and personal, with a justified suggestion and a second idea, so fluency and coherence are at "
                 "7. Vocabulary such as \"get a much better feel for\" and \"watching the world go by\" shows "
                 "idiomatic range. Grammar is varied and mostly accurate, with embedded clauses (\"how the city "
                 "actually works\").",
                 "Ideally, by having a reason to be there beyond sightseeing. When I visited Lisbon I took a "
                 "week-long language course, and because I had a routine, the same cafe each morning, the same tram "
                 "to class, I ended up noticing far more than I would have as a tourist. If that's not possible, I "
                 "think the next best thing is to slow down: pick one or two areas and explore them properly, instead "
                 "of racing between landmarks. Getting a little lost on foot is underrated, too; some of my best "
                 "memories of any city come from streets I'd never have chosen to walk down.",
                 "Fluent, with a personal example that supports a general principle and a fallback suggestion: band-8 "
                 "fluency and coherence. Vocabulary is precise (\"beyond sightseeing\", \"the next best thing\", "
                 "\"racing between landmarks\"). A wide range of structures, including a past conditional (\"than I "
                 "would have as a tourist\"), is accurate and flexible."}),
            question(
                "Visiting cities on holiday",
                "Is it better to visit a city with a tour guide or on your own?",
                {"I think both have advantages. With a tour guide you learn a lot of history and interesting stories, "
                 "and you don't need to worry about the way. But it is not so flexible, you must follow the group and "
                 "sometimes you want to stay more in one place. On your own you have more freedom, but maybe you will "
                 "lose time. For me, I prefer on my own.",
                 "Compares the two options and gives a preference, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"flexible\", \"freedom\") with slips (\"worry about the way\", \"stay more\"). Grammar "
                 "is a mix of simple and complex forms with errors like \"I prefer on my own\", but the message is "
                 "clear.",
                 "It depends on the city and on what you're interested in. In somewhere with a lot of history, like "
                 "Rome, a good guide can bring the ruins to life in a way that a guidebook can't, and they'll take "
                 "you straight to the important things, so you don't waste time. But I find guided tours a bit "
                 "restrictive, so my ideal is to do one short tour at the start of a trip to get my bearings, and "
                 "then explore on my own.",
                 "Fluent and balanced, giving an example and a compromise, so fluency and coherence are at 7. "
                 "Vocabulary such as \"bring the ruins to life\", \"restrictive\" and \"get my bearings\" is used "
                 "effectively. Grammar shows a good range, including \"in a way that\", with few errors.",
                 "I don't think it has to be either-or. A good guide gives you context you'd never pick up alone, the "
                 "story behind a building or why a square is named after someone, and that can transform how you see "
                 "everything afterwards. But a fixed itinerary can also insulate you from the city, because you're "
                 "moving in a bubble with other tourists. So I tend to book a specialist tour on something that "
                 "really interests me, food or architecture, say, and leave the rest of the time unplanned. That "
                 "way I get the depth without losing the freedom.",
                 "A fluent, nuanced answer that rejects a simple choice and justifies a personal approach: band-8 "
                 "fluency and coherence. Vocabulary is wide and precise (\"either-or\", \"insulate you from\", "
                 "\"moving in a bubble\", \"specialist tour\"). Complex structures, including embedded clauses and "
                 "the casual \"say\" used as a marker, are natural and accurate."}),
            question(
                "The growth of cities",
                "Why do people move from the countryside to cities?",
                {"Mainly for jobs. In the countryside there are not many jobs, only farming, and the salary is low. "
                 "In the city there are companies, factories and offices, so young people move there for find a better "
                 "job. Also the universities are in the cities, so students go there to study and after that they "
                 "don't want to come back to the village. My cousin, for example, he studied in the capital and now "
                 "he is living there since five years.",
                 "Gives relevant, logically connected reasons, so it is coherent at band 6, though linking is limited "
                 "to \"so\" and \"also\". Vocabulary is adequate (\"farming\", \"salary\", \"factories\"). Grammar is "
                 "mostly simple, with limited variety of complex structures and slips in \"for find a better job\" and \"is living there since five years\".",
                 "Mostly for economic reasons. Agriculture has become much more mechanised, so there simply aren't as "
                 "many jobs on farms as there used to be, and wages in cities are generally higher. But it's not just "
                 "about money. Young people in particular are attracted by the lifestyle, the universities, the "
                 "nightlife, the feeling that things are happening, and once a few of your friends have moved, it "
                 "becomes much harder to stay behind. In my home town, almost everyone I went to school with has "
                 "left, and most of those who stayed either run a family business or commute a long way every day.",
                 "Develops economic and social reasons and links them with \"but it's not just about money\", so "
                 "fluency and coherence are at 7. Vocabulary such as \"mechanised\", \"wages\" and \"stay behind\" is "
                 "precise and appropriate. Grammar shows a good range, including the present perfect and a \"once\" "
                 "clause, mostly accurate.",
                 "Opportunity, above all, but opportunity in a broad sense. Of course there are more jobs and better "
                 "pay, but cities also concentrate things like specialist hospitals, universities and cultural life. "
                 "There's a social dimension too. In a small village your life can feel mapped out for you, whereas a "
                 "city offers a kind of anonymity that lets people reinvent themselves. That's particularly true for "
                 "young women in some countries, for whom moving to a city can mean a degree of independence they'd "
                 "never have at home. And once enough people leave, services in the countryside decline, which "
                 "gives those who remain one more reason to go.",
                 "Fluent and analytical, broadening the idea of opportunity and adding a thoughtful social point: "
                 "band-8 fluency and coherence. Vocabulary is sophisticated and precise (\"mapped out for you\", "
                 "\"reinvent themselves\", \"a degree of independence\"). A wide range of structures, including \"for "
                 "whom\" and a \"whereas\" contrast, is handled accurately."}),
            question(
                "The growth of cities",
                "What problems are caused by cities growing too quickly?",
                {"There are a lot of problems. The first one is traffic, because there are too many cars and the "
                 "roads are not enough. Also the houses become very expensive, and poor people have to live very far "
                 "from the centre or in bad conditions. And the pollution is increasing, the air in the big cities is "
                 "very dirty. The government cannot build schools and hospitals enough fast.",
                 "Lists several relevant problems, so it is coherent at band 6, though ideas are not developed much. "
                 "Vocabulary is adequate (\"pollution\", \"conditions\") with some imprecision (\"the roads are not "
                 "enough\"). Grammar mixes simple and complex forms, with errors such as \"cannot build schools and "
                 "hospitals enough fast\", but meaning is clear.",
                 "The biggest issue is usually that infrastructure can't keep up. Roads, public transport, water and "
                 "sewage systems are all designed for a certain number of people, and if the population doubles in "
                 "twenty years, everything becomes overloaded. Housing is another serious problem. When demand is "
                 "higher than supply, prices go up, and people who can't afford them end up in informal settlements "
                 "on the edge of the city, often without proper services. There's also pollution and traffic, of "
                 "course. In our capital, a journey that took twenty minutes ten years ago can now take over an hour "
                 "in the rush hour.",
                 "Speaks at length and explains causes and effects, so fluency and coherence are at 7. Vocabulary "
                 "such as \"infrastructure\", \"keep up\", \"overloaded\" and \"informal settlements\" shows a good "
                 "range. Grammar is varied and mostly accurate, with conditionals and relative clauses.",
                 "The core problem is that planning lags behind reality. By the time a government has approved a new "
                 "metro line, the city may already have spread several kilometres past where it was meant to end. So "
                 "you get sprawl, which locks people into long commutes, and you get whole districts built "
                 "informally, without drainage or legal titles. There's also a less obvious social cost: newcomers "
                 "often arrive faster than they can be absorbed, so you can end up with neighbourhoods that are "
                 "crowded but strangely isolated. Those are much harder problems to fix than a shortage of roads.",
                 "A fluent, well-argued answer that identifies a root cause and traces its effects, so fluency and "
                 "coherence are at band 8. Vocabulary is wide and precise (\"lags behind\", \"sprawl\", \"locks "
                 "people into\", \"legal titles\", \"absorbed\"). A wide range of structures, including \"by the "
                 "time\" with the present perfect and passives, is used accurately."}),
            question(
                "The growth of cities",
                "How can governments encourage people to live outside big cities?",
                {"I think the government should give more jobs in small towns, for example they can move some offices "
                 "or factories there. Also they need to make better roads and internet, because now many people can "
                 "work from home. If the small towns have good schools and hospitals, families will want to live "
                 "there, because life is more cheap and quiet. Also, er, maybe the government can give some money "
                 "to young families who moves there, for example to buy a house.",
                 "Makes relevant suggestions with reasons, so it is coherent at band 6. Vocabulary is adequate but "
                 "has collocation errors (\"give more jobs\", \"make better roads and internet\") and \"more cheap\". "
                 "Grammar includes conditionals and modal verbs used with reasonable accuracy.",
                 "I think the key is making sure smaller towns have the same basic services as cities. People won't "
                 "move if it means a two-hour drive to a hospital or a school that's about to close. Fast internet "
                 "is essential too, now that so many people can work remotely. Some countries also offer financial "
                 "incentives, like cheaper housing or tax breaks for businesses that relocate, and I think that can "
                 "help, as long as the jobs are actually there. Otherwise people just end up commuting back to the "
                 "city. In my region, a few small towns have attracted new residents by turning empty buildings "
                 "into shared offices.",
                 "A fluent, well-organised answer with a central idea and supporting measures, so fluency and "
                 "coherence are at 7. Vocabulary such as \"work remotely\", \"financial incentives\", \"tax breaks\" "
                 "and \"relocate\" is precise. Grammar shows good control of complex forms, including \"now that\" "
                 "and \"as long as\".",
                 "Simply paying people to move rarely works on its own; people follow opportunity and quality of "
                 "life. So I think the more effective approach is to make medium-sized towns genuinely attractive: "
                 "move some government departments or universities there, invest in good schools and healthcare, and "
                 "make sure the broadband is as fast as in the capital. Remote work has given governments a real "
                 "opening here, because for the first time many people can keep a city salary without living in the "
                 "city. The risk, of course, is that it simply pushes up house prices in those towns and squeezes "
                 "local people out, so it would need to go hand in hand with building more homes.",
                 "Fluent and persuasive, rejecting a simple solution before proposing a better one: band-8 fluency and "
                 "coherence. Vocabulary is precise and less common (\"genuinely attractive\", \"a real opening\", \"a "
                 "city salary\"). A wide range of structures, including a colon leading into parallel verb phrases and "
                 "\"for the first time\", is used accurately and naturally."}),
        },
    });
}

} // namespace speaking_content
