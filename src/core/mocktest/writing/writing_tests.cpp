/*
 * Builds the two writing tests the app ships with from literal text and chart values, and hands
 * them out through one vector built on first use. Small helpers turn UTF-8 literals into QString,
 * join paragraphs, and fill pie slices and line series. Each test builder then reads as its tasks'
 * content: a Task 1 with a chart figure and no statement, and a Task 2 with a statement and
 * instructions.
 */
#include "core/mocktest/writing/writing_tests.h"

// The two built-in writing tests. The chart data are the figures the tasks
// describe; the sample essays answer Task 2 of "writing-2", each from the
// position its title names.

namespace {

// Literals are read as UTF-8 because several contain characters outside ASCII, such as the dash in
// sample titles and the middle dot in test summaries.
QString s(const char *text) { return QString::fromUtf8(text); }

// Paragraphs joined by a blank line, as the pages split them.
QString paragraphs(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *p : list)
        out << s(p);
    // Two paragraphs give "A\n\nB". An empty list gives an empty string, and a single paragraph
    // comes back with no separator.
    return out.join(QStringLiteral("\n\n"));
}

PieChartSpec pie(const char *title, std::initializer_list<std::pair<const char *, double>> slices) {
    PieChartSpec chart;
    chart.title = s(title);
    // The colour index restarts at 0 for each chart and follows slice order. In World Spending,
    // Food is 0 and Other is 4, while in Consumption of Resources Other is 0.
    int colour = 0;
    for (const auto &[label, value] : slices)
        chart.slices.push_back({s(label), value, colour++});
    return chart;
}

LineSeries series(const char *name, QList<double> values, int colour, LineMarker marker, LineDash dash) {
    // The braces fill LineSeries's members in the order it declares them, so the arguments must
    // keep that order.
    return {s(name), std::move(values), colour, marker, dash};
}

// Used as the second paragraph of both Task 2 instructions.
const char *const kTask2Instructions = "Give reasons for your answer and include any relevant examples from your "
                                       "own knowledge or experience.";

// Test 1 pairs a three-pie report task with a discussion essay on housing styles, and neither task
// is given sample answers.
WritingTest writingTest1() {
    WritingTask task1;
    task1.number = 1;
    // Task 1 has no statement, so WritingSitting::prompt falls back to these two paragraphs for
    // it.
    task1.instructions =
        paragraphs({"The pie charts below give information about world spending, the distribution of the "
                    "world's population and the consumption of the world's resources.",
                    "Write a report for a university lecturer describing the information shown."});
    // Three pies in one figure, in the order listed. Each chart's values add up to 100:
    // 24+6+12+18+40, 14+14+10+57+5, and 40+60.
    task1.figure = ChartFigure{{
        pie("World Spending", {{"Food", 24}, {"Clothing", 6}, {"Housing", 12}, {"Transport", 18}, {"Other", 40}}),
        pie("World Population", {{"Europe", 14}, {"Americas", 14}, {"Africa", 10}, {"Asia", 57}, {"Other", 5}}),
        pie("Consumption of Resources", {{"Other", 40}, {"USA & Europe", 60}}),
    }};
    task1.minWords = 150;
    // 1200 seconds shows as "Suggested: 20 minutes", and Task 2's 2400 shows as 40. Together they
    // equal the Seconds(3600) given when the test is returned.
    task1.suggestedTime = Seconds(1200);

    WritingTask task2;
    task2.number = 2;
    // prompt() returns this statement rather than the instructions below.
    task2.statement = s("Some people think that new houses should be built in the same style as the older "
                        "buildings around them. Others believe that people should be free to build their homes "
                        "in any style they choose.");
    // The task's own question line comes first, then the shared reasons paragraph, separated by a
    // blank line.
    task2.instructions = paragraphs({"Discuss both these views and give your own opinion.", kTask2Instructions});
    task2.minWords = 250;
    task2.suggestedTime = Seconds(2400);

    // "writing-1" is the id the test list names. The summary joins the two tasks' subjects with a
    // middle dot.
    return {s("writing-1"), s("Writing Test 1"),
            s("Pie charts: world spending, population & resources · Housing styles"), Seconds(3600), {task1, task2}};
}

