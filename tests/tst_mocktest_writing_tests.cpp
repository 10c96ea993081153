/*
 * Reads the static list from writingTests() through the 1-based helper test(n) and builds
 * WritingSitting and WritingResult values straight from its tasks. The slots pin the task data and
 * chart specs, the text shape of prompts and model essays, the submit message, time formatting,
 * result tasks with their checklist, and two word counters. sampleWordCount counts every
 * white-space-separated piece, while countWords drops pieces without a letter or digit; the last
 * slot shows where they differ.
 */
#include "core/mocktest/writing/writing_result.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "core/mocktest/writing/writing_tests.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// 1-based: test(1) is writing-1 and test(2) writing-2, as listAndTasks checks.
const WritingTest &test(int n) { return writingTests()[size_t(n - 1)]; }

// "Food 24 (0)" for every slice, joined by ", ".
QString slices(const PieChartSpec &pie) {
    QStringList out;
    for (const PieSlice &s : pie.slices)
        out << QStringLiteral("%1 %2 (%3)").arg(s.label).arg(s.value).arg(s.colorIndex);
    return out.join(QStringLiteral(", "));
}
} // namespace

// The two built-in writing tests and the logic of a sitting and of its
// results, without widgets.
class TstMocktestWritingTests : public QObject {
    Q_OBJECT
private slots:
    // Both tests share one shape: an hour, a Task 1 with a figure and no statement, a Task 2 with
    // a statement and no figure, and no task image.
    void listAndTasks() {
        const auto &tests = writingTests();
        QCOMPARE(tests.size(), size_t(2));
        QCOMPARE(tests[0].id, QStringLiteral("writing-1"));
        QCOMPARE(tests[0].title, QStringLiteral("Writing Test 1"));
        QCOMPARE(tests[0].topics, QStringLiteral("Pie charts: world spending, population & resources · Housing styles"));
        QCOMPARE(tests[1].id, QStringLiteral("writing-2"));
        QCOMPARE(tests[1].title, QStringLiteral("Writing Test 2"));
        QCOMPARE(tests[1].topics, QStringLiteral("Line graph: US jobs by sector · Tall apartment blocks"));
        for (const WritingTest &t : tests) {
            // 3600 s is the hour; minimumWords is 150 + 250 = 400 over both tasks.
            QCOMPARE(t.duration, 3600s);
            QCOMPARE(t.minimumWords(), 400);
            QCOMPARE(t.tasks.size(), size_t(2));
            const WritingTask &one = t.tasks[0], &two = t.tasks[1];
            QCOMPARE(one.number, 1);
            QCOMPARE(one.minWords, 150);
            // 1200 s and 2400 s are the 20 and 40 minutes shown in the suggested lines.
            QCOMPARE(one.suggestedTime, 1200s);
            QVERIFY(!one.statement);
            QVERIFY(one.figure);
            QVERIFY(one.samples.empty());
            QCOMPARE(two.number, 2);
            QCOMPARE(two.minWords, 250);
            QCOMPARE(two.suggestedTime, 2400s);
            QVERIFY(two.statement && !two.statement->isEmpty());
            QVERIFY(!two.figure);
            for (const WritingTask &task : t.tasks)
                QVERIFY(!task.image);
        }
        // Only writing-2's Task 2 carries model essays, three of them.
        QVERIFY(test(1).tasks[1].samples.empty());
        QCOMPARE(test(2).tasks[1].samples.size(), size_t(3));
    }

