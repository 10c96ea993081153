// Built-in speaking test 5: Maps, Doing something in a hurry, Arriving late and managing study time.

#include "core/mocktest/speaking/speaking_test_content.h"

namespace speaking_content {

// Returns speaking test 5 as a SpeakingTest value built by one call to assemble. The interview
// part has four questions on maps. The cue card has one prompt with three bullet points. The
// discussion has six questions, three for each of two topics. Every question and the cue card
// carry six strings in the same pattern: a sample answer followed by its examiner commentary,
// three times. The commentaries place the three pairs at band 6, band 7 and band 8, in that order.
// Cue card answers mark paragraph breaks with "\n\n" inside one string.
SpeakingTest speakingTest5() {
    return assemble({
        .number = 5,
        .topics = "Maps \u00b7 Doing something in a hurry \u00b7 Arriving late and managing study time",
        .interviewTopic = "Maps",
        .interview = {
            question(
                "How often do you use maps?",
                {"I use maps almost every day, but only on my phone. For example, when I need to go to a new place, I "
                 "put the address in the app and it shows me the way. Also I check the traffic before I drive to "
                 "work, because in my city the traffic is terrible in the morning. I don't remember when I used a "
                 "paper map last time.",
                 "Answers directly with examples, so it is coherent at band 6, with basic linking (\"for example\", "
                 "\"also\", \"because\"). Vocabulary is adequate (\"address\", \"traffic\"). Grammar is generally "
                 "accurate but mostly simple, and word order slips in \"when I used a paper map last time\".",
                 "Pretty much every day, although I don't always think of it as using a map. I check the bus times "
                 "and the route on my phone before I leave the house, and if I'm meeting friends somewhere new, I'll "
                 "look at the street view beforehand so I know what the place looks like. I only use a proper map "
                 "when I go hiking, because there's often no signal in the mountains.",
                 "Fluent and extended with examples and an exception, so fluency and coherence are at 7. Vocabulary "
                 "such as \"beforehand\", \"street view\" and \"no signal\" is used naturally. Grammar is varied and "
                 "accurate, with conditionals and purpose clauses, though the range stays fairly safe.",
                 "Constantly, but almost never consciously. The map on my phone has become such a part of how I move "
                 "around that I sometimes worry I've lost the ability to navigate without it. I noticed it last month "
                 "when my battery died in a part of town I thought I knew well, and I genuinely struggled to work out "
                 "which direction I was facing. It was a bit of a wake-up call.",
                 "Fluent and reflective, with a personal example that supports the point: band-8 fluency and "
                 "coherence. Vocabulary is precise and idiomatic (\"navigate\", \"work out\", \"a wake-up call\"). A "
                 "wide range of structures, including \"such... that\" and embedded questions, is used accurately."}),
            question(
                "Do you prefer paper maps or maps on your phone?",
                {"I prefer maps on my phone because they are more easy to use. You can see where you are exactly and "
                 "the app tells you where to turn. With a paper map I always get lost, because I don't know which "
                 "direction I am looking. But paper maps are good if your phone has no battery, so maybe it is good "
                 "to have one in the car.",
                 "Gives a preference, reasons and an exception, so it is coherent at band 6. Vocabulary is adequate "
                 "(\"direction\", \"battery\"). Errors such as \"more easy\" and \"which direction I am looking\" are "
                 "noticeable but do not cause misunderstanding, and the structures are fairly simple.",
                 "For everyday things, my phone, definitely. It's quicker, it's always up to date and it tells you "
                 "about traffic jams and road works. But when I'm planning a trip, I actually prefer a big paper map "
                 "spread out on the table. You can see the whole area at once and get a much better sense of how "
                 "places relate to each other, which is hard on a small screen.",
                 "Fluent and balanced, distinguishing two situations, so fluency and coherence are at 7. Vocabulary "
                 "such as \"up to date\", \"spread out\" and \"get a much better sense of\" is natural. Grammar is "
                 "varied and accurate, with a relative clause commenting on a whole idea, though it does not take "
                 "many risks.",
                 "Honestly, it depends on whether I want to get somewhere or understand somewhere. For getting from A "
                 "to B, the phone is unbeatable. But I've grown quite fond of paper maps for walking holidays, "
                 "because you have to engage with them: you notice the shape of the hills, the old footpaths, the "
                 "names of villages, and you build up a mental picture of the place that stays with you long after "
                 "the trip.",
                 "Fluent and thoughtful, with a neat distinction at the start that shapes the answer: band-8 fluency "
                 "and coherence. Vocabulary is precise and idiomatic (\"from A to B\", \"unbeatable\", \"grown quite "
                 "fond of\", \"a mental picture\"). A wide range of structures, including a series of parallel "
                 "clauses, is accurate and has a natural spoken rhythm."}),
            question(
                "Are you good at finding your way in a new place?",
                {"Not really. I have a bad sense of direction, my friends always laugh at me. When I go out from a "
                 "metro station, I never know which way I should go, so I need to check my phone. My brother is very "
                 "good, he can remember the way after he goes one time. I don't know how he does it.",
                 "A relevant answer with a personal comparison, so it is coherent at band 6. Vocabulary includes a "
                 "good phrase (\"sense of direction\") but is otherwise basic. Errors such as \"go out from\" and "
                 "\"after he goes one time\" are noticeable, and sentences are often joined with commas.",
                 "I'd say I'm reasonably good, as long as I can see some landmarks. If there's a river, a tall "
                 "building or a hill, I can usually work out where I am. Where I struggle is in places where all the "
                 "streets look the same, like some modern suburbs, and I've definitely ended up walking in circles a "
                 "few times. I'm better than I used to be, though, because I travel quite a lot for work.",
                 "Fluent, with a qualified answer and examples, so fluency and coherence are at 7. Vocabulary such as "
                 "\"landmarks\", \"suburbs\" and \"walking in circles\" is appropriate. Grammar includes a cleft "
                 "structure (\"where I struggle is...\") and \"used to\", with good accuracy.",
                 "Surprisingly good, considering how much I rely on my phone. I think it's because I make a point of "
                 "looking at a map before I set off, so I've got a rough idea of the layout in my head. I also pay "
                 "attention to small things, a particular cafe, an unusual doorway, and use them as markers. I find "
                 "it quite satisfying to find my way back somewhere without checking anything.",
                 "Fluent and specific, explaining a skill rather than just claiming it: band-8 fluency and coherence. "
                 "Vocabulary is precise (\"make a point of\", \"the layout\", \"markers\"). Grammar is flexible and "
                 "accurate, and the short list of examples inside the sentence sounds like natural speech."}),
            question(
                "Did you learn to read maps at school?",
                {"Yes, a little bit, in geography lessons. The teacher showed us how to read the symbols, for example "
                 "for rivers, mountains and roads, and we learned about north, south and these things. In the exam we "
                 "must find places on a map. But honestly I forgot most of it, because now I only use my phone. I "
                 "think it is still useful to learn it, maybe for emergency.",
                 "Answers with detail and a comment, so it is coherent at band 6. Vocabulary is adequate "
                 "(\"symbols\", \"geography\") but imprecise in places (\"these things\"). Grammar is mostly "
                 "accurate, with errors such as \"for emergency\" and \"In the exam we must find places\" for a past "
                 "obligation that do not obscure meaning.",
                 "We did, yes, mainly in geography, and I remember we had to work out the height of hills from those "
                 "curved lines, contour lines I think they're called. To be honest, it seemed a bit pointless at the "
                 "time, but it came in really useful later when I started going walking in the mountains, because the "
                 "paths there aren't always well marked.",
                 "Fluent, with a clear memory and a later use, so fluency and coherence are at 7. Vocabulary such as "
                 "\"contour lines\", \"pointless\" and \"came in really useful\" is appropriate, and the speaker "
                 "paraphrases a word they are unsure of (\"those curved lines\"). Grammar includes passives and time "
                 "clauses used accurately.",
                 "Not properly, which I've always slightly regretted. We touched on it in geography, but it was more "
                 "about memorising symbols than really understanding the landscape. It was actually my grandfather "
                 "who taught me, on long walks when I was about ten. He'd give me the map and make me lead, even when "
                 "I took us the wrong way, and I learnt far more from getting lost than I ever did in a classroom.",
                 "Fluent and personal, contrasting school with a family experience: band-8 fluency and coherence. "
                 "Vocabulary is precise (\"touched on\", \"memorising\", \"the landscape\"). A wide range of "
                 "structures, including a cleft sentence (\"it was actually my grandfather who...\") and \"He'd give "
                 "me\" for a past habit, is accurate."}),
        },
        .card = cueCard(
            "Describe a time when you had to do something in a hurry.",
            {
                "what you had to do",
                "why you had to hurry",
                "how you managed to do it",
            },
            "and explain how you felt about it.",
            {"I want to talk about a time when I had to finish a university project very quickly. It was in my second "
             "year, and we had to write a report about a company, about three thousand words.\n\n"
             "The problem was that I started it early, but two days before the deadline my laptop stopped working and "
             "I lost almost everything, because I didn't save it in the cloud. I was really shocking, I wanted to cry. "
             "I had only two days to write everything again, and I also had an exam in the same week.\n\n"
             "So I borrowed the laptop of my roommate and I worked in the library from morning until the library "
             "closed. Luckily I still had my notes in my notebook, so I remembered the main ideas. I didn't sleep a "
             "lot, maybe four hours every night, and I drank a lot of coffee. My friend helped me to check the "
             "grammar and the references. Finally I submitted it one hour before the deadline.\n\n"
             "When I submitted it I felt very relieved, but also very tired. I got a good mark, not excellent, but "
             "good. From this experience I learned that I must always save my work in two places, and now I do it "
             "every time.",
             "Keeps going without long pauses and tells the story in a clear order, so fluency and coherence are at "
             "band 6, though it relies on \"so\", \"and\" and \"also\". Vocabulary is adequate (\"deadline\", "
             "\"submitted\", \"relieved\") but mostly common. Grammar mixes simple and complex sentences with "
             "errors (\"the laptop of my roommate\", \"I was really shocking\") that do not block meaning.",
             "I'm going to talk about the morning I nearly missed a flight to my best friend's wedding. The wedding "
             "was in another country, and I had a flight at seven in the morning, so I'd set two alarms. "
             "Unfortunately, there was a power cut during the night, my phone didn't charge, and I woke up at ten to "
             "five, when I was supposed to be leaving for the airport.\n\n"
             "I had about fifteen minutes to get ready, and I still hadn't finished packing, which was completely my "
             "own fault. So I just threw everything I could see into my suitcase, got dressed in the dark and called "
             "a taxi. The driver was brilliant. When I told him what had happened, he took some back roads for "
             "avoiding the traffic, and we got to the airport just as check-in was closing.\n\n"
             "Of course, when I unpacked at the hotel, I discovered I'd brought two left shoes from different pairs "
             "and no phone charger, so I had to do some emergency shopping before the wedding.\n\n"
             "At the time I was in a complete panic, and my heart was pounding the whole way to the airport. But "
             "looking back, it's quite a funny story, and I told it in my speech at the reception. It definitely "
             "taught me to pack the night before, though.",
             "Speaks at length without effort and builds the story to a humorous ending, so fluency and coherence are "
             "at 7. Vocabulary such as \"a power cut\", \"back roads\", \"in a complete panic\" and \"pounding\" is "
             "used well. Grammar shows a good range, including the past perfect and \"was supposed to\", and is "
             "mostly accurate (\"for avoiding the traffic\" is a slip), though the structures are not especially "
             "adventurous.",
             "The one that comes to mind is a presentation I had to rebuild almost from scratch at work, with about "
             "an hour to spare.\n\n"
             "I work for a small design agency, and we'd spent weeks preparing a pitch for a potential client, a "
             "chain of bookshops. On the morning of the meeting, their marketing director emailed to say that the "
             "company had just been bought by a larger group and that what they really wanted now was a proposal for "
             "their online shop, not their physical stores. So most of what we'd prepared had suddenly become "
             "irrelevant.\n\n"
             "There was no question of postponing, so my manager and I divided up the work. I stripped the "
             "presentation down to the ideas that still applied and reframed them around online shopping, while she "
             "pulled together some figures and examples from previous projects. We didn't aim for perfection; we "
             "aimed for something clear and convincing, and we rehearsed it once in the taxi on the way there.\n\n"
             "Oddly enough, I felt calmer than I usually do before a big meeting, probably because there simply "
             "wasn't time to overthink it. The client appreciated how quickly we'd adapted, and we won the contract. "
             "It taught me that a tight deadline can actually sharpen your thinking, as long as you're ruthless about "
             "what really matters.",
             "Fluent and coherent throughout, with a clear problem, solution and reflection, and markers such as "
             "\"oddly enough\" that sound natural. Vocabulary is wide and precise (\"from scratch\", \"a pitch\", "
             "\"reframed\", \"overthink\", \"ruthless\"). A wide range of structures (the past perfect, reported "
             "speech, \"there was no question of\") is used flexibly and accurately, with hardly any errors."}),
        .discussionTopic = nullptr,
        .discussion = {
            question(
                "Arriving late",
                "Why are some people always late?",
                {"I think some people are not good at organising their time. They always think they have more time "
                 "than they really have, so they leave from the house too late. Also some people don't care very much, "
                 "they think it is not a big problem if they come ten minutes late. And sometimes it is not their "
                 "fault, for example the traffic or the public transport is late.",
                 "Gives several relevant reasons, so it is coherent at band 6, though they are listed with \"also\" "
                 "and \"and sometimes\". Vocabulary is adequate (\"organising their time\", \"fault\"). Grammar is "
                 "generally accurate with some complex sentences, apart from \"leave from the house\", but there is "
                 "little variety.",
                 "I think there are a few different types. Some people are just optimistic about time. They genuinely "
                 "believe they can get across the city in twenty minutes, even though it's never once taken less than "
                 "forty. Others try to squeeze in one more thing before they leave, like answering an email. And I "
                 "suspect a few people are late because, deep down, they don't really want to go wherever they're "
                 "going. I used to be one of the optimists myself, until I started timing my journeys and realised "
                 "how wrong my estimates had been all along.",
                 "Fluent and well organised, grouping the ideas into types, so fluency and coherence are at 7. "
                 "Vocabulary such as \"squeeze in\" and \"deep down\" is idiomatic and appropriate. Grammar includes "
                 "the present perfect, \"even though\" and \"wherever\", with good accuracy.",
                 "Research on this suggests it's rarely about laziness. A lot of chronically late people "
                 "consistently underestimate how long tasks take. They remember the one time the journey took "
                 "fifteen minutes and plan around that, rather than the usual half an hour. For them, planning "
                 "backwards from the arrival time, with a buffer for the unexpected, tends to work better than "
                 "willpower. There's also a personality side: some people find waiting so unbearable that they'd "
                 "rather arrive slightly late than early and have nothing to do. Understanding that can make it a "
                 "bit less infuriating when you're the one waiting.",
                 "A fluent, analytical answer that explains behaviour rather than judging it, with a wry conclusion: "
                 "band-8 fluency and coherence. Vocabulary is wide and precise (\"chronically\", \"underestimate\", "
                 "\"unbearable\", \"infuriating\"). A wide range of structures, including \"they'd rather... than\" "
                 "and a gerund subject, is used accurately, and the claim is suitably hedged."}),
            question(
                "Arriving late",
                "Is being late considered rude in your country?",
                {"It depends on the situation. For work or for appointment with a doctor, you must be on time, if you "
                 "are late it is not polite. But with friends or family, is normal to be late, maybe "
                 "twenty or thirty minutes, nobody is angry. If you invite people for dinner at eight, they will come "
                 "at half past eight, it is our culture. Um, but with young people it's changing a little, because "
                 "everybody sends a message when they are late.",
                 "Distinguishes situations with examples, so it is coherent at band 6. Vocabulary is adequate "
                 "(\"polite\", \"on time\"). Grammar includes conditionals used correctly, but there are errors (\"for "
                 "appointment with a doctor\", \"is normal to be late\") and frequent comma-joined sentences.",
                 "In business situations, definitely. If you turn up late for an interview, it's pretty much "
                 "guaranteed to make a bad impression. But socially, people are much more relaxed. If you're invited "
                 "to a party, arriving exactly on time can actually be a bit awkward, because the hosts probably "
                 "won't be ready. I think that difference can be confusing for visitors from countries where being "
                 "punctual matters in every situation. A colleague of mine from abroad came to dinner at my flat "
                 "once and arrived at exactly seven, while I was still cooking. We laughed about it afterwards, but "
                 "it shows how different the expectations can be.",
                 "Fluent and comparative, with clear examples, so fluency and coherence are at 7. Vocabulary such as "
                 "\"turn up\", \"make a bad impression\", \"awkward\" and \"punctual\" is appropriate. Grammar shows "
                 "good control of conditionals and gerunds as subjects.",
                 "Very much so, and increasingly so. My parents' generation had a fairly flexible attitude, at least "
                 "socially, but now that everyone has a phone, the expectation is that if you're going to be late, "
                 "you let people know. So it's less the lateness itself that's considered rude than the failure to "
                 "warn anyone. Turning up half an hour late without a message would be seen as quite disrespectful, "
                 "whereas a quick text saying you're running ten minutes behind is perfectly acceptable. In a "
                 "sense, technology has raised the bar: since keeping people informed costs nothing, not bothering "
                 "to do so looks like a choice.",
                 "Fluent and nuanced, identifying a precise distinction: band-8 fluency and coherence. Vocabulary is "
                 "precise (\"very much so\", \"disrespectful\", \"running ten minutes behind\"). A wide range of "
                 "structures, including \"it's less... than...\" and a \"whereas\" contrast, is used accurately and "
                 "naturally."}),
            question(
                "Arriving late",
                "What should happen to students or employees who are often late?",
                {"First, I think the teacher or the manager should talk with them and ask why they are late, because "
                 "maybe they have a problem, for example a family problem or a long journey. If they are late again "
                 "and again without good reason, then they should get a warning. For employees, maybe the company can "
                 "cut some money from their salary. But for students it's different, they can't, I mean, the school "
                 "can't take money, so maybe they stay after class.",
                 "Suggests a sequence of actions with reasons, so it is coherent at band 6, and \"first\" and "
                 "\"then\" help the listener, despite a self-correction (\"they can't, I mean, the school can't\"). "
                 "Vocabulary is adequate (\"warning\", \"salary\") with a slip (\"cut some money from\"). Grammar "
                 "uses conditionals and modals with reasonable accuracy.",
                 "I think the first step should always be a private conversation, because there might be a genuine "
                 "reason, like caring for a relative or an unreliable bus service. If that's the case, a bit of "
                 "flexibility with start times could solve the problem. But if someone's just disorganised, there "
                 "need to be clear consequences, otherwise it's unfair on everyone who makes the effort to arrive "
                 "on time. For students, that might mean having to make up the lost time at lunch, which tends to "
                 "work quite quickly. Punishing someone publicly, on the other hand, usually just makes them "
                 "resentful.",
                 "Fluent and reasoned, considering different causes and responses, so fluency and coherence are at 7. "
                 "Vocabulary such as \"genuine reason\", \"flexibility\" and \"clear consequences\" is appropriate. "
                 "Grammar is varied and accurate, with conditionals and modals, within a fairly standard range.",
                 "I'd start by asking whether the lateness actually matters. In a school, or in a job where others "
                 "depend on you being there, it clearly does, and persistent lateness should lead to consequences "
                 "that escalate, from a conversation to a formal warning. But in a lot of office jobs, insisting on a "
                 "rigid start time when the work could be done just as well between ten and six seems "
                 "counterproductive. Sometimes the fairest solution is to judge people on what they deliver, not when "
                 "they arrive. That, of course, only works where the results can actually be measured.",
                 "A fluent, sophisticated answer that questions the premise before answering it: band-8 fluency and "
                 "coherence. Vocabulary is wide and precise (\"persistent\", \"escalate\", \"counterproductive\", "
                 "\"what they deliver\"). A wide range of structures, including embedded questions and a long gerund "
                 "subject, is used flexibly and accurately."}),
            question(
                "Managing study time",
                "What are the best ways for students to manage their study time?",
                {"I think the best way is to make a plan. For example, every week you write which subjects you will "
                 "study every day and how many hours. Also it is important to take breaks, because if you study for "
                 "five hours without break you cannot concentrate. And students should turn off their phone when they "
                 "study, because social media takes a lot of time.",
                 "Gives several relevant suggestions with reasons, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"concentrate\", \"take breaks\"). Grammar is generally accurate with some errors "
                 "(\"without break\") and relies on \"because\" and \"also\" to connect ideas.",
                 "I think breaking big tasks into smaller ones makes a huge difference. If you've got an essay due in "
                 "a month, it's very easy to put it off, but if you decide to do the reading this week and write the "
                 "introduction next week, it feels much more manageable. Studying in short, focused blocks also works "
                 "well for a lot of people, say forty minutes followed by a short break, rather than trying to study "
                 "all evening with constant interruptions.",
                 "Fluent, with a clear main idea and a concrete example, so fluency and coherence are at 7. "
                 "Vocabulary such as \"put it off\", \"manageable\" and \"focused blocks\" is precise and natural. "
                 "Grammar includes conditionals and gerunds as subjects, mostly accurate.",
                 "The most effective thing I've found is to plan around energy rather than just time. Most people "
                 "have a couple of hours a day when they think most clearly, and protecting those hours for the "
                 "hardest work, with the phone in another room, achieves far more than a whole day of half-hearted "
                 "studying. The other key is to be realistic. A timetable that fills every minute looks impressive on "
                 "paper but collapses the first time something unexpected happens, so it's better to build in some "
                 "slack. A plan you can actually keep is worth more than a perfect one you abandon by Wednesday.",
                 "Fluent and original, developing two clear principles with reasons: band-8 fluency and coherence. "
                 "Vocabulary is wide and idiomatic (\"half-hearted\", \"looks impressive on paper\", \"build in some "
                 "slack\"). A wide range of structures, including a long gerund subject (\"protecting those hours... "
                 "achieves...\"), is used accurately."}),
            question(
                "Managing study time",
                "Why do many students leave their work until the last minute?",
                {"I think because they are lazy sometimes, and there are many distractions, like games and social "
                 "media. When the deadline is far, they think they have a lot of time, so they do other things. And "
                 "some students work better under pressure, they say that they have more ideas when the time is "
                 "short. I was also like this at university, I always start my essays the night before.",
                 "Offers relevant reasons and a personal comment, so it is coherent at band 6, though the linking "
                 "is simple. Vocabulary is adequate (\"distractions\", \"under pressure\"). Grammar includes some "
                 "complex sentences, with slips such as \"the deadline is far\" and \"I always start\" for a past "
                 "habit.",
                 "It's usually not laziness, in my opinion. Often students are anxious about doing the work badly, so "
                 "they avoid starting it, because as long as they haven't started, they can't fail. There's also the "
                 "fact that a deadline in three weeks doesn't feel real, whereas a deadline tomorrow creates a kind "
                 "of adrenaline that helps some people focus. Unfortunately, the quality of the work usually "
                 "suffers. I'm guilty of this myself. At university I once wrote a whole essay the night before it "
                 "was due, and although I got it in on time, I could see afterwards how much better it could have "
                 "been.",
                 "Fluent and thoughtful, challenging the obvious explanation, so fluency and coherence are at 7. "
                 "Vocabulary such as \"anxious\", \"adrenaline\" and \"suffers\" is used appropriately. Grammar "
                 "includes \"as long as\" and \"whereas\" clauses, mostly accurate, with a good range.",
                 "Partly it's just human nature: we value rewards now far more than rewards later, so an evening with "
                 "friends easily beats an essay that isn't due for a fortnight. But I think perfectionism plays a "
                 "bigger role than people realise. If you're afraid your work won't be good enough, putting it off "
                 "protects you from finding out, and at the last minute you have a ready-made excuse. Ironically, "
                 "it's often the most capable students who fall into that trap. Breaking a task into very small "
                 "first steps can help, because it lowers the stakes of simply getting started.",
                 "Fluent and insightful, combining a general principle with a less obvious cause: band-8 fluency and "
                 "coherence. Vocabulary is precise and less common (\"perfectionism\", \"a ready-made excuse\", "
                 "\"fall into that trap\"). A wide range of structures, including a cleft sentence (\"it's often the "
                 "most capable students who...\"), is accurate."}),
            question(
                "Managing study time",
                "Should parents help their children to plan their study time?",
                {"Yes, I think parents should help, especially when the children are young. Small children don't know "
                 "how to organise their time, so the parents can make a timetable with them. But when they are "
                 "teenagers, the parents should give them more freedom, because they need to learn being responsible. "
                 "If the parents control everything, the children will not learn it. My parents, um, they checked "
                 "my homework every day until I was fifteen, and honestly I was not happy about it.",
                 "A clear position that changes with the child's age, so it is coherent at band 6. Vocabulary is "
                 "adequate (\"timetable\", \"responsible\"). Grammar is generally accurate, with conditionals used "
                 "correctly, but the range of structures is limited, \"learn being responsible\" is a slip and \"learn "
                 "it\" is vague.",
                 "Up to a point. With younger children, I think it's really helpful if parents sit down with them and "
                 "show them how to plan a week, because it's a skill that nobody is born with. But as children get "
                 "older, parents need to step back gradually. Otherwise you end up with university students who've "
                 "never had to organise themselves and really struggle when there's nobody checking up on them. I "
                 "saw that happen to a couple of people in my first year, and it took them months to get into a "
                 "routine. So the aim should really be for parents to make themselves unnecessary.",
                 "Fluent and balanced, with a clear progression, so fluency and coherence are at 7. Vocabulary such "
                 "as \"up to a point\", \"step back\" and \"checking up on\" is idiomatic. Grammar shows a good "
                 "range, including relative clauses and the present perfect, mostly accurate.",
                 "I think they should help children learn to plan, which isn't the same as planning for them. A "
                 "parent who draws up a detailed timetable and then enforces it may get better results in the short "
                 "term, but the child learns obedience rather than self-management. It's more useful to help them "
                 "reflect: what took longer than they expected, which times of day worked best. That way, by the time "
                 "they're sixteen or seventeen, the planning is genuinely theirs. And if the system they build for "
                 "themselves looks nothing like the one their parents would have chosen, that's fine, as long as it "
                 "works.",
                 "Fluent and precise, drawing a key distinction and explaining it: band-8 fluency and coherence. "
                 "Vocabulary is wide and precise (\"draws up\", \"enforces\", \"obedience rather than "
                 "self-management\"). A wide range of structures, including embedded questions and \"by the time\", "
                 "is used accurately and flexibly."}),
        },
    });
}

} // namespace speaking_content