// Three samples, each braced as a title, the essay as paragraphs joined by blank lines, and a
// closing note on how that essay is built. Attached to writing-2's Task 2, they make its compare
// label read "Compare with 3 sample answers".
std::vector<WritingSample> towerSamples() {
    // The samples keep this order. The three essays run to five, five and six paragraphs.
    return {
        {s("Partly agree — balanced view"),
         paragraphs({
             "As more and more people move to cities in search of work, finding room to house them has become "
             "one of the most urgent problems that city governments face. Tall apartment blocks are often "
             "presented as the obvious answer. I accept that they have an important part to play, but I do not "
             "believe they are the best solution on their own.",
             "The case for building upwards is largely a matter of space. Land in city centres is scarce and "
             "expensive, yet a single tower can accommodate several hundred families on a plot that would otherwise "
             "hold only a handful of houses. Concentrating people in this way also supports public transport and "
             "local shops, because more residents live within walking distance of them. Hong Kong, where most "
             "people live in high-rise blocks, shows that this model can work on a vast scale.",
             "On the other hand, towers bring problems that are easy to underestimate. Lifts, fire safety "
             "systems and outer walls all need constant investment, and where maintenance is neglected, as it "
             "was on many post-war estates in Britain, the blocks decline quickly. Families with young children and "
             "elderly people may also feel cut off many floors above the street. Moreover, a tower takes years to "
             "plan and build, so it does little for people who need a home now.",
             "I therefore think cities should treat tall buildings as one tool among several. Blocks of five "
             "to eight storeys can reach high densities while keeping a human scale, and turning empty offices "
             "into flats adds homes without adding height. The very tallest towers are best kept for sites next "
             "to major stations.",
             "In conclusion, tall apartment blocks can help large cities to house their growing populations, but "
             "they should not be the only answer. The best results come from a mix of building types, planned "
             "together with the schools, clinics and transport that residents need.",
         }),
         s("The writer's position appears in the first paragraph and again in the conclusion, so the reader "
           "never has to guess it. One paragraph gives the case for towers and one the problems, and the "
           "fourth turns both into the writer's own proposal: this is what lifts a balanced essay above a "
           "list of advantages and disadvantages.")},
        {s("Partly agree — cause and effect"),
         paragraphs({
             "Large cities run short of homes for two main reasons: people keep arriving in search of work, "
             "and the supply of land for building cannot expand to match. Tall apartment blocks respond "
             "directly to the second cause, so I agree with the statement up to a point, although I doubt that they "
             "can solve the problem without the help of other policies.",
             "Because a tower fits far more households onto the same ground area, it eases the pressure that "
             "drives up land prices. When many new flats come onto the market in one district, rents tend to "
             "level off, and young workers are less likely to be pushed out to distant suburbs. This in turn "
             "shortens journeys to work and reduces traffic, since more people can reach their jobs by bus or "
             "train.",
             "However, these effects are not automatic. If towers are built as luxury developments, many flats "
             "are bought as investments and left empty, so the supply of affordable homes barely changes; in "
             "London, for instance, several new riverside towers have been criticised for exactly this. A "
             "sudden rise in residents also strains local schools, clinics and water supplies, and where "
             "these are not expanded, the result is overcrowding rather than better living conditions.",
             "It follows that height works only under the right conditions. Authorities should require a "
             "share of affordable flats in every new block and build transport links before the residents "
             "move in. Seoul, for example, has served many of its high-rise districts with new subway lines, "
             "which has made dense living far more attractive.",
             "Overall, tall apartment blocks tackle one of the main causes of the housing shortage, the lack "
             "of land, but whether they help depends on how they are planned and who they are built for. With "
             "firm regulation, they can be a highly effective solution.",
         }),
         s("The essay is built on cause and effect. The introduction names the two causes of the shortage; "
           "the second paragraph follows one chain of effects from towers, signposted with \"because\" and "
           "\"this in turn\"; the third shows two ways those effects can fail; and the fourth draws the "
           "practical consequence with \"it follows that\" and turns it into recommendations. The conclusion "
           "returns to the cause that towers address, so the essay holds together as a single argument.")},
        {s("Strongly agree — one-sided"),
         paragraphs({
             "Few problems facing modern cities are as pressing as the lack of affordable housing. In my view, "
             "building tall apartment blocks is clearly the most effective way to meet this need, for reasons "
             "of land, cost and the environment.",
             "The most compelling argument is that there is no other way to fit enough homes onto the land a "
             "city has. Spreading outwards swallows farmland and green space and pushes new residents ever "
             "further from their jobs; cities that have expanded in this way, such as many in North America, now "
             "depend heavily on cars. Singapore, where about eight in ten people live in high-rise public "
             "flats, shows that building upwards can give almost every family a secure home.",
             "Tall blocks are also more economical than they first appear. Although a tower is expensive to "
             "construct, the price of the land, the largest cost in any major city, is shared among hundreds "
             "of flats, and one compact site needs far fewer roads and pipes than a sprawling suburb. Building "
             "upwards also lets councils make full use of plots near stations, where demand is highest.",
             "Finally, high-density housing is kinder to the environment. Flats share walls, floors and "
             "ceilings, so they need less energy to heat, and their residents are more likely to walk or take "
             "public transport than to drive. Dense neighbourhoods also make district heating and recycling "
             "schemes easier to run. As cities try to cut their carbon emissions, this advantage "
             "will only grow in importance.",
             "Critics point to the neglected tower estates of the past, but those failures came from poor "
             "management, not from height itself. Modern towers with good design, shared gardens and proper "
             "upkeep are attractive places to live.",
             "Taking all of this into account, I am convinced that tall apartment blocks are the best way to "
             "house the growing populations of large cities, since they make the most of scarce land, spread "
             "its cost across many households and cut emissions.",
         }),
         s("A one-sided essay can score as well as a balanced one when its view is fully developed. Each of "
           "the three reasons announced in the introduction gets its own paragraph with an explanation or an "
           "example, the opposing view is raised only to be answered, and the conclusion sums up the three "
           "reasons, so the position stays the same from the first line to the last.")},
    };
}