    void pieCharts() {
        const ChartFigure &figure = *test(1).tasks[0].figure;
        QCOMPARE(figure.charts.size(), size_t(3));
        // std::get throws if a chart is not a pie, which fails the slot.
        const auto &spending = std::get<PieChartSpec>(figure.charts[0]);
        const auto &population = std::get<PieChartSpec>(figure.charts[1]);
        const auto &resources = std::get<PieChartSpec>(figure.charts[2]);
        QCOMPARE(spending.title, QStringLiteral("World Spending"));
        QCOMPARE(slices(spending), QStringLiteral("Food 24 (0), Clothing 6 (1), Housing 12 (2), Transport 18 (3), Other 40 (4)"));
        QCOMPARE(population.title, QStringLiteral("World Population"));
        QCOMPARE(slices(population), QStringLiteral("Europe 14 (0), Americas 14 (1), Africa 10 (2), Asia 57 (3), Other 5 (4)"));
        QCOMPARE(resources.title, QStringLiteral("Consumption of Resources"));
        QCOMPARE(slices(resources), QStringLiteral("Other 40 (0), USA & Europe 60 (1)"));
        // Each pie sums to 100, e.g. 24 + 6 + 12 + 18 + 40 for spending and 40 + 60 for resources.
        for (const auto *pie : {&spending, &population, &resources})
            QCOMPARE(pie->total(), 100.0);
    }

    void lineChart() {
        const ChartFigure &figure = *test(2).tasks[0].figure;
        QCOMPARE(figure.charts.size(), size_t(1));
        const auto &jobs = std::get<LineChartSpec>(figure.charts[0]);
        QCOMPARE(jobs.title, QStringLiteral("Number of jobs in four sectors of the economy in the US, 1960-2020"));
        QCOMPARE(jobs.xLabels, (QStringList{"1960", "1980", "2000", "2020"}));
        QCOMPARE(jobs.xTitle, QStringLiteral("Year"));
        QCOMPARE(jobs.yTitle, QStringLiteral("Jobs in millions"));
        QCOMPARE(jobs.yMax, 25.0);
        QCOMPARE(jobs.yStep, 5.0);
        // The expected series in drawing order, each with its values per x label, colour index,
        // marker and dash.
        struct Row {
            const char *name;
            QList<double> values;
            int colour;
            LineMarker marker;
            LineDash dash;
        };
        const Row rows[] = {
            {"Manufacturing", {15, 20, 17, 13}, 3, LineMarker::circle, LineDash::solid},
            {"Retail", {6, 10, 15, 16}, 1, LineMarker::triangle, LineDash::dashed},
            {"Agriculture", {6, 3, 3, 2}, 2, LineMarker::square, LineDash::dashDot},
            {"Healthcare", {2, 5, 11, 16}, 5, LineMarker::diamond, LineDash::dotted},
        };
        QCOMPARE(jobs.series.size(), std::size(rows));
        for (size_t i = 0; i < std::size(rows); ++i) {
            const LineSeries &s = jobs.series[i];
            QCOMPARE(s.name, QString::fromUtf8(rows[i].name));
            QCOMPARE(s.values, rows[i].values);
            QCOMPARE(s.colorIndex, rows[i].colour);
            QCOMPARE(s.marker, rows[i].marker);
            QCOMPARE(s.dash, rows[i].dash);
        }
    }

    // The shape of the prompts: paragraphs split by one blank line, no
    // stray spaces; Task 1 of writing-2 and both Task 2s have two paragraphs.
    void promptsShape() {
        // Every instructions text, plus the statement where there is one, must be trimmed with no
        // double spaces and no run of three newlines; each blank-line-separated part is then a
        // non-empty paragraph with no single newline inside.
        for (const WritingTest &t : writingTests())
            for (const WritingTask &task : t.tasks) {
                const QString where = t.id + QStringLiteral(" task ") + QString::number(task.number);
                QStringList texts{task.instructions};
                if (task.statement)
                    texts << *task.statement;
                for (const QString &text : texts) {
                    QVERIFY2(!text.contains(QStringLiteral("  ")) && !text.contains(QStringLiteral("\n\n\n")) &&
                                 text == text.trimmed(),
                             qPrintable(where));
                    for (const QString &p : text.split(QStringLiteral("\n\n")))
                        QVERIFY2(!p.isEmpty() && !p.contains(QLatin1Char('\n')), qPrintable(where));
                }
            }
        // Splitting at "\n\n" gives exactly two paragraphs here.
        QCOMPARE(test(2).tasks[0].instructions.split(QStringLiteral("\n\n")).size(), 2);
        // The first paragraph of each Task 2 is its question line.
        QCOMPARE(test(1).tasks[1].instructions.split(QStringLiteral("\n\n")).first(),
                 QStringLiteral("Discuss both these views and give your own opinion."));
        QCOMPARE(test(2).tasks[1].instructions.split(QStringLiteral("\n\n")).first(),
                 QStringLiteral("To what extent do you agree or disagree?"));
        QVERIFY(test(1).tasks[0].instructions.contains(QStringLiteral("university lecturer")));
    }

