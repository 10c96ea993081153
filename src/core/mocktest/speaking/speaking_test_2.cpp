// Built-in speaking test 2: History, Childhood neighbourhood, Neighbours and city facilities.

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

// Builds the second built-in speaking test from literal content alone: it reads no input and keeps
// no state, so every call passes the same data to assemble and returns what assemble gives back.
// The interview holds four questions and the discussion holds six. The discussion questions fall
// under two headings, "Neighbours" and "Facilities in cities", with three questions each. Every
// sample list holds six strings in pairs: an answer, then a commentary on it. The pairs are
// ordered band 6, band 7, then band 8, and the cue card follows the same order.
SpeakingTest speakingTest2() {
    return assemble({
        .number = 2,
        .topics = "History \u00b7 Childhood neighbourhood \u00b7 Neighbours and city facilities",
        .interviewTopic = "History",
        .interview = {
            question(
                "Did you enjoy history lessons at school?",
                {"Not really, to be honest. Our teacher was always asking us to memorise a lot of dates and names "
                "of kings, and I was not good for that. I remember I was always boring in the lessons. But now I am "
                "more interested in history, because when I watch documentaries I understand that it is not only "
                "about dates.",
                 "Answers and extends the point with a contrast between then and now, so fluency and coherence are at "
                 "band 6, with simple linking (\"but\", \"because\"). Vocabulary is adequate (\"memorise\", "
                 "\"documentaries\") but limited. There is a mix of sentence forms with errors like \"not good for "
                 "that\" and \"I was always boring\" that do not obscure meaning.",
                 "Yes, I really did, mainly because of one teacher. Instead of making us learn dates by heart, she "
                 "used to bring in old newspapers and photographs and ask us to work out what was going on. It felt a "
                 "bit like being a detective. I think that's why I still read a lot about history now, even though I "
                 "ended up studying engineering.",
                 "Extends the answer fluently with a reason and an example, so fluency and coherence are at 7. "
                 "Vocabulary such as \"learn dates by heart\", \"work out\" and \"ended up\" shows good control of "
                 "natural phrases. Grammar uses \"used to\", \"instead of\" and \"even though\" accurately, with a "
                 "good range of forms.",
                 "I enjoyed some of it far more than the rest. The political history we did, treaties and parliaments "
                 "and so on, went completely over my head at fourteen. But we spent a term on how ordinary people "
                 "lived, what they ate, how children were brought up, and that really caught my imagination. I think "
                 "it was the first time I realised that history isn't just about famous people; it's about people "
                 "like us.",
                 "Fluent and thoughtful, moving from a contrast to a personal insight: strong fluency and coherence. "
                 "Idiomatic vocabulary (\"went completely over my head\", \"caught my imagination\", \"brought up\") "
                 "is used precisely. A wide range of structures, including embedded questions (\"what they ate, how "
                 "children were brought up\"), is accurate throughout."}),
            question(
                "How do you usually learn about history now?",
                {"Mostly I learn from internet. I like to watch videos on YouTube about history, for example about "
                 "old wars or how people lived in the past. Sometimes they are very long, one hour or more, but they "
                 "are interesting. I don't read history books so much because it take a lot of time and I am busy "
                 "with my work.",
                 "A relevant, extended answer with examples, so it is coherent at band 6, though ideas are added "
                 "rather than developed. Vocabulary is sufficient for the topic. Grammar shows a mix of forms with "
                 "some errors (\"from internet\", \"it take a lot of time\") that do not cause "
                 "difficulty.",
                 "Mainly through podcasts, actually. I've got quite a long commute, so I listen to history podcasts "
                 "on the train, and some of them go into incredible detail. There's one I follow that spent about "
                 "twenty episodes on the French Revolution alone. I'd say it's much more relaxed way of learning than "
                 "reading a textbook, because it feels more like listening to a story than studying.",
                 "Speaks at length easily, with a clear reason and a concrete example, so fluency and coherence are "
                 "at 7. Vocabulary such as \"commute\", \"go into incredible detail\" and \"episodes\" is used "
                 "appropriately. Grammar is varied and mostly accurate, though it stays within familiar structures "
                 "and drops an article in \"it's much more relaxed way\".",
                 "Mostly by travelling, oddly enough. Whenever I visit a new town I make a point of finding the local "
                 "museum, or at least reading the plaques on old buildings, and then I go home and look things up. "
                 "It's a bit haphazard, I admit, but history sticks in my mind far better when I've actually stood in "
                 "the place where something happened.",
                 "Fluent and natural, with a personal habit explained and evaluated, so fluency and coherence are at "
                 "band 8. Vocabulary is precise and idiomatic (\"make a point of\", \"haphazard\", \"sticks in my "
                 "mind\"). Grammar is flexible and accurate, including \"whenever\" clauses and the present perfect, "
                 "and \"I admit\" and \"oddly enough\" sound like natural speech."}),
            question(
                "Have you ever visited a history museum?",
                {"Yes, I visited the national museum in our capital city when I was at school. We went there with our "
                 "class and a guide explained us about the old things, like coins and clothes from hundreds years "
                 "ago. It was nice but I was young, so I didn't pay much attention. I would like to go again now, I "
                 "think I will enjoy it more.",
                 "Answers the question and adds a reflection, so it is coherent at band 6, with simple linking "
                 "(\"but\", \"so\"). Vocabulary is adequate but general (\"old things\"). Errors such as \"explained "
                 "us\" and \"hundreds years ago\" are noticeable, and sentences run together (\"I would like to go "
                 "again now, I think...\"), but meaning is clear.",
                 "Yes, quite a few. The one that stands out is a small museum in my grandparents' town, which is set "
                 "up inside an old prison. You can actually walk into the cells and read letters that prisoners wrote "
                 "to their families. It was much more moving than the big national museums I've been to, probably "
                 "because it was about real individuals rather than just objects in glass cases.",
                 "Fluent and well developed, with an example that leads to a comparison, so fluency and coherence are "
                 "at 7. Vocabulary such as \"stands out\", \"cells\" and \"moving\" is used well. Grammar includes "
                 "relative clauses and comparison with good accuracy; the range is good but not especially wide.",
                 "I have, and the most memorable was a museum of everyday life that had reconstructed a whole street "
                 "from about a century ago: a grocer's, a classroom, a dentist's surgery with some fairly "
                 "terrifying equipment. What struck me was how much smaller everything was, the rooms, the furniture, "
                 "even the portions in the shop. It made the past feel very real and very recent at the same time.",
                 "Fluent and vivid, with the detail chosen to support a clear reflection: band-8 fluency and "
                 "coherence. Vocabulary is wide and precise (\"reconstructed\", \"a dentist's surgery\", "
                 "\"portions\"). A wide range of structures, including a cleft sentence (\"what struck me was...\"), "
                 "is accurate, and the listed details would be said with natural rhythm."}),
            question(
                "Which period of history would you like to know more about?",
                {"I am interested in ancient Egypt. When I was a child I saw a documentary about the pyramids and I "
                 "was very surprised how they built them without modern machines. I know they were tombs for the "
                 "kings, but I want to learn more about how normal people was living at that time, what they eat and "
                 "how they work.",
                 "Gives a clear choice and a reason, so it is coherent at band 6. Vocabulary is adequate "
                 "(\"ancient\", \"tombs\", \"modern machines\"). Grammar has frequent errors in complex structures "
                 "(\"how normal people was living\", \"what they eat\") but the meaning comes across.",
                 "I'd love to know more about the Silk Road. I know the basics, that it was a network of trade routes "
                 "linking China with the Mediterranean, but I don't really understand how it worked day to day. I'm "
                 "curious about things like how merchants communicated when they didn't share a language, and how "
                 "ideas and religions spread along the same routes as silk and spices.",
                 "Fluent, with a clear reason and specific points of curiosity, so fluency and coherence are at 7. "
                 "Vocabulary such as \"a network of trade routes\", \"merchants\" and \"spread\" is accurate and "
                 "appropriate. Grammar is varied, with embedded questions and a \"when\" clause handled well, though "
                 "the answer relies on \"how\" clauses.",
                 "Probably the period just after the Second World War. My grandparents lived through it, and their "
                 "stories about rationing and rebuilding are full of gaps I never thought to ask about while they "
                 "were alive. I'd like to understand how ordinary families coped with so little, and how whole cities "
                 "were rebuilt in such a short time. It feels close enough to touch, yet I know surprisingly little "
                 "about it.",
                 "Fluent and personal, with the choice explained by a family connection, which gives band-8 coherence. "
                 "Vocabulary is precise (\"rationing\", \"coped with\", \"close enough to touch\"). A wide range of "
                 "structures, including a relative clause without a pronoun (\"gaps I never thought to ask about\") "
                 "and a contrast with \"yet\", is accurate."}),
        },
        .card = cueCard(
            "Describe the neighbourhood where you lived as a child.",
            {
                "where it was",
                "what it was like",
                "what you did there",
            },
            "and explain how you feel about it now.",
            {"I would like to talk about the neighbourhood where I grew up. It was in the east part of our capital "
             "city, and we lived in a big apartment building with maybe forty families. We lived there from when I "
             "was born until I was twelve years old.\n\n"
             "The neighbourhood was quite noisy and crowded, because there was a main road next to our building and "
             "there was always traffic. But it was also very lively. There was a small bakery on the corner and every "
             "morning my mother sent me to buy fresh bread. There was also a little park behind the buildings, not "
             "very big, with some trees and an old playground.\n\n"
             "Me and my friends spent all our free time in this park. We played football until it was dark, and "
             "sometimes the neighbours was shouting at us because the ball hit their windows. In the summer we stayed "
             "outside until very late because it was too hot inside the flats.\n\n"
             "Now when I think about it, I feel a bit sad, because last year I went back and the park was gone, they "
             "built a car park there. But I have very good memories of that place, and I am still in contact with "
             "some friends from there.",
             "Keeps going without long pauses and covers every point, so fluency and coherence are at band 6, "
             "though the talk relies on repeated \"there was\" and simple linking. Vocabulary is adequate "
             "(\"lively\", \"bakery\", \"playground\") but not precise. Grammar mixes simple and complex sentences "
             "with errors (\"in the east part\", \"the neighbours was shouting\") that do not cause "
             "misunderstanding.",
             "The neighbourhood I'm going to describe is the small town where I spent most of my childhood, about an "
             "hour from the coast. It wasn't a particularly pretty place, mostly low houses and a few shops, but it "
             "had a real sense of community.\n\n"
             "What I remember most is the weekly market. Every Thursday the main street was closed to traffic and "
             "filled with stalls selling fruit, cheese and cheap clothes, and because my aunt ran one of the stalls, "
             "I used to spend the whole day helping her after school. I got to know practically everyone in town that "
             "way, and I picked up a surprising amount about haggling.\n\n"
             "Apart from that, there wasn't a lot for kids to do, to be honest, so we made our own entertainment. "
             "We'd ride our bikes down to the river, build dams out of stones and generally get filthy, and nobody "
             "worried as long as we were home before dark.\n\n"
             "These days I live in a big city, and I have to admit I feel quite nostalgic about it. My neighbours now "
             "are polite, but we hardly know each other's names. I don't think I'd want to move back there "
             "permanently, because there aren't many jobs, but I'd love my own children to have that kind of freedom "
             "one day.",
             "Speaks at length without noticeable effort, with a clear structure and markers such as \"apart from "
             "that\" and \"these days\", so fluency and coherence are at 7. Less common vocabulary (\"a real sense of "
             "community\", \"haggling\", \"nostalgic\") is used appropriately. Grammar is varied, with \"used to\" "
             "and \"we'd\" for past habits and a range of complex sentences, mostly accurate, though it does not take "
             "many risks.",
             "I grew up on the edge of a fast-growing city, in one of those new housing estates that seem to appear "
             "overnight, so my childhood neighbourhood was quite literally still being built around me.\n\n"
             "When we moved in, half the streets were still just mud and scaffolding, and there was no school, no "
             "shops, not even a bus stop. Looking back, it must have been a nightmare for my parents, but for us "
             "children it was paradise. The building sites were strictly out of bounds, which of course made them "
             "irresistible, and we spent whole summers constructing dens out of offcuts of wood that the builders had "
             "thrown away.\n\n"
             "Over the years the estate gradually filled in. A supermarket opened, then a primary school, and the "
             "muddy fields we used to play in turned into neat little gardens. In a way, I watched a community form "
             "from scratch: families who arrived as strangers ended up organising street parties and looking after "
             "each other's pets.\n\n"
             "How do I feel about it now? I suppose I have mixed feelings. Architecturally it's fairly characterless, "
             "and I'd never choose to live somewhere like that as an adult. But it gave me an unusual amount of "
             "freedom, and it taught me that a neighbourhood isn't really the buildings; it's what people make of it.",
             "Fluent and coherent throughout, with a strong opening, a clear development over time and a reflective "
             "ending; even the rhetorical question is used naturally. Vocabulary is wide and idiomatic (\"out of "
             "bounds\", \"irresistible\", \"from scratch\", \"characterless\"). A wide range of structures (a modal "
             "perfect, relative clauses, a cleft-like ending) is used flexibly, and the sentences are almost "
             "entirely error-free."}),
        .discussionTopic = nullptr,
        .discussion = {
            question(
                "Neighbours",
                "How well do people in your country usually know their neighbours?",
                {"It depends where they live. In the villages people know all their neighbours very well, they visit "
                 "each other and help each other. But in the big cities it is different, many people live in "
                 "apartments and they don't even know who is living next door. I think it is because people are very "
                 "busy with work and they don't have time for socialise.",
                 "Makes a relevant comparison and offers a reason, so it is coherent at band 6, with simple linking. "
                 "Vocabulary is adequate for the topic. Errors such as \"time for socialise\" and the comma-joined "
                 "sentences are typical of this band but do not block meaning.",
                 "Less well than they used to, I'd say. When my parents were young, neighbours would drop in on each "
                 "other without any warning, and people would borrow things like sugar or tools all the time. "
                 "Nowadays, especially in cities, people move house much more often, so there isn't time to build up "
                 "those relationships. Most people I know would recognise their neighbours, but that's about it. They "
                 "probably wouldn't know their names. I think blocks of flats make it worse, because you can live "
                 "next to someone for years and only ever see them in the lift. Personally, I'd like to know mine a "
                 "bit better, but it's hard to know how to start without seeming nosy.",
                 "Answers fluently with a comparison over time, so fluency and coherence are at 7. Vocabulary such as "
                 "\"drop in on\", \"build up those relationships\" and \"that's about it\" is natural and idiomatic. "
                 "Grammar uses \"would\" for past habit and a range of structures with good accuracy.",
                 "It varies enormously, but I think the general trend is towards a kind of friendly anonymity. People "
                 "exchange a nod in the lift or take in each other's parcels, but that's often where it stops. "
                 "Interestingly, the pandemic reversed that for a while: in my building people set up a group chat to "
                 "help elderly residents with shopping, and some of those connections have actually lasted. So I "
                 "think the willingness is there; it just needs a reason. And given how many people now live alone, "
                 "that latent goodwill seems to me worth cultivating, through anything from street parties to a "
                 "shared noticeboard in the hallway.",
                 "Fluent and nuanced, with a general claim, an example and a conclusion, which is band-8 "
                 "coherence. Vocabulary is precise and less common (\"friendly anonymity\", \"exchange a nod\", "
                 "\"latent goodwill\"). Grammar is flexible and accurate, and \"interestingly\" and the "
                 "semicolon-style pause in \"the willingness is there; it just needs a reason\" reflect natural "
                 "spoken rhythm."}),
            question(
                "Neighbours",
                "Why do some people not get on with their neighbours?",
                {"The most common problem is noise. For example, if your neighbour has a party or play loud music at "
                 "night, you cannot sleep and you become angry. Another problem is parking, sometimes people park "
                 "their car in front of your house and you can't go out. Also some people are not friendly, they "
                 "don't say hello, so it is difficult to have a good relationship.",
                 "Gives several relevant reasons with examples, so it is coherent at band 6, though the structure is "
                 "a list (\"another problem\", \"also\"). Vocabulary is adequate (\"parking\", \"relationship\"). "
                 "Grammar errors such as \"has a party or play loud music\" occur, but most sentences are clear.",
                 "Usually it's about small, everyday things that build up over time, like noise, rubbish or where "
                 "people park. The problem is that people often don't say anything at first, because they want to "
                 "avoid an argument, and then they get more and more annoyed until there's a big row about something "
                 "quite minor. Different lifestyles can cause friction too. A family with young children and a "
                 "retired couple next door might have completely different ideas about what's a reasonable noise "
                 "level on a Sunday morning.",
                 "Speaks at length and explains how problems develop, not just what they are, so fluency and "
                 "coherence are at 7. Vocabulary such as \"build up\", \"a big row\" and \"friction\" is used with "
                 "some flexibility. Grammar is varied and mostly accurate, including an embedded clause (\"what's a "
                 "reasonable noise level\").",
                 "I think a lot of it comes down to expectations. People tend to see their home as a private space "
                 "where they should have complete control, but in a block of flats you're effectively sharing walls, "
                 "stairs and sometimes even a garden with strangers. So when someone's habits spill over, whether "
                 "it's cooking smells or a barking dog, it can feel like a personal intrusion rather than a minor "
                 "inconvenience. And once relations turn sour, every little thing becomes evidence that the other "
                 "person is inconsiderate. Mediation services can help, but only if both sides are still willing to "
                 "talk.",
                 "A fluent and analytical answer that goes beyond listing problems to explain the attitude behind "
                 "them: band-8 fluency and coherence. Vocabulary is wide and precise (\"comes down to\", \"spill "
                 "over\", \"a personal intrusion\", \"turn sour\"). Complex structures, including \"whether it's... "
                 "or...\" and \"once\" clauses, are used flexibly and accurately."}),
            question(
                "Neighbours",
                "In what ways can neighbours help each other?",
                {"They can help in many ways. For example, when you go on holiday your neighbour can water your "
                 "plants or take care about your cat. Also if somebody is old or sick, the neighbours can go shopping "
                 "for him. In my building, when there is a problem with the water or the electricity, the neighbours "
                 "talk together and solve it. It is good to have a good relation with neighbours.",
                 "Relevant and supported with examples, so coherence is at band 6, though the answer is mostly a "
                 "list. Vocabulary is adequate but has slips in collocation (\"take care about\", \"a good "
                 "relation\"). Grammar is mainly simple with some complex sentences, and errors do not reduce "
                 "clarity.",
                 "In practical ways, mostly: keeping an eye on your house while you're away, lending tools, or "
                 "taking in deliveries. But I think the more important help is for people who live alone, "
                 "especially elderly people. Just having someone next door who notices if your curtains haven't "
                 "been opened for a couple of days can make a huge difference. Some neighbourhoods in my city have "
                 "even started informal schemes where volunteers check on older residents regularly. It's the kind "
                 "of help you don't notice until you need it. My grandmother has lived on her own for years, and "
                 "her neighbours are honestly the reason she can still live independently.",
                 "Develops from practical examples to a more significant point, so fluency and coherence are at 7. "
                 "Vocabulary such as \"keeping an eye on\", \"taking in deliveries\" and \"informal schemes\" is "
                 "appropriate and natural. Grammar shows good range, including the present perfect and relative "
                 "clauses, mostly without error.",
                 "Beyond the obvious favours, I think neighbours are the first line of support in an emergency. If "
                 "there's a fire, a flood or someone's taken ill, the people on your street will be there long "
                 "before any official service. There's also a quieter kind of help, which is simply making a place "
                 "feel safe. Streets where people know each other tend to have less crime, partly because strangers "
                 "are noticed. None of that can really be imposed from above; it grows out of countless small, "
                 "everyday contacts. So a neighbourhood where people talk to each other is, in a sense, looking "
                 "after itself.",
                 "Fluent and well structured, moving from emergencies to a broader social point and a neat "
                 "conclusion: band-8 fluency and coherence. Vocabulary is precise (\"the first line of support\", "
                 "\"taken ill\", \"in a sense\"). A wide range of structures, including the passive and conditional "
                 "forms, is accurate, and the claim about crime is suitably hedged (\"tend to\")."}),
            question(
                "Facilities in cities",
                "What facilities do cities need to provide for young people?",
                {"I think the most important is sport facilities, like football pitches and swimming pools, because "
                 "young people have a lot of energy and they need to do exercise. Also libraries are important, where "
                 "they can study in a quiet place, because some students don't have a quiet room at home. And maybe "
                 "more youth clubs, because if young people have nothing to do, they will spend all the time on their "
                 "phones.",
                 "Gives relevant suggestions, each with a reason, so it is coherent at band 6; the linking (\"also\", "
                 "\"and maybe\") is basic and \"because\" is repeated. Vocabulary is adequate (\"football pitches\", "
                 "\"youth clubs\"). Grammar is mostly accurate with some complex sentences, though \"the most "
                 "important is sport facilities\" and \"spend all the time on their phones\" are slightly unnatural.",
                 "Somewhere to go that isn't a shopping centre, basically. Teenagers need spaces where they can meet "
                 "without having to spend money, like parks with decent lighting, skate parks or youth centres with "
                 "activities in the evenings. I'd also say affordable public transport is crucial, because young "
                 "people can't drive, and if the buses stop at eight o'clock they're stuck at home. Without those "
                 "things, they tend to hang around on street corners, and then adults complain about them. So in a "
                 "way, the problem is partly created by the lack of facilities in the first place. A few well-lit "
                 "shelters with benches would be a cheap start.",
                 "A fluent, opinionated answer with clear reasons and a consequence, so fluency and coherence are at "
                 "7. Vocabulary such as \"decent lighting\", \"crucial\", \"stuck at home\" and \"hang around\" is "
                 "used naturally. Grammar is varied and accurate, with conditionals and \"without having to\", within "
                 "a fairly safe range.",
                 "I'd put free or low-cost spaces at the top of the list: places where young people can simply exist "
                 "without being expected to buy something. That could mean well-equipped libraries that stay open "
                 "late, outdoor sports courts, or music studios that can be booked for a small fee. Just as "
                 "important, though, is involving young people in designing them. Cities often build facilities that "
                 "adults think teenagers should want, and then wonder why they sit empty. When teenagers have had a "
                 "say in the plans, they tend to treat the place as theirs, and that sense of ownership does more "
                 "to prevent vandalism than any number of cameras.",
                 "Fluent and thoughtful, adding a strong second point signalled by \"just as important, though\": "
                 "band-8 fluency and coherence. Vocabulary is precise and natural (\"at the top of the list\", "
                 "\"well-equipped\", \"sit empty\"). A wide range of structures, including an inverted sentence "
                 "(\"just as important... is involving...\") and passive infinitives, is accurate."}),
            question(
                "Facilities in cities",
                "Should public facilities such as libraries and parks be free to use?",
                {"Yes, I think so, because everybody pays taxes, so they are already paid for these facilities. If the "
                 "library is not free, poor people cannot use it, and they are the people who need it more. Maybe for "
                 "some special services, for example a big event in the park, it is OK to ask a small money. But "
                 "normally it should be free for everyone.",
                 "Takes a clear position with reasons and an exception, so it is coherent at band 6. Vocabulary is "
                 "adequate but shows a collocation error (\"a small money\"). Grammar includes conditionals and "
                 "relative clauses with a slip in verb form (\"they are already paid\"), but communication is clear.",
                 "On the whole, yes. Parks and libraries are some of the few places where everyone is equal, whatever "
                 "their income, and once you start charging, the people who need them most are the first to stop "
                 "coming. That said, I don't think it's unreasonable to charge for extras, like renting a tennis "
                 "court or borrowing the latest films, as long as the basic service stays free. The extra money can "
                 "help keep the facilities in good condition. Otherwise they slowly get run down, and then nobody "
                 "wants to use them anyway. Keeping them free is a choice a city makes, not something that just "
                 "happens.",
                 "Fluent and balanced, using \"on the whole\" and \"that said\" to manage the argument, so fluency "
                 "and coherence are at 7. Vocabulary such as \"whatever their income\" and \"in good condition\" is "
                 "used appropriately. Grammar shows good control of complex structures (\"the people who need them "
                 "most are the first to stop coming\"), with a good range.",
                 "I'd argue that they should, because their value lies precisely in being open to everyone. A library "
                 "isn't just about borrowing books any more; for many people it's where they get online, apply for "
                 "jobs or find somewhere warm to study. The moment you put a price on entry, you exclude exactly "
                 "those people. Of course, free doesn't mean costless, so the real question is how to fund them "
                 "properly, and I think that's a responsibility local governments shouldn't shift onto users. A "
                 "society that can afford new motorways can surely afford to keep its libraries open in the "
                 "evenings.",
                 "A fluent, carefully argued answer that anticipates a counter-argument (\"free doesn't mean "
                 "costless\"), which is band-8 coherence. Vocabulary is precise (\"lies precisely in\", \"exclude\", "
                 "\"costless\", \"shift onto users\"). A wide range of structures (a \"the moment...\" clause, an "
                 "embedded question, relative clauses) is accurate and flexible."}),
            question(
                "Facilities in cities",
                "Why do some areas of a city have better facilities than others?",
                {"I think it is because of money. In the rich areas people pays more taxes and the government spends "
                 "more money there, so they have better schools, parks and hospitals. In the poor areas the buildings "
                 "are old and nobody is repairing them. Also some areas are new, and when the city builds new area "
                 "they plan the facilities, but the old areas don't have enough space.",
                 "Gives two relevant reasons with some explanation, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"taxes\", \"facilities\", \"repairing\"). Errors such as \"people pays\" and "
                 "\"builds new area\" are noticeable, and ideas are joined mainly with \"and\", \"so\" and \"also\".",
                 "Partly it's history. The older parts of a city grew up before anyone was really planning things, so "
                 "they've got narrow streets and no room for new schools or sports centres. But I think politics "
                 "plays a role as well. Wealthier neighbourhoods tend to have residents who know how to complain "
                 "effectively and put pressure on the council, so they get more attention. Over time, that gap can "
                 "get wider, because better facilities push up property prices and attract even wealthier people.",
                 "Develops two causes and then explains how they reinforce each other, so fluency and coherence are "
                 "at 7. Vocabulary such as \"put pressure on the council\", \"push up property prices\" and "
                 "\"wealthier\" is appropriate. Grammar is varied and mostly accurate, with a good range of complex "
                 "sentences.",
                 "It's rarely a single decision; it's more the result of many small ones adding up over decades. "
                 "Areas that were built with good transport links attract businesses, which bring in money and "
                 "political influence, which in turn attract more investment. Meanwhile, neighbourhoods that started "
                 "off disadvantaged can get caught in the opposite cycle. Breaking that pattern usually takes "
                 "deliberate policy, for instance putting the new library or hospital in the area that needs it "
                 "rather than the one that lobbies hardest. Otherwise the gap simply widens, because the residents "
                 "with the most time and connections are usually the ones who already have the most.",
                 "A fluent, sophisticated answer describing a process of cause and effect, with markers like \"in "
                 "turn\" and \"meanwhile\": band-8 fluency and coherence. Vocabulary is wide and precise (\"adding up "
                 "over decades\", \"disadvantaged\", \"deliberate policy\", \"lobbies hardest\"). Complex structures, "
                 "including chained relative clauses, are handled accurately and flexibly."}),
        },
    });
}

} // namespace speaking_content
