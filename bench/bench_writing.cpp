// The writing test's figures and typing: painting each built-in figure as the
// task card shows it (and the line chart as the full-page viewer does), and
// one keystroke at the end of a 600-word answer on the test page (the word
// count, the counter and the tab badge updated, the page repainted). Medians
// over the rounds, and the slowest keystroke.
//   bench_writing [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 50 rounds)
#include "bench_support.h"
#include "core/mocktest/writing/writing_sitting.h"
#include "core/mocktest/writing/writing_tests.h"
#include "ui/mocktest/writing/chart_figure_view.h"
#include "ui/mocktest/writing/writing_task_editor.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

namespace {
double paintFigure(const ChartFigure &figure, FigureSizes sizes, int width, int rounds) {
    ChartFigureView view(figure, sizes);
    view.resize(width, view.heightForWidth(width));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        view.render(&image);
        times.push_back(bench::ms(t.nsecsElapsed()));
    }
    return bench::median(times);
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    AppTheme::instance().apply(ThemeSettings{});
    const int rounds = bench::roundsArg(argc, argv, 50);
    QTextStream out(stdout);
    const auto &tests = writingTests();
    const ChartFigure &pies = *tests[0].tasks[0].figure;
    const ChartFigure &line = *tests[1].tasks[0].figure;
    out << "paint three pies, 584 px (task card): " << paintFigure(pies, {280, 200, 550}, 584, rounds) << " ms\n";
    out << "paint the line chart, 550 px (task card): " << paintFigure(line, {280, 200, 550}, 600, rounds) << " ms\n";
    out << "paint the line chart, 820 px (viewer): " << paintFigure(line, {280, 320, 820}, 1000, rounds) << " ms\n";

    for (int width : {1000, 800}) {
        WritingTestPage page(tests[1]);
        page.resize(width, 700);
        page.show();
        QTextEdit *editor = page.taskEditor(0)->editor();
        editor->setPlainText(QStringLiteral("Employment in the sector rose steadily. ").repeated(100));
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(editor, i % 6 == 5 ? Qt::Key_Space : Qt::Key_A);
            page.repaint();
            times.push_back(bench::ms(t.nsecsElapsed()));
        }
        out << "keystroke in a 600-word answer, " << width << " px (" << page.sitting().words(0)
            << " words at the end): median " << bench::median(times) << " ms, slowest "
            << *std::max_element(times.begin(), times.end()) << " ms\n";
    }
    return 0;
}
