// Built-in speaking test 4: Drinks, A monument you like, Public monuments and architecture.

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

SpeakingTest speakingTest4() {
    // The braced argument uses C++20 designated initializers, which must follow the member
    // declaration order of the aggregate passed to assemble, so a field moved out of order fails
    // to compile instead of filling the wrong slot. Every sample list holds six strings in three
    // pairs: an answer, then its assessment, for bands 6, 7 and 8 in that order. Interview
    // questions use the two-argument form of question. Discussion questions use the three-argument
    // form, whose first argument is a section heading. Here discussionTopic is nullptr, and those
    // headings split the six discussion questions into "Public monuments" and "Architecture",
    // three each.
    return assemble({
        .number = 4,
        .topics = "Drinks \u00b7 A monument you like \u00b7 Public monuments and architecture",
        .interviewTopic = "Drinks",
        .interview = {
            question(
                "What do you usually drink during the day?",
                {"Mostly I drink water and tea. In the morning I always have a big cup of tea with my breakfast, and "
                 "at work I drink maybe two or three more. I try to drink a lot of water also, because my doctor said "
                 "me it is good for the health, but sometimes I forget, especially when I am busy.",
                 "A direct, extended answer with a routine and a reason, so fluency and coherence are at band 6, with "
                 "simple linking. Vocabulary is adequate but basic. Grammar shows a mix of structures with errors "
                 "such as \"said me\" and \"good for the health\", which are noticeable but do not affect "
                 "understanding.",
                 "Far too much coffee, if I'm honest. I have one as soon as I get up, another when I get to the "
                 "office, and then usually a third after lunch to stop me falling asleep in meetings. I've been "
                 "trying to replace the afternoon one with green tea, but it's not quite the same. Apart from that, "
                 "it's mostly water, and the occasional fizzy drink if I'm eating out.",
                 "Fluent and natural, with a humorous, well-sequenced routine, so fluency and coherence are at 7. "
                 "Vocabulary such as \"fizzy drink\", \"eating out\" and \"the occasional\" is used naturally. "
                 "Grammar includes the present perfect continuous and infinitives of purpose, mostly accurate, though "
                 "within a fairly familiar range.",
                 "Mainly water, which probably sounds rather virtuous, but it's really just habit. I carry a "
                 "refillable bottle everywhere, partly to avoid buying plastic ones, and I get through about two "
                 "litres a day without really thinking about it. The one exception is a strong cup of black tea "
                 "mid-afternoon, which has become something of a ritual in our office: whoever's turn it is makes a "
                 "round for everyone.",
                 "Fluent and precise, with a personal touch that develops the answer naturally: band-8 fluency and "
                 "coherence. Vocabulary is wide and idiomatic (\"virtuous\", \"get through\", \"something of a "
                 "ritual\", \"makes a round\"). A wide range of structures, including a relative clause commenting on "
                 "a whole idea and \"whoever's turn it is\", is accurate."}),
            question(
                "Do you prefer tea or coffee?",
                {"I prefer coffee, because it gives me more energy, especially in the morning when I am sleepy. I "
                 "like coffee with milk and a little sugar. Tea is also nice, but I drink tea only when I am sick or "
                 "when I visit my grandmother, because she always makes tea for everybody. I think coffee is more "
                 "popular between young people now.",
                 "Gives a preference and reasons, so it is coherent at band 6, though the answer adds ideas rather "
                 "than developing them. Vocabulary is adequate (\"energy\", \"sleepy\"). Grammar is mostly simple and "
                 "generally accurate, with limited complex structures and a slip in \"popular between\".",
                 "Tea, definitely. I grew up in a family where the kettle was on practically all day, so it's a bit "
                 "of a comfort thing for me. I do drink coffee occasionally, but if I have it after about midday I "
                 "can't sleep at night. I'm quite fussy about how my tea is made, though. It has to be strong, with "
                 "just a splash of milk.",
                 "Fluent and personal, with a reason rooted in experience, so fluency and coherence are at 7. "
                 "Vocabulary such as \"a comfort thing\", \"fussy\" and \"a splash of milk\" is natural and "
                 "idiomatic. Grammar is varied and mostly accurate, including a relative clause with \"where\" and a "
                 "conditional.",
                 "It depends on the time of day, really. Coffee is my morning fuel: I grind the beans myself, which "
                 "is probably a bit excessive, but the smell alone wakes me up. Tea is more of an evening thing, "
                 "usually a herbal one, because it feels calmer and it won't keep me up. So I suppose I don't prefer "
                 "one over the other so much as use them for completely different purposes.",
                 "Fluent and nuanced, avoiding a simple choice and explaining why: band-8 fluency and coherence. "
                 "Vocabulary is precise and idiomatic (\"my morning fuel\", \"excessive\", \"keep me up\"). A wide "
                 "range of structures, including \"so much as\", is used accurately and naturally."}),
            question(
                "Is there a drink that is popular in your country?",
                {"Yes, in my country the most popular drink is black tea. People drink it all the time, at home, at "
                 "work, and when guests come to your house you must offer them tea, it is our tradition. We usually "
                 "drink it in small glasses, not in cups, and with a lot of sugar. I think every family drink maybe "
                 "ten glasses in a day.",
                 "Answers clearly with cultural detail, so it is coherent at band 6. Vocabulary is adequate "
                 "(\"guests\", \"tradition\"). Errors such as \"every family drink\" and the comma-joined sentences "
                 "are noticeable but do not reduce clarity, and the range of structures is limited.",
                 "Yes, mint tea is a huge part of life where I'm from. It's made with green tea, fresh mint and quite "
                 "a lot of sugar, and it's poured from high up so that it gets a bit of foam on top. It's more than "
                 "just a drink, really. It's a way of welcoming people, so if you visit someone's home, refusing a "
                 "glass would be considered a bit rude.",
                 "Fluent and informative, moving from description to cultural meaning, so fluency and coherence are "
                 "at 7. Vocabulary such as \"poured from high up\", \"foam\" and \"welcoming\" is precise and "
                 "appropriate. Grammar includes passives and a conditional, used accurately.",
                 "Definitely yerba mate. It's a kind of herbal infusion that people drink from a hollowed-out gourd "
                 "through a metal straw, and what makes it unusual is that it's shared: one person prepares it and "
                 "passes it round the group, topping it up with hot water each time. You see people carrying a "
                 "flask of hot water around all day. For foreigners it can be a bit of a shock, sharing a straw "
                 "with strangers, but it's really a gesture of friendship.",
                 "Fluent and well explained, with a clear description of an unfamiliar custom: band-8 fluency and "
                 "coherence. Vocabulary is wide and precise (\"herbal infusion\", \"hollowed-out gourd\", \"topping "
                 "it up\", \"a gesture of friendship\"). A wide range of structures, including a cleft sentence "
                 "(\"what makes it unusual is...\"), is accurate, and the description of the custom is correct."}),
            question(
                "Have your drinking habits changed since you were a child?",
                {"Yes, a lot. When I was a child I drank a lot of fizzy drinks, like cola, almost every day, and my "
                 "mother was always angry about it. Now I know it is not healthy because there is too much sugar, so "
                 "I stopped it. Now I drink more water and coffee. I never drank coffee when I was child, my parents "
                 "didn't allow me.",
                 "Compares past and present clearly, so it is coherent at band 6. Vocabulary is adequate (\"fizzy "
                 "drinks\", \"healthy\"). Grammar uses past and present tenses with reasonable control, but there are "
                 "errors such as \"I stopped it\" and \"when I was child\".",
                 "Completely. As a kid I lived on fruit juice, because my parents thought it was healthy, which is a "
                 "bit ironic now that we know how much sugar it contains. These days I hardly ever drink juice. I "
                 "mostly have water or coffee, and I've got into sparkling water recently because it feels a bit more "
                 "interesting than plain water.",
                 "A fluent comparison with an ironic comment, so fluency and coherence are at 7. Vocabulary such as "
                 "\"lived on\", \"hardly ever\" and \"got into\" is idiomatic and appropriate. Grammar includes \"now "
                 "that\" and relative clauses, accurately used.",
                 "Only in the sense that I've become a lot more adventurous. As a child I was notoriously picky, and "
                 "I'd only drink milk or water, to my parents' despair. It wasn't until I spent a summer working in a "
                 "cafe as a student that I started experimenting, and now I'm the one who orders the strangest thing "
                 "on the menu, whether it's a cold-brewed tea or some kind of fermented drink.",
                 "Fluent and engaging, tracing a change to a specific cause: band-8 fluency and coherence. Vocabulary "
                 "is precise and less common (\"notoriously picky\", \"to my parents' despair\", \"fermented\"). A "
                 "wide range of structures, including \"it wasn't until... that...\" and a cleft with \"I'm the one "
                 "who\", is used accurately."}),
        },
        .card = cueCard(
            "Describe a monument that you like.",
            {
                "what the monument is",
                "where it is",
                "what it looks like",
            },
            "and explain why you like it.",
            {"I want to talk about a statue in the main square of my home town. It is a statue of a famous poet who "
             "was born in our region in the nineteenth century. Everybody in my country knows his poems, we learn "
             "them at school when we are children.\n\n"
             "The statue is in the centre of the square, in front of the old city hall. It is made of bronze and it "
             "is quite big, maybe four metres high, on a big stone base. The poet is sitting on a chair and he has a "
             "book in his hand, and he looks very calm and thinking. Around the statue there are some trees and "
             "benches, and in the evening there are lights, so it looks very nice.\n\n"
             "I like this monument because it is a meeting point for everybody in the town. When you want to meet a "
             "friend, you just say \"at the poet\" and everybody knows where it is. When I was teenager, I met my "
             "friends there almost every weekend, and also my parents had their first date there, they told me.\n\n"
             "So for me this statue is not only a monument, it is a part of my memories. When I come back to my town, "
             "I always go to see it, and I feel that I am at home.",
             "Keeps going without long pauses and covers each point, so fluency and coherence are at band 6, "
             "although the talk leans on \"and\", \"also\" and \"so\". Vocabulary is adequate (\"bronze\", \"stone "
             "base\", \"meeting point\") with some inappropriate choices (\"looks very calm and thinking\"). "
             "Grammar mixes complex and simple sentences with errors such as \"when I was teenager\", but these do "
             "not impede communication.",
             "The monument I'd like to talk about is the Eiffel Tower in Paris. I know it's an obvious choice, but I "
             "visited it a couple of years ago and it made a much bigger impression on me than I expected.\n\n"
             "Most people know what it looks like from photos: a tall iron tower, about three hundred metres high, "
             "getting narrower towards the top, with a kind of lattice pattern of metal beams. What photos don't show "
             "you is how delicate it looks up close. From underneath you can see thousands of pieces of metal joined "
             "together, and it almost looks like lace rather than something so enormous and heavy.\n\n"
             "What I find interesting is its history. It was built for the World's Fair in 1889, and apparently a lot "
             "of Parisians hated it at first and thought it was an eyesore. It was only meant to stand for twenty "
             "years, but it turned out to be useful for radio, so they kept it, and now it's the symbol of the whole "
             "city.\n\n"
             "I suppose I like it because it's a reminder that people's opinions can change completely. Something "
             "that was seen as ugly and temporary became one of the most loved monument in the world. And, to be "
             "honest, the view from the top at night was just stunning.",
             "Speaks at length with ease, moving from appearance to history to a personal reason, so fluency and "
             "coherence are at 7; \"what I find interesting is\" helps organise the talk. Vocabulary such as "
             "\"lattice\", \"an eyesore\" and \"stunning\" shows some less common items. Grammar is varied (passives, "
             "cleft sentences, \"was only meant to\") and mostly accurate, with a slip in \"one of the most loved "
             "monument\"; the historical facts are correct.",
             "The monument I'd like to describe is the Angel of the North, a huge steel sculpture by Antony Gormley "
             "that stands on a hill beside the main road into Gateshead, in the north-east of England.\n\n"
             "It's essentially a human figure, twenty metres tall, but instead of arms it has a pair of enormous, "
             "flat wings, fifty-four metres across, angled slightly forward as if it's about to embrace you. It's "
             "made of a special kind of steel that rusts on the surface, so the whole thing is a deep reddish-brown "
             "that changes with the light, almost glowing at sunset.\n\n"
             "What I find so moving about it is its connection to the place. It was put up in 1998 on the site of an "
             "old coal mine, in a region that had been hit very hard when the mines closed, and to me it feels like a "
             "kind of tribute to the people who worked underground. Apparently, when it was first proposed, a lot of "
             "local people were strongly against it, and now it's become a real symbol of pride for the area.\n\n"
             "I think that's why I like it so much. It's not in a museum or a grand city square; it's just there, "
             "beside a busy main road, and thousands of ordinary people see it on their way to work. It proves that "
             "public art doesn't have to be polite or decorative to matter.",
             "Fluent and coherent throughout, with precise description, history and reflection woven into a clear "
             "argument: band-8 fluency and coherence. Vocabulary is wide and precise (\"essentially\", \"embrace\", "
             "\"a kind of tribute\", \"hit very hard\"). A wide range of structures (passives, \"as if\" clauses, the "
             "past perfect) is used flexibly and accurately, and the facts (the sculptor, the date, the size and the "
             "site) are correct."}),
        .discussionTopic = nullptr,
        .discussion = {
            question(
                "Public monuments",
                "Why do governments build public monuments?",
                {"I think they build monuments to remember important people or events in history, for example a war "
                 "or a famous leader. It is important that the next generations don't forget the history. Also "
                 "monuments make the city more beautiful and they attract tourists, so the city can earn money. "
                 "Sometimes maybe the government wants to show that the country is strong. In my city there is a "
                 "big statue of a general, and it was built, I mean, they built it after the war for remember the "
                 "soldiers.",
                 "Gives several relevant reasons, including an example, so it is coherent at band 6, with a restart "
                 "(\"it was built, I mean, they built it\") typical of this level. Vocabulary is adequate (\"next "
                 "generations\", \"attract tourists\"). Grammar is mostly accurate with some complex sentences and "
                 "a slip in \"for remember the soldiers\", though the ideas are listed with \"also\" and "
                 "\"sometimes maybe\" rather than connected.",
                 "Mainly to remember people or events that the country considers important, like national heroes or "
                 "victims of a war. But I think there's often a political message behind them as well. A government "
                 "might build a big monument to celebrate an anniversary or to send a message about national "
                 "identity. And of course, a striking monument can become a landmark that attracts tourists and gives "
                 "a city a recognisable image. The Eiffel Tower is a good example: it was only meant to stand for "
                 "twenty years, but now it's probably the most famous symbol of France.",
                 "Develops the answer beyond the obvious to a political point, so fluency and coherence are at 7. "
                 "Vocabulary such as \"national identity\", \"striking\" and \"recognisable image\" is appropriate. "
                 "Grammar shows a good range of structures, including relative clauses and infinitives of purpose, "
                 "mostly error-free.",
                 "On the surface, it's about remembrance, marking a victory, a tragedy or a great figure. But "
                 "monuments are also statements about who a society wants to be, so they're never entirely neutral. "
                 "Choosing whom to put on a pedestal is a way of telling a particular story about the nation's "
                 "past, which is why monuments so often become controversial when attitudes change. A statue that "
                 "seemed uncontroversial a century ago can look very different to people today. So I'd argue the "
                 "more interesting question isn't why governments build monuments, but what we should do with the "
                 "ones we've inherited.",
                 "A fluent, analytical answer that moves from the obvious purpose to a deeper point, so fluency and "
                 "coherence are at band 8. Vocabulary is wide and precise (\"remembrance\", \"never entirely "
                 "neutral\", \"put on a pedestal\", \"controversial\"). A wide range of structures, including "
                 "\"whom\" and a \"which is why\" clause, is accurate."}),
            question(
                "Public monuments",
                "Should old monuments be protected even if they are expensive to maintain?",
                {"Yes, I think they should. Old monuments are part of our history and if we lose them, we cannot "
                 "build them again. They are also important for tourism, so the money that the government spends to "
                 "protect them will come back from the tourists. But maybe if a monument is not very important and it "
                 "is very expensive, the government can spend the money for hospitals or schools instead.",
                 "Takes a position, supports it and adds a limitation, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"tourism\", \"protect\") with a collocation slip (\"spend the money for\"). Grammar "
                 "includes conditionals and relative clauses with reasonable accuracy, though the structures are not "
                 "very varied.",
                 "In most cases, yes, because once a historic monument is gone, it's gone forever. You can't recreate "
                 "the craftsmanship or the sense of history. That said, I don't think every single old structure can "
                 "be saved, so there has to be some kind of priority list. Where possible, I think the costs should "
                 "be shared, for instance through entry fees or private donations, so that the whole burden doesn't "
                 "fall on taxpayers. In my country, a lot of old castles are now used for weddings and concerts, "
                 "which brings in money and keeps them in use.",
                 "Fluent and balanced, managing the argument with \"that said\" and a practical suggestion, so "
                 "fluency and coherence are at 7. Vocabulary such as \"craftsmanship\", \"priority list\" and "
                 "\"burden\" is used appropriately. Grammar is varied and mostly accurate, with passives and \"so "
                 "that\" for purpose.",
                 "I'd say yes, with the caveat that protection doesn't have to mean freezing a building in time. The "
                 "cost of maintaining a monument often becomes unsustainable precisely because it's treated as "
                 "untouchable. Some of the most successful cases I know of are old fortresses or factories that have "
                 "been given a new use, as a library or a concert hall, which brings in income and keeps people "
                 "engaged with them. A monument that people actually use is far more likely to survive than one "
                 "that's simply fenced off.",
                 "Fluent and sophisticated, qualifying the answer and proposing an alternative view: band-8 fluency "
                 "and coherence. Vocabulary is precise and less common (\"with the caveat that\", \"unsustainable\", "
                 "\"untouchable\", \"fenced off\"). A wide range of structures, including passives and comparatives "
                 "with \"far more likely\", is used accurately."}),
            question(
                "Public monuments",
                "Are young people interested in historical monuments?",
                {"I think some of them are interested, but not many. Most of young people prefer modern things like "
                 "shopping malls or cinemas. When we visited monuments with our school, many students were bored and "
                 "they were looking at their phones. But if the monument is famous and it is good for photos, young "
                 "people like to go there to take selfies. I think it's a pity, because, er, they don't know the "
                 "history behind it, they only want a nice picture.",
                 "A relevant answer with an example and a contrast, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"shopping malls\", \"selfies\"). Grammar has a slip in \"most of young people\" and "
                 "relies on simple and compound sentences with a limited range of complex forms.",
                 "More than people give them credit for, I think. They might not want to read a long information "
                 "board, but if a monument is presented in an interesting way, with a good story or an interactive "
                 "app, they can get really engaged. I've noticed that a lot of my friends share photos of historical "
                 "places on social media, so even if they're not experts, they clearly find them appealing. Schools "
                 "could build on that, for example by asking students to research a local monument and present its "
                 "story, rather than just taking them on a tour.",
                 "Fluent and opinionated, challenging a stereotype with evidence, so fluency and coherence are at 7. "
                 "Vocabulary such as \"give them credit for\", \"engaged\" and \"appealing\" is used well. Grammar "
                 "includes conditionals and concessive \"even if\" clauses, mostly accurate.",
                 "I think they're interested in a different way from older generations. They're less drawn to the "
                 "official version of history, the plaque with a date and a name, and much more interested in the "
                 "stories behind it, especially when they're surprising or show a darker side. That's why things "
                 "like night tours or historical podcasts are so popular with people my age, and museums and "
                 "heritage sites that have realised this seem to be attracting noticeably more visitors in their "
                 "twenties. So I wouldn't say young people don't care; it's more that the way monuments are presented hasn't "
                 "caught up with them.",
                 "Fluent and insightful, redefining the question and ending with a clear conclusion: band-8 fluency "
                 "and coherence. Vocabulary is precise and natural (\"less drawn to\", \"a darker side\", \"hasn't "
                 "caught up with\"). A wide range of structures, including \"it's more that...\" and a passive, is "
                 "accurate and flexible."}),
            question(
                "Architecture",
                "Are modern buildings as attractive as old ones?",
                {"For me, old buildings are more beautiful. They have many details, for example decorations on the "
                 "walls and windows, and you can see that the builders worked very hard. Modern buildings are mostly "
                 "glass and concrete, they all look same in every city. But some modern buildings are very "
                 "interesting, like the new museums, they have unusual shapes. Um, so in the end I think both can "
                 "be beautiful, it depends of the architect. And also the money, of course.",
                 "Gives an opinion with reasons and an exception, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"decorations\", \"glass and concrete\") but general. Grammar is mostly accurate, "
                 "although slips such as \"they all look same\" and \"depends of\", comma-joined sentences and a "
                 "limited range of structures keep it at this level.",
                 "Some are, but I think the average modern building is less attractive than the average old one. A "
                 "lot of recent buildings are designed to be built quickly and cheaply, so you end up with the same "
                 "glass boxes everywhere. On the other hand, the best contemporary architecture can be really "
                 "exciting, because new materials allow to create shapes that would have been impossible a hundred "
                 "years ago. We also tend to forget that many ugly old buildings were knocked down long ago, so only "
                 "the best ones survived.",
                 "Fluent and balanced, ending with an insightful point, so fluency and coherence are at 7. Vocabulary "
                 "such as \"contemporary\", \"glass boxes\" and \"knocked down\" is appropriate. Grammar shows a good "
                 "range, including passives and \"would have been\", with good accuracy, though \"allow to create\" "
                 "is a typical remaining slip.",
                 "I think we're comparing the best of the past with the ordinary of the present, which isn't entirely "
                 "fair. Plenty of nineteenth-century buildings were cheap and badly built, and they simply haven't "
                 "survived. That said, there is something many older buildings got right: they were built with local "
                 "materials and on a human scale, so they sit comfortably in their surroundings. The modern buildings "
                 "I like most are the ones that learn from that rather than just copying old styles. Some of the "
                 "recent timber buildings in Scandinavia are a good example: unmistakably modern, yet warm and in "
                 "proportion with the streets around them.",
                 "A fluent, well-reasoned answer that questions the comparison itself: band-8 fluency and coherence. "
                 "Vocabulary is wide and precise (\"on a human scale\", \"sit comfortably in their surroundings\"). "
                 "Complex structures, including relative clauses and \"rather than\", are used accurately and "
                 "flexibly."}),
            question(
                "Architecture",
                "Should the government control what new buildings look like?",
                {"Yes, I think the government should have some rules. If everybody can build anything they want, the "
                 "city will look very messy, for example a very tall modern building next to old houses. Especially "
                 "in the historical centre, the new buildings must to have the same style. But I think the rules must "
                 "not be too strict, because architects need some freedom to be creative.",
                 "Takes a position, gives an example and a limitation, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"messy\", \"historical centre\", \"creative\"). Grammar is generally accurate with "
                 "conditionals used correctly, but \"must to have\" is a noticeable slip and the structures are not "
                 "very varied.",
                 "To some extent, yes. In historic areas I think there should be quite strict rules about height, "
                 "materials and so on, otherwise you get a skyscraper right next to a medieval church, which can ruin "
                 "the whole area. But I wouldn't want too much control elsewhere, because some of the most "
                 "interesting buildings were controversial when they were first designed. If planners had said no to "
                 "everything unusual, cities would be pretty boring. Think of the Pompidou Centre in Paris: lots of "
                 "people hated it when it opened, and now it's one of the city's best-known landmarks.",
                 "Fluent and balanced, supporting a moderate position with reasons and an example, so fluency and "
                 "coherence are at 7. Vocabulary such as \"to some extent\", \"medieval\" and \"controversial\" is "
                 "used well. Grammar includes a mixed conditional and relative clauses with good control.",
                 "I think some control is necessary, but it should focus on how a building relates to its "
                 "surroundings rather than on taste. Rules about height, density and how a building meets the street "
                 "protect everyone's quality of life, whereas rules about style tend to produce timid, imitation "
                 "architecture. Most buildings that are loved today would never have got past a committee that only "
                 "approved what looked familiar, so planners should be wary of confusing the unfamiliar with the "
                 "ugly. Design review panels made up of architects and residents seem to me a better tool than a "
                 "rulebook, because they can judge each proposal on its merits.",
                 "Fluent and analytical, drawing a clear distinction and defending it: band-8 fluency and coherence. "
                 "Vocabulary is precise and less common (\"density\", \"timid, imitation architecture\", \"be wary "
                 "of\"). A wide range of structures, including a past conditional and \"whereas\", is used accurately "
                 "and flexibly."}),
            question(
                "Architecture",
                "How might the buildings we live in change in the future?",
                {"I think in the future buildings will be more green. They will have solar panels on the roof and "
                 "maybe gardens on the walls, to save energy and make the air more clean. Also the houses will be "
                 "smart, you can control the lights and the heating with your phone. And maybe the apartments will be "
                 "smaller, because the cities are very crowded and the land is expensive.",
                 "Speculates with relevant ideas and reasons, so it is coherent at band 6, though the answer is "
                 "mainly a list. Vocabulary is adequate (\"solar panels\", \"smart\", \"crowded\"). Grammar is mostly "
                 "accurate but simple, with errors in comparative forms (\"more green\", \"more clean\").",
                 "I think energy efficiency will be the biggest change. New homes will probably be much better "
                 "insulated and produce some of their own electricity, maybe even more than they use. I can also "
                 "imagine a lot more building with wood, because it's renewable and stores carbon, and some countries "
                 "are already building quite tall apartment blocks out of timber. Homes might also become more "
                 "flexible, with walls that can be moved as a family's needs change. I'm not sure how many people "
                 "will be able to afford all that, though. At the moment those kinds of homes are still quite "
                 "expensive to build.",
                 "Fluent and well organised, developing several predictions with reasons, so fluency and coherence "
                 "are at 7. Vocabulary such as \"insulated\", \"renewable\" and \"stores carbon\" is precise. Grammar "
                 "shows a good range of modals and passives, used accurately.",
                 "I suspect the biggest change won't be how buildings look but how they're used. As more people work "
                 "from home at least part of the time, homes will need proper work spaces, and neighbourhoods may "
                 "need shared offices and meeting rooms instead of everyone commuting into the centre. On the "
                 "technical side, buildings will almost certainly have to become far more energy-efficient, and we "
                 "may see more of them designed so they can be taken apart and reused rather than demolished. "
                 "Whether that happens quickly will depend less on the technology, which largely exists already, "
                 "than on regulation and cost.",
                 "Fluent and thoughtful, with predictions grouped and signposted (\"on the technical side\"): band-8 "
                 "fluency and coherence. Vocabulary is wide and precise (\"energy-efficient\", \"taken apart and "
                 "reused\", \"demolished\"). A wide range of structures, including \"as\" clauses, passives and "
                 "modals of probability, is handled accurately."}),
        },
    });
}

} // namespace speaking_content
