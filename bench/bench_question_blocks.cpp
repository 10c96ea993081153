// The question views of the built-in 40-question papers: making a part's or
// passage's views (headings and one view per block) to its first painted
// frame, one keystroke in a gap field (the answer stored, the page's counts
// and badges updated as a test page does in its change callback, the view
// repainted), and a switch of the window across the table's 560 px
// threshold (layout and paint). Each figure is the median of several rounds.
//   bench_question_blocks [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 9 rounds)
#include "bench_support.h"
#include "core/mocktest/gap_texts.h"
#include "core/mocktest/listening/listening_test_service.h"
#include "core/mocktest/listening/listening_tests.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "ui/mocktest/block_text.h"
#include "ui/mocktest/gap_field.h"
#include "ui/mocktest/question_block_view.h"
#include "ui/mocktest/table_block_view.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// Times three things for each listening part and reading passage of the first built-in papers:
// building the part's question column up to its first painted frame, each keystroke typed into the
// first gap field, and one narrowing of the window that must stack the first table found. measure
// builds a Part and reuses it for the keystroke step and then the table step, in that order,
// because the table step shrinks the window. Every block view shares one change callback that
// recounts the answers into a subtitle string. main runs measure for several rounds per part
// through bench::medianOfRounds and prints one row per part; a part with no table keeps
// tableSwitch at -1 and prints a dash.
struct Result {
    QString name;
    int questions = 0;
    double firstPaint = 0, keystroke = 0, tableSwitch = -1;
};

// A part's column as a test page shows it: each group's heading and
// instructions, then one view per block, in a scroll area.
struct Part {
    QScrollArea scroll;
    QList<QuestionBlockView *> views;
    // Every block view gets the same answers, gaps and callback, so a keystroke in any gap field
    // ends in changed.
    Part(const std::vector<QuestionGroup> &groups, TestAnswers &answers, GapTexts &gaps, std::function<void()> changed) {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setSpacing(12);
        for (const QuestionGroup &g : groups) {
            layout->addWidget(new BlockText(g.heading, FontRole(18, QFont::Bold), BlockText::Ink::heading, 0, column));
            for (const QString &line : g.instructions)
                layout->addWidget(new BlockText(line, FontRole(14), BlockText::Ink::muted, 1.4, column));
            for (const ContentBlock &b : g.blocks) {
                auto *view = new QuestionBlockView(b, answers, gaps, changed);
                views << view;
                layout->addWidget(view);
            }
        }
        // The stretch keeps the blocks at their natural heights at the top when the column is
        // shorter than the viewport.
        layout->addStretch();
        // With widgetResizable the column follows the viewport's width, so the later resize to 500
        // px reaches the table's layout.
        scroll.setWidgetResizable(true);
        scroll.setWidget(column);
    }
};

Result measure(const QString &name, const std::vector<QuestionGroup> &groups, const std::function<int(const TestAnswers &)> &count) {
    Result r;
    r.name = name;
    TestAnswers answers;
    GapTexts gaps;
    QString subtitle;
    QElapsedTimer t;
    t.start();
    // The timer starts before the Part is built, so firstPaint covers construction, show and the
    // synchronous repaint.
    Part part(groups, answers, gaps, [&] { subtitle = QString::number(count(answers)) + " / 40 answered"; });
    part.scroll.resize(900, 700);
    part.scroll.show();
    part.scroll.repaint();
    r.firstPaint = bench::ms(t.nsecsElapsed());
    // Counted after the timer is read, so the count is not part of firstPaint.
    for (const QuestionGroup &g : groups)
        r.questions += int(g.questionNumbers().size());
    // Delivers the events posted during construction and show before any keystroke is timed.
    QApplication::processEvents();

    GapField *gap = nullptr;
    // Takes the first view that has a gap field; if no view has one, gap stays null and keystroke
    // stays 0.
    for (QuestionBlockView *v : part.views)
        if (!gap && !v->gapFields().isEmpty())
            gap = v->gapField(v->gapFields().first()->number());
    if (gap) {
        part.scroll.ensureWidgetVisible(gap);
        gap->edit()->setFocus();
        QApplication::processEvents();
        std::vector<double> keys;
        // Eight clicks, each timed on its own together with the repaint after it; keystroke is the
        // median of the eight.
        for (QChar c : QStringLiteral("thursday")) {
            t.restart();
            QTest::keyClick(gap->edit(), c.toLatin1());
            part.scroll.repaint();
            keys.push_back(bench::ms(t.nsecsElapsed()));
        }
        r.keystroke = bench::median(keys);
    }

    for (QuestionBlockView *v : part.views) {
        if (auto *table = v->findChild<TableBlockView *>()) {
            // Scrolled into view first so that the timed repaint covers the table.
            part.scroll.ensureWidgetVisible(table);
            QApplication::processEvents();
            t.restart();
            // From 900 px to 500 px crosses the 560 px threshold; sending the posted layout
            // requests makes the layout run inside the timed span.
            part.scroll.resize(500, 700);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            part.scroll.repaint();
            r.tableSwitch = bench::ms(t.nsecsElapsed());
            // Stops the whole run if the table did not stack, so no figure is reported for a
            // switch that never happened.
            if (!table->isStacked())
                qFatal("the table did not stack");
            break;
        }
    }
    return r;
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 9);
    // Applied before any view is made, so every round is built under the same default theme.
    AppTheme::instance().apply(ThemeSettings{});
    QTextStream out(stdout);
    out << "  part                         questions  first paint  keystroke  table switch   (ms, median of " << rounds << ")\n";
    const auto print = [&](const Result &r) {
        out << "  " << r.name.leftJustified(28) << QString::number(r.questions).rightJustified(10)
            << QString::number(r.firstPaint, 'f', 1).rightJustified(13) << QString::number(r.keystroke, 'f', 2).rightJustified(11)
            << (r.tableSwitch < 0 ? QStringLiteral("–").rightJustified(14) : QString::number(r.tableSwitch, 'f', 1).rightJustified(14))
            << "\n";
        out.flush();
    };
    const ListeningTest &listening = listeningTest1();
    for (const ListeningPart &p : listening.parts) {
        // The count covers every listening part, not only p, which matches the subtitle's total
        // out of 40.
        const auto count = [&listening](const TestAnswers &a) {
            int n = 0;
            for (const ListeningPart &q : listening.parts)
                n += ListeningProgress::answeredCountIn(a, q, listening);
            return n;
        };
        print(bench::medianOfRounds(rounds, [&] { return measure(QStringLiteral("Listening part %1").arg(p.number), p.groups, count); },
                                    &Result::firstPaint, &Result::keystroke, &Result::tableSwitch));
    }
    const ReadingTest &reading = readingMockTests().front();
    // The blocks are taken once, outside the loop, and the reading count checks questions 1 to 40
    // against them.
    const auto blocks = reading.blocks();
    for (const ReadingPassage &p : reading.passages) {
        const auto count = [&blocks](const TestAnswers &a) {
            int n = 0;
            for (int q = 1; q <= 40; ++q)
                n += a.isAnswered(q, blocks) ? 1 : 0;
            return n;
        };
        print(bench::medianOfRounds(rounds, [&] { return measure(QStringLiteral("Reading passage %1").arg(p.number), p.groups, count); },
                                    &Result::firstPaint, &Result::keystroke, &Result::tableSwitch));
    }
    return 0;
}