    // The three model essays: titles in order, 1,700 to 1,950 characters,
    // paragraphs joined by one blank line, over the task's minimum, each with
    // a note.
    void sampleEssays() {
        // The three essays on writing-2's Task 2, whose minimum is 250 words.
        const WritingTask &task = test(2).tasks[1];
        QStringList titles;
        for (const WritingSample &s : task.samples) {
            titles << s.title;
            // Length in QString units must fall within 1700 to 1950.
            QVERIFY2(s.text.size() >= 1700 && s.text.size() <= 1950,
                     qPrintable(s.title + QStringLiteral(": %1 characters").arg(s.text.size())));
            const QStringList paragraphs = s.text.split(QStringLiteral("\n\n"));
            // At least four paragraphs, each trimmed, single-line, free of double spaces and
            // ending in a full stop.
            QVERIFY2(paragraphs.size() >= 4, qPrintable(s.title));
            for (const QString &p : paragraphs)
                QVERIFY2(!p.isEmpty() && p == p.trimmed() && !p.contains(QLatin1Char('\n')) &&
                             !p.contains(QStringLiteral("  ")) && p.endsWith(QLatin1Char('.')),
                         qPrintable(s.title + QStringLiteral(": ") + p.left(40)));
            // Counted with the page's counter, each essay must reach the task's 250-word minimum.
            QVERIFY2(countWords(s.text) >= task.minWords, qPrintable(s.title));
            // The note must be longer than 100 characters, trimmed and on one line.
            QVERIFY(s.note.size() > 100 && s.note == s.note.trimmed() && !s.note.contains(QLatin1Char('\n')));
        }
        QCOMPARE(titles, (QStringList{"Partly agree — balanced view", "Partly agree — cause and effect",
                                      "Strongly agree — one-sided"}));
        // Each holds its title's position where it states it.
        QVERIFY(task.samples[0].text.contains(QStringLiteral("I do not believe they are the best solution on their own")));
        QVERIFY(task.samples[1].text.contains(QStringLiteral("I agree with the statement up to a point")));
        QVERIFY(task.samples[2].text.contains(QStringLiteral("I am convinced that tall apartment blocks are the best way")));
    }

    // Both tasks empty: the confirmation lists both; exactly at the minimum a
    // task is not listed, one word below it is.
    void submitMessage() {
        // A fresh sitting has both answers empty, so both tasks are listed.
        WritingSitting sitting(test(1));
        QCOMPARE(sitting.submitMessage(), QStringLiteral("Under the word limit:\n  Task 1: 0 words (needs 150)\n"
                                                         "  Task 2: 0 words (needs 250)"));
        const QString words149 = QStringLiteral("word ").repeated(149);
        // 149 pieces plus "last" make exactly 150, which is reached and drops Task 1 from the
        // message.
        sitting.setText(0, words149 + QStringLiteral("last"));
        QCOMPARE(sitting.words(0), 150);
        QVERIFY(sitting.reached(0));
        // The dash and ellipsis after 249 "x" pieces add no words, leaving 249, one short of 250.
        sitting.setText(1, QStringLiteral("x ").repeated(249) + QStringLiteral(" — …"));
        QCOMPARE(sitting.words(1), 249);
        QVERIFY(!sitting.reached(1));
        QCOMPARE(sitting.submitMessage(), QStringLiteral("Under the word limit:\n  Task 2: 249 words (needs 250)"));
        // With both minimums met the message switches to a single sentence.
        sitting.setText(1, QStringLiteral("x ").repeated(250));
        QCOMPARE(sitting.submitMessage(), QStringLiteral("Both tasks are over the word limit."));
        // Handed over as typed.
        sitting.setText(0, QStringLiteral("  Hello\n"));
        QCOMPARE(sitting.answers().at(1), QStringLiteral("  Hello\n"));
        // Task 2's 2400 s reads as 40 minutes.
        QCOMPARE(WritingSitting::suggestedLine(test(1).tasks[1]), QStringLiteral("Suggested: 40 minutes"));
    }

