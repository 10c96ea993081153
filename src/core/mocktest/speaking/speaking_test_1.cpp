// Built-in speaking test 1: Hair, Tourist information, Holidays and attractions.

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

// Builds test 1 from literal data: four interview questions, a cue card with three points and a
// closing line, and six discussion questions. Each question's list, like the card's, holds three
// pairs of a model answer followed by its assessment, in rising bands 6, 7 and 8.
SpeakingTest speakingTest1() {
    return assemble({
        .number = 1,
        .topics = "Hair \u00b7 Tourist information \u00b7 Holidays and attractions",
        .interviewTopic = "Hair",
        .interview = {
            question(
                "How often do you get your hair cut?",
                {"Well, I get my hair cut maybe every two month. I have short hair, so when it becomes too long it is "
                 "not comfortable, especially in summer because it is very hot in my city. I usually go to the same "
                 "barber near my house. He knows what I like, so I don't need to explain him every time.",
                 "Answers directly and adds a reason and a detail, so fluency and coherence are adequate, although "
                 "the linking is mostly \"so\" and \"because\". Vocabulary is enough for the topic (\"barber\", "
                 "\"comfortable\") without being precise. Grammar mixes simple and complex sentences, with slips such "
                 "as \"every two month\" and \"explain him\" that do not block meaning.",
                 "Not as often as I should, to be honest. I've got long hair, so I tend to let it grow and then have "
                 "a trim every three or four months, mostly just to get rid of the split ends. My sister actually "
                 "trained as a hairdresser, so she does it for me at home, which saves me a fair bit of money, "
                 "although she does sometimes get a bit carried away with the scissors.",
                 "Extends the answer easily with a reason and a personal detail, and markers such as \"to be honest\" "
                 "and \"actually\" keep it conversational: fluency and coherence at 7. Collocations like \"have a "
                 "trim\", \"split ends\" and \"get a bit carried away\" show some less common vocabulary. Grammar "
                 "includes relative and concessive clauses (\"which saves...\", \"although...\") and is accurate, "
                 "though the range is not yet wide.",
                 "Pretty regularly, actually: every four weeks or so, like clockwork. I keep it quite short at the "
                 "sides, and once it starts growing out it looks scruffy surprisingly quickly, so I've got a standing "
                 "appointment with a barber round the corner from my office. It's become a bit of a ritual, really. I "
                 "pop in on a Friday lunchtime, we have a chat about football, and I'm back at my desk within half an "
                 "hour.",
                 "Fluent and naturally extended; the detail grows out of the answer rather than being listed, so "
                 "fluency and coherence are strong. Idiomatic, precise vocabulary (\"like clockwork\", \"scruffy\", "
                 "\"a standing appointment\", \"pop in\") is used with ease. A range of structures, including a "
                 "\"once\" clause and the present perfect, is error-free, and the short final sentences give it the "
                 "rhythm of natural speech."}),
            question(
                "Have you ever had a hairstyle you didn't like?",
                {"Yes, one time when I was in high school I wanted to look like a famous singer, so I asked the "
                 "hairdresser for a very short haircut. But when she finished it I didn't like it at all, it was too "
                 "short and my face looked more bigger. I wear a hat for two weeks and my friends was laughing "
                 "at me, but after that it grew again.",
                 "Tells a relevant story in order, which shows band-6 fluency and coherence, though ideas are joined "
                 "mainly with \"and\", \"but\" and \"so\". Vocabulary is sufficient but plain. There is a mix of "
                 "sentence types, with errors in agreement (\"my friends was\"), comparison (\"more bigger\") and "
                 "tense (\"I wear a hat for two weeks\") that do not stop the listener understanding.",
                 "Oh yes, definitely. A couple of years ago I decided to get a fringe, because I'd seen it on a lot "
                 "of people online and I thought it would make me look more grown-up. The problem was that my hair is "
                 "naturally quite curly, so every morning it just sprang up and I had to spend ages for straightening "
                 "it. It took nearly six months to grow out, and I've never been tempted to try it again.",
                 "Speaks at length without effort and the anecdote has a clear problem and outcome, so fluency and "
                 "coherence are at 7. Vocabulary such as \"fringe\", \"grown-up\" and \"tempted\" is used "
                 "appropriately. Grammar is flexible, with the past perfect and present perfect used correctly; a "
                 "slip like \"spend ages for straightening it\" is the kind that persists at this band.",
                 "Not really, touch wood. I've had more or less the same style since I was a teenager, partly because "
                 "I'm hopeless at doing anything with it myself. The closest I came was before my cousin's wedding, "
                 "when the stylist went a bit overboard with the hairspray and I ended up looking like a newsreader "
                 "from the eighties. Still, it washed out, and the photos are quite funny now.",
                 "Develops even a \"no\" answer with a relevant example, which is a mark of band-8 fluency and "
                 "coherence. Idiomatic vocabulary (\"touch wood\", \"went a bit overboard\", \"ended up\") is used "
                 "precisely and with humour. Grammar is varied and accurate, and discourse markers such as \"still\" "
                 "signal the speaker's attitude as a natural speaker would."}),
            question(
                "Do people in your country spend a lot of money on their hair?",
                {"I think yes, especially women and young people. In my country there are many beauty salons, almost "
                 "in every street, and they are always busy in the weekend. Some of my friends spend a lot of money "
                 "for colour and treatment every month. For men it is more cheaper, they just go to the barber and "
                 "pay a little money.",
                 "Gives an opinion and supports it, so the answer is coherent, though the linking is basic. "
                 "Vocabulary covers the topic (\"beauty salons\", \"treatment\") with some awkward choices (\"pay a "
                 "little money\"). Grammatical errors such as \"in the weekend\", \"spend a lot of money for colour\" "
                 "and \"more cheaper\" are noticeable but do not cause misunderstanding.",
                 "It depends on who you ask, really. Younger people, and women in particular, are prepared to spend "
                 "quite a lot on things like colouring and keratin treatments, because appearance is seen as quite "
                 "important, especially at weddings and big family events. On the other hand, my dad's generation "
                 "would think it's a complete waste of money, and he still goes to the same cheap barber he's been "
                 "using for thirty years.",
                 "A balanced answer that moves easily between two points of view with \"on the other hand\", so "
                 "fluency and coherence are at 7. Topic vocabulary (\"keratin treatments\", \"appearance\", \"a "
                 "complete waste of money\") is used appropriately. Grammar includes the passive and the present "
                 "perfect continuous, accurately, though one could ask for more variety of complex forms.",
                 "More and more, I'd say. Ten years ago most people just went to a local salon, but social media has "
                 "created a whole industry around hair, with expensive products, specialist salons for curly hair and "
                 "so on. A friend of mine spends more on shampoo and conditioner than I do on my weekly groceries, "
                 "which sounds absurd, but for her it's a form of self-care rather than vanity, and I can see her "
                 "point.",
                 "Fluent and coherent: a general trend, a concrete example and a considered conclusion, without any "
                 "apparent effort. Lexical resource is wide and precise (\"a whole industry\", \"self-care rather "
                 "than vanity\", \"I can see her point\"). A wide range of structures, including comparison and a "
                 "\"which\" clause commenting on a whole idea, is handled accurately."}),
            question(
                "Would you ever dye your hair an unusual colour?",
                {"No, I don't think so. I am working in a bank and my manager will not be happy if I come with pink "
                 "or blue hair, it is not professional. Also I think it damage the hair because of the chemicals. "
                 "Maybe when I was student I could do it, but now it is too late for me.",
                 "Answers clearly and gives two reasons, which is band-6 fluency and coherence, with simple linking "
                 "(\"also\", \"because\"). Vocabulary is adequate (\"professional\", \"chemicals\"). Grammar shows a "
                 "mix of forms with recurring errors: \"it damage\", \"when I was student\" and \"I could do it\" for "
                 "a past possibility, none of which blocks meaning.",
                 "I actually did once, for a music festival. A friend and I dyed the ends of our hair bright purple, "
                 "and it looked amazing for about a week, but then it faded to a sort of greyish colour that wasn't "
                 "nearly as flattering. I'd probably do it again on holiday, but not while I'm job-hunting, because I "
                 "think some employers still judge you on things like that.",
                 "Fluent and relevant, with a short story and a reasoned opinion, so fluency and coherence are at 7. "
                 "Vocabulary such as \"faded\", \"flattering\" and \"job-hunting\" shows some less common items. "
                 "Grammar is mostly accurate and varied (a relative clause, \"I'd probably...\" for a hypothetical), "
                 "though it stays within familiar patterns.",
                 "I'd be tempted, but I suspect I'd lose my nerve at the last minute. I've always admired people who "
                 "can pull off something like electric blue, because it takes a certain amount of confidence. The "
                 "trouble is that my hair's very dark, so I'd have to bleach it first, and from what I've heard "
                 "that's a long and fairly damaging process. A temporary spray for a fancy-dress party might be a "
                 "sensible compromise.",
                 "Speaks fluently and weighs the idea rather than just answering yes or no: strong fluency and "
                 "coherence. Idiomatic language (\"lose my nerve\", \"pull off\", \"from what I've heard\") is used "
                 "naturally and precisely. Grammar is flexible, with hypothetical forms handled accurately "
                 "throughout, and the hedging (\"I suspect\", \"might be\") sounds like natural speech."}),
        },
        .card = cueCard(
            "Describe a time when you used a tourist information centre.",
            {
                "where it was",
                "what information you needed",
                "how the staff helped you",
            },
            "and explain how useful the information was.",
            {"I want to talk about a time when I visited a tourist information centre in a small town near the sea in "
             "the north of my country. I went there two years ago with my cousin for a short holiday, maybe three "
             "days.\n\n"
             "When we arrived, we didn't have any plan and our phones was almost without battery, so we decided to go "
             "to the information centre, which was next to the bus station. We needed to know about cheap hotels and "
             "also how we can go to the beaches, because some of them are quite far from the town centre.\n\n"
             "The woman who worked there was very kind. She gave us a map of the town and she drew on it the best way "
             "to walk to the beach. She also called a small guesthouse for us and booked a room, which was really "
             "helpful because we didn't speak the local dialect very good. And she told us about a fish market which "
             "is open only in the morning, so we went there the next day and the food was really fresh and cheap.\n\n"
             "So I think the information was very useful, because without it we would waste a lot of time. Actually, "
             "after this trip I always check if there is an information centre when I travel somewhere new.",
             "Keeps going without long pauses and covers every point in order, so fluency and coherence reach band 6, "
             "although the organisation depends on simple markers (\"and\", \"also\", \"so\"). Vocabulary is adequate "
             "for the task (\"guesthouse\", \"local dialect\") but rarely precise. Grammar mixes complex sentences "
             "with errors (\"our phones was\", \"how we can go\", \"very good\", \"we would waste\") that do not "
             "block meaning.",
             "The time I'm going to describe was during my first trip to the UK, when I spent a week in Edinburgh in "
             "August. I hadn't realised that August is when the city hosts its huge arts festival, so when I arrived "
             "the streets were packed and almost every hostel I'd looked at online was fully booked.\n\n"
             "A man at the station pointed me towards the tourist information centre, which was only a few minutes' "
             "walk away. I was honestly expecting a few leaflets and not much else, but the woman behind the counter "
             "was incredibly well informed. She checked availability for me, found a room in a student residence that "
             "rents out rooms during the summer holidays, and even printed out directions for me.\n\n"
             "Apart from the accommodation, she gave me a list of free shows, because a lot of the comedy and music "
             "events are free if you just turn up, and she recommended walking up Arthur's Seat early in the morning "
             "to avoid the crowds. I took her advice and the view over the city was breathtaking.\n\n"
             "Looking back, that visit more or less saved my trip. Without it, I would probably have ended up staying "
             "miles outside the city and spending the most of my budget on transport. It also taught me that, even in "
             "the age of smartphones, local knowledge is still worth a lot.",
             "Speaks at length without noticeable effort, and the talk has a clear shape (the problem, the help, the "
             "result), so fluency and coherence are at 7. Less common vocabulary and collocations (\"fully booked\", "
             "\"well informed\", \"turn up\", \"breathtaking\") are used with some flexibility, and markers such as "
             "\"apart from\" and \"looking back\" go beyond the basic ones. Complex grammar, including the past "
             "perfect and a past conditional, is mostly accurate; an odd slip (\"the most of my budget\") remains.",
             "I'd like to talk about a rather memorable visit to a tourist information centre in Reykjavik, when a "
             "friend and I were planning to drive part of Iceland's ring road in early spring.\n\n"
             "We'd done what we thought was thorough research, so we only went in to pick up a free road map. But the "
             "man at the desk asked where we were heading, took one look at our itinerary and very politely suggested "
             "we rethink it. Apparently a storm was forecast for the north, and a couple of the mountain roads we'd "
             "planned to take were likely to be closed. He showed us the website with the latest road conditions and "
             "told us to check it every morning before setting off, and to leave our travel plan on a safety website, "
             "just in case.\n\n"
             "What impressed me was that he didn't just hand us a leaflet. He rearranged our whole week around the "
             "south coast, with waterfalls, a glacier walk and a black sand beach, and then told us which of the "
             "famous stops get overrun by tour buses by mid-morning.\n\n"
             "As it turned out, the storm was even worse than forecast, and we heard later that some drivers had been "
             "stuck in their cars for hours. So that ten-minute conversation didn't just improve our holiday, it "
             "quite possibly kept us out of real danger, and I've treated local advice with a lot more respect ever "
             "since.",
             "Fluent and well organised: the story builds towards a point, and any pauses would be about content "
             "rather than searching for words, which is band-8 fluency and coherence. Vocabulary is precise and "
             "idiomatic (\"thorough research\", \"overrun by tour buses\", \"as it turned out\") and used naturally. "
             "A wide range of structures (the past perfect, reported advice, a cleft sentence with \"what impressed "
             "me\") is accurate throughout, and markers like \"apparently\" give the talk a natural spoken rhythm."}),
        .discussionTopic = "Holidays and tourist attractions",
        .discussion = {
            question(
                "Why do some people prefer to visit famous tourist attractions rather than lesser-known places?",
                {"I think the main reason is they want to see something that everybody is talking about. For example, "
                 "if you go to Paris, you must see the Eiffel Tower, otherwise people will ask you why you didn't go "
                 "there. Also famous places are more easy to visit because there are many information and transport. "
                 "And of course people like to take photos and share it on social media, it is like a proof that they "
                 "have been there.",
                 "Gives relevant reasons with an example, so the answer is coherent at band 6, though it is a list "
                 "joined by \"also\" and \"and\". Vocabulary is adequate (\"social media\", \"proof\") with some "
                 "imprecision. Errors such as \"more easy\", \"many information\" and \"share it\" are frequent but "
                 "do not cause problems for the listener.",
                 "I suppose it's partly about security. If you've only got a week's holiday, a famous attraction "
                 "feels like a safe bet, because you know it's going to be worth seeing and it's usually easy to get "
                 "to. There's also a social side to it: people like to be able to say they've seen the Colosseum or "
                 "the Pyramids, and posting a photo of it is a kind of status symbol. Lesser-known places can be more "
                 "rewarding, but they take more planning, and not everyone has the time or confidence for that.",
                 "Develops the ideas with some flexibility and compares the alternatives, so fluency and coherence "
                 "are at 7. Expressions such as \"a safe bet\", \"a kind of status symbol\" and \"more rewarding\" "
                 "show less common vocabulary used well. Grammar is varied (conditionals, \"be able to\", contrast "
                 "with \"but\") and mostly error-free.",
                 "I think famous attractions offer a kind of guarantee. When you're spending a lot of money on a "
                 "trip, there's comfort in knowing that what you're going to see has been admired for centuries, so "
                 "it's unlikely to disappoint. There's also an element of shared culture: seeing the Taj Mahal in "
                 "person connects you to everyone who's ever seen it in a film or a textbook. That said, I think some "
                 "people go simply because it's expected of them, and they end up ticking boxes rather than really "
                 "experiencing the place, whereas a lesser-known village might leave a much deeper impression.",
                 "Fluent and coherent, with an argument that is developed, qualified with \"that said\" and "
                 "concluded, which is typical of band 8. Vocabulary is wide and precise (\"a kind of guarantee\", "
                 "\"an element of shared culture\", \"ticking boxes\", \"leave a much deeper impression\"). Complex "
                 "structures, including passives and a contrast with \"whereas\", are handled flexibly and "
                 "accurately."}),
            question(
                "What problems can large numbers of tourists cause for a popular attraction?",
                {"There are many problems. First is the crowd, sometimes you have to wait in a queue for two hours "
                 "and when you go inside you can't see anything because too many people. Second, tourists make the "
                 "place dirty, they leave rubbish everywhere. Also some old buildings can be damaged if millions of "
                 "people walks on them every year. I think the government should limit the number of visitors.",
                 "Organises the answer with \"first\" and \"second\", which helps coherence, though the markers are "
                 "mechanical. Vocabulary is adequate (\"queue\", \"rubbish\", \"damaged\"). Grammar errors such as "
                 "\"because too many people\" and \"millions of people walks\" are noticeable, and complex structures "
                 "are limited, but the meaning is always clear.",
                 "Well, the most obvious one is physical damage. In places like ancient temples or historic city "
                 "centres, the sheer number of feet can wear away stone floors, and people touching things adds up "
                 "over time. Then there's the effect on local residents: in some cities rents have gone up so much "
                 "because of holiday flats that ordinary people can't afford to live in the centre any more. And of "
                 "course overcrowding spoils the experience for the visitors themselves, which is a bit ironic.",
                 "Speaks at length, moving from one problem to the next with markers like \"then there's\" and \"and "
                 "of course\", so fluency and coherence are at 7. Vocabulary such as \"wear away\", \"sheer number\", "
                 "\"overcrowding\" and \"ironic\" shows some less common items. Grammar is mostly accurate with a "
                 "range of structures, including a result clause with \"so much... that\".",
                 "The most visible problem is wear and tear. Historic sites were never designed for millions of "
                 "visitors a year, so even something as harmless as breath can raise the humidity inside an old tomb "
                 "and damage the paintings on the walls. But I'd argue the less visible effects are just as serious. "
                 "When a city becomes dependent on tourism, everyday shops get replaced by souvenir stalls, housing "
                 "turns into holiday lets, and the place gradually becomes a stage set rather than a community. "
                 "Venice is the classic example, where the number of people actually living in the old centre has "
                 "fallen dramatically.",
                 "Develops a complex argument fluently, contrasting visible and less visible effects: band-8 fluency "
                 "and coherence. Vocabulary is precise and idiomatic (\"wear and tear\", \"holiday lets\", \"a stage "
                 "set rather than a community\"). A wide range of structures, including passives (\"were never "
                 "designed\", \"get replaced\") and a chain of parallel clauses, is used accurately, and the example "
                 "of Venice's shrinking resident population is apt and correct."}),
            question(
                "How have holidays changed compared with your parents' generation?",
                {"I think holidays changed a lot. When my parents was young, they usually went to visit their family "
                 "in the village, or maybe to the beach in our country. Travelling abroad was very expensive and not "
                 "many people did it. Now it is more common, there are cheap flights and you can book everything on "
                 "internet. But I think my parents had more relax holidays, because now we are always checking our "
                 "phone.",
                 "Compares past and present clearly and adds a personal view, so coherence is at band 6. Vocabulary "
                 "is adequate (\"cheap flights\", \"book\") with some errors of word form (\"more relax\"). Tense "
                 "control is uneven (\"holidays changed a lot\", \"my parents was\"), which is typical of this band, "
                 "but the meaning is never in doubt.",
                 "Quite dramatically, I'd say. For my parents, a holiday usually meant a fortnight in the same "
                 "seaside resort every summer, and they'd book it months in advance through a travel agent. These "
                 "days people take several shorter breaks a year, and they organise everything themselves online, "
                 "often at the last minute. I think expectations have changed too. My generation wants something "
                 "different or unusual every time, whereas my parents were perfectly happy to go back to the same "
                 "place year after year.",
                 "Fluent and well organised, contrasting \"for my parents\" with \"these days\", so fluency and "
                 "coherence are at 7. Vocabulary such as \"a fortnight\", \"seaside resort\" and \"at the last "
                 "minute\" is used appropriately. Grammar includes a past habit (\"they'd book it\") and a contrast "
                 "with \"whereas\", largely error-free, though the structures are not especially varied.",
                 "In almost every respect, really. My parents' idea of a holiday was a package deal, where the "
                 "flight, the hotel and the meals were all arranged for them, and the whole point was to switch off. "
                 "Now travel is far more independent and, in a way, more demanding: people research hidden "
                 "restaurants, compare reviews and try to live like locals. There's also the fact that we never fully "
                 "disconnect any more. My father genuinely didn't know what was happening at work for two weeks, "
                 "which would be unthinkable for most people I know.",
                 "Fluent and coherent, with a clear contrast and a telling example that rounds the answer off. "
                 "Vocabulary is sophisticated and precise (\"a package deal\", \"switch off\", \"live like locals\", "
                 "\"unthinkable\"). Grammar is flexible and accurate, with relative clauses, a conditional and a "
                 "comparison; the discourse markers \"really\" and \"in a way\" sound natural."}),
            question(
                "Should famous attractions charge foreign tourists more than local people?",
                {"In my opinion, yes, it is fair. Local people pay taxes and the government uses this money to take "
                 "care of the monuments, so they have already pay. Also, tourists from rich countries can pay more "
                 "easily, for them the ticket is not so expensive. But the price must not be too much higher, because "
                 "some tourists are students and they don't have much money, like me.",
                 "Takes a clear position with supporting reasons and a limitation, which shows band-6 coherence. "
                 "Vocabulary is adequate (\"taxes\", \"take care of the monuments\"). Grammar has a mix of structures "
                 "with slips in verb form (\"they have already pay\") and some awkward phrasing, but communication is "
                 "not affected.",
                 "I can see the logic behind it. In many countries the upkeep of historic sites is paid for by local "
                 "taxpayers, so it seems reasonable that they get a discount. It can also help keep culture "
                 "accessible, because a ticket price that's nothing to a tourist might be a day's wages for a local "
                 "family. Having said that, if the difference is too big, visitors can feel they're being taken "
                 "advantage of, and that can leave a bad impression of the whole country.",
                 "Presents both sides fluently with \"having said that\", so fluency and coherence are at 7. "
                 "Vocabulary such as \"upkeep\", \"taxpayers\", \"accessible\" and \"taken advantage of\" is used "
                 "with some flexibility. A good range of structures (the passive, conditionals, relative clauses) is "
                 "mostly accurate.",
                 "Broadly speaking, I think dual pricing is justified, provided it's transparent. Local people have "
                 "usually funded the site's preservation for generations through their taxes, and a single "
                 "international price could easily shut them out of their own heritage. Where it goes wrong is when "
                 "the policy feels arbitrary, or when foreigners are charged ten times more for exactly the same "
                 "experience. I'd much rather see a modest difference that's clearly explained at the ticket office, "
                 "perhaps with the extra money visibly going into conservation. Most visitors, I find, are happy to "
                 "pay more when they can see what their money is for.",
                 "A nuanced, fluent answer that states a view, gives its conditions and suggests a solution: clearly "
                 "band-8 coherence. Vocabulary is precise and less common (\"dual pricing\", \"transparent\", "
                 "\"arbitrary\", \"shut them out of their own heritage\"). Grammar is flexible and accurate, "
                 "including \"provided\", a cleft sentence (\"where it goes wrong is...\") and \"I'd much rather\"."}),
            question(
                "Do people need to travel abroad to have a good holiday?",
                {"No, I don't think so. In my country there are many beautiful places, for example mountains and old "
                 "cities, and many people never visit them. Travel abroad is expensive and you need visa and many "
                 "documents, it is stressful. For me a good holiday is when you can rest and spend time with your "
                 "family, and you can do this in your own country too, you don't need go abroad.",
                 "A clear opinion with examples and a conclusion, so it is coherent at band 6, although the linking "
                 "is simple. Vocabulary is sufficient (\"documents\", \"stressful\") but limited. Errors such as "
                 "\"you need visa\" and \"you don't need go abroad\" are noticeable, and complex structures are "
                 "attempted with limited flexibility, but meaning stays clear.",
                 "Not at all. Some of my best holidays have been within an hour or two of home. Last summer, for "
                 "instance, a group of us rented a cabin by a lake in our own region, and it was just as relaxing as "
                 "any trip abroad, and about a tenth of the price. I think going abroad is great for experiencing a "
                 "different culture, but if what you really need is a break from routine, you can get that anywhere, "
                 "as long as you actually switch off.",
                 "Supports the opinion with a relevant example and a reasoned contrast, so fluency and coherence are "
                 "at 7. Vocabulary like \"a break from routine\", \"switch off\" and \"a tenth of the price\" is "
                 "natural and appropriate. Grammar is varied and mostly accurate, with conditionals and \"as long "
                 "as\", although the answer relies on a fairly familiar range.",
                 "I don't think so, although it does depend on what you want from a holiday. If you're after real "
                 "novelty, a different language, food you've never tasted, then going abroad certainly makes that "
                 "easier. But a lot of people fly off without ever having explored their own country, which is a "
                 "shame, because you can find remarkable variety close to home. And with the environmental cost of "
                 "flying becoming harder to ignore, I suspect more people will start to see a holiday at home as a "
                 "positive choice rather than a second-best option.",
                 "Develops a qualified view fluently, weighing both sides and ending with a prediction: band-8 "
                 "fluency and coherence. Vocabulary is wide and precise (\"if you're after real novelty\", "
                 "\"remarkable variety\", \"a second-best option\"). A wide range of structures (conditionals, a "
                 "\"which\" clause commenting on a whole idea, \"becoming harder to ignore\") is accurate, with "
                 "natural hedging (\"I suspect\")."}),
            question(
                "What might tourist attractions be like in the future?",
                {"I think in the future technology will be more important. Maybe you can visit a museum with virtual "
                 "reality glasses from your home, and you don't need to travel. Also there will be more robots in the "
                 "attractions to give information for tourists. But I think people still want to go to the real "
                 "places, because it is different when you see it with your own eyes.",
                 "Speculates about the topic and adds a counterpoint, so the answer is coherent at band 6. Vocabulary "
                 "is adequate (\"virtual reality\", \"robots\") but general. Grammar is mostly simple, with future "
                 "forms used without much flexibility and slips such as \"give information for tourists\", though "
                 "meaning is clear.",
                 "I think a lot of famous sites will have to limit visitor numbers, probably with timed tickets that "
                 "you book in advance, which some places are already doing. Technology will play a bigger role too. "
                 "For example, augmented reality apps could show you what a ruined castle looked like when it was "
                 "complete, which would make history much more vivid for younger visitors. At the same time, I "
                 "imagine there'll be a growing demand for quieter, less commercial places as the big ones get "
                 "busier.",
                 "Speculates with confidence and links ideas with \"too\", \"for example\" and \"at the same time\", "
                 "so fluency and coherence are at 7. Vocabulary such as \"timed tickets\", \"augmented reality\" and "
                 "\"less commercial\" is used appropriately. Grammar includes a range of modals and relative clauses "
                 "with good control, though some sentences are long and loosely joined.",
                 "I suspect the big attractions will become much more managed. We're already seeing timed entry slots "
                 "and daily caps at some of the busiest sites, and that's likely to become the norm rather than the "
                 "exception. At the same time, I think digital copies will get so convincing that some fragile "
                 "places, like painted caves, may be closed to the public altogether and experienced through replicas "
                 "instead, which is actually already the case at Lascaux in France. Whether people will find a "
                 "replica satisfying is another question, but it may be the price of keeping the originals intact.",
                 "Fluent and coherent speculation that moves from a trend to a specific, accurate example (the "
                 "Lascaux cave replicas) and a reflective conclusion. Vocabulary is precise and less common (\"daily "
                 "caps\", \"the norm rather than the exception\", \"intact\"). A wide range of structures, including "
                 "an embedded question (\"whether people will...\"), passives and modals of possibility, is accurate "
                 "throughout."}),
        },
    });
}

} // namespace speaking_content