// Test 2 pairs a line-graph summary with a to-what-extent essay on tall apartment blocks.
WritingTest writingTest2() {
    WritingTask task1;
    task1.number = 1;
    // Again Task 1 has no statement, so its prompt is these two paragraphs.
    task1.instructions =
        paragraphs({"The graph below shows the number of jobs in four sectors of the economy in the United "
                    "States between 1960 and 2020.",
                    "Summarise the information by selecting and reporting the main features, and make comparisons "
                    "where relevant."});
    LineChartSpec jobs;
    jobs.title = s("Number of jobs in four sectors of the economy in the US, 1960-2020");
    // Four year labels, matching the four values in each series below one for one.
    jobs.xLabels = {s("1960"), s("1980"), s("2000"), s("2020")};
    jobs.xTitle = s("Year");
    jobs.yTitle = s("Jobs in millions");
    // 25 is above the highest value, 20 (Manufacturing in 1980), and is five steps of yStep.
    jobs.yMax = 25;
    jobs.yStep = 5;
    // Each series gets its own colour index, marker and dash pattern, and none of the four repeats
    // another's marker or dash.
    jobs.series = {
        series("Manufacturing", {15, 20, 17, 13}, 3, LineMarker::circle, LineDash::solid),
        series("Retail", {6, 10, 15, 16}, 1, LineMarker::triangle, LineDash::dashed),
        series("Agriculture", {6, 3, 3, 2}, 2, LineMarker::square, LineDash::dashDot),
        series("Healthcare", {2, 5, 11, 16}, 5, LineMarker::diamond, LineDash::dotted),
    };
    // A figure holding a single chart, where test 1's figure holds three.
    task1.figure = ChartFigure{{jobs}};
    task1.minWords = 150;
    task1.suggestedTime = Seconds(1200);

    WritingTask task2;
    task2.number = 2;
    task2.statement = s("Building tall apartment blocks is the best way to provide enough homes for the growing "
                        "populations of large cities.");
    // The shared reasons paragraph follows a different question line from test 1's Task 2.
    task2.instructions = paragraphs({"To what extent do you agree or disagree?", kTask2Instructions});
    task2.minWords = 250;
    task2.suggestedTime = Seconds(2400);
    // Only this task is given samples here.
    task2.samples = towerSamples();

    // The same 3600 seconds as test 1, again the two suggested times added together.
    return {s("writing-2"), s("Writing Test 2"), s("Line graph: US jobs by sector · Tall apartment blocks"),
            Seconds(3600), {task1, task2}};
}

} // namespace

const std::vector<WritingTest> &writingTests() {
    // Built on the first call, since C++ runs a function-local static's initialiser once even with
    // threads, and kept until the program ends. The references WritingSitting and WritingResult
    // hold to a test, and WritingResult's pointers to its tasks, therefore stay valid.
    static const std::vector<WritingTest> tests = {writingTest1(), writingTest2()};
    return tests;
}