    // Minutes stay unpadded and may pass 59, seconds have two digits: 425 s is 7 min 5 s, "7:05",
    // and 3600 s is "60:00".
    void timeUsed_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("65 s") << 65 << "1:05";
        QTest::newRow("7 min 5 s") << 425 << "7:05";
        QTest::newRow("an hour") << 3600 << "60:00";
        QTest::newRow("none") << 0 << "0:00";
    }
    void timeUsed() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(WritingResult::formatTimeUsed(seconds), text);
    }

    // Blank, white space only, as typed, missing; the total and the ticks.
    void resultTasks() {
        const WritingTest &t = test(1);
        // Answers are passed keyed by task number, here only task 1, with 65 seconds used. "A
        // short answer." has 3 words, below 150, so neither blank nor reached; task 2 has no
        // entry, so it is blank with 0 words.
        WritingResult result(t, {{1, QStringLiteral("  A short answer. \n")}}, 65);
        QCOMPARE(result.tasks().size(), size_t(2));
        const auto &one = result.tasks()[0], &two = result.tasks()[1];
        QCOMPARE(one.answer, QStringLiteral("  A short answer. \n"));
        QCOMPARE(one.words, 3);
        QVERIFY(!one.blank && !one.reached);
        QVERIFY(two.blank);
        QCOMPARE(two.words, 0);
        QCOMPARE(result.totalWords(), 3);
        QCOMPARE(result.timeUsedText(), QStringLiteral("1:05"));

        // White space only counts as blank; 250 "y" pieces reach Task 2's 250, so the total is
        // 250.
        WritingResult spaces(t, {{1, QStringLiteral(" \n\n  ")}, {2, QStringLiteral("y ").repeated(250)}}, 3600);
        QVERIFY(spaces.tasks()[0].blank);
        QVERIFY(spaces.tasks()[1].reached);
        QCOMPARE(spaces.totalWords(), 250);

        // A checklist item from the second criterion; toggle flips its ticked state each call.
        const QString item = WritingResult::criteria()[1].items[0];
        QVERIFY(!result.ticked(item));
        result.toggle(item);
        QVERIFY(result.ticked(item));
        result.toggle(item);
        QVERIFY(!result.ticked(item));
        QCOMPARE(WritingResult::criteria().size(), size_t(4));
        // The label takes its number from the task's three samples.
        QCOMPARE(WritingResult::compareLabel(test(2).tasks[1]), QStringLiteral("Compare with 3 sample answers"));
    }

    // The sheet counts every piece, a lone dash included; the test page's
    // counter does not. Both split at the same white space, Unicode spaces
    // included.
    void sampleWordCounts_data() {
        // Each row gives the text, the sampleWordCount result and the countWords result.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("words");
        // Towers, help, —, but, not, alone., Yes. are 7 pieces; countWords drops the dash, giving
        // 6.
        QTest::newRow("lone dash") << QStringLiteral("  Towers help — but not alone.\n\nYes. ") << 7 << 6;
        QTest::newRow("blank") << QStringLiteral(" \n ") << 0 << 0;
        QTest::newRow("no-break space") << QStringLiteral("one\u00A0two") << 2 << 2;
        QTest::newRow("narrow no-break space") << QStringLiteral("10\u202Fkm") << 2 << 2;
        // U+3000 and U+FEFF both split words for each counter.
        QTest::newRow("ideographic space and byte-order mark") << QStringLiteral("one\u3000two\uFEFFthree") << 3 << 3;
        QTest::newRow("zero-width space joins") << QStringLiteral("one\u200Btwo") << 1 << 1;
    }
    void sampleWordCounts() {
        QFETCH(QString, text);
        QFETCH(int, sample);
        QFETCH(int, words);
        QCOMPARE(sampleWordCount(text), sample);
        QCOMPARE(countWords(text), words);
    }
};

QUILLET_GUILESS_TEST_MAIN(TstMocktestWritingTests)
#include "tst_mocktest_writing_tests.moc"
