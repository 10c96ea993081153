// The reading test page on the first built-in full paper (three passages of
// about 900 words, 40 questions): making the page to its first painted frame
// (the split view with passage 1 and its questions), a highlight applied (the
// mark stored, the paragraph laid out again and repainted), the first and a
// later switch to another passage, and the window resized across 840 px
// (one pane to split and back, mean of the two; layout and paint). Each
// figure is the median of several rounds.
//   bench_reading_test_page [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 9 rounds)
#include "bench_support.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "ui/mocktest/reading/reading_passage_view.h"
#include "ui/mocktest/reading/reading_test_page.h"
#include "ui/shared/selectable_text.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QTextStream>

namespace {
struct Result {
    double open = 0, highlight = 0, firstSwitch = 0, laterSwitch = 0, layoutSwitch = 0;
    int words = 0;
};

void settle(QWidget &w) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w.repaint();
}

Result measure(const ReadingTest &paper) {
    Result r;
    for (const ReadingPassage &p : paper.passages)
        for (const ReadingParagraph &para : p.paragraphs)
            r.words += countWords(para.text);
    r.words /= int(paper.passages.size());
    QElapsedTimer t;
    t.start();
    auto page = std::make_unique<ReadingTestPage>(std::make_shared<const ReadingTest>(paper));
    page->resize(1100, 720);
    page->show();
    settle(*page);
    r.open = bench::ms(t.nsecsElapsed());
    QApplication::processEvents();

    ReadingPassageView *view = page->passageView(0);
    SelectableText *text = view->paragraphText(1);
    text->setFocus();
    text->setSelection(20, 80);
    QApplication::processEvents();
    t.restart();
    view->pick(Highlighter::yellow);
    text->repaint();
    r.highlight = bench::ms(t.nsecsElapsed());

    t.restart();
    page->showPassage(1);
    settle(*page);
    r.firstSwitch = bench::ms(t.nsecsElapsed());
    t.restart();
    page->showPassage(0);
    settle(*page);
    r.laterSwitch = bench::ms(t.nsecsElapsed());

    t.restart();
    page->resize(800, 720);
    settle(*page);
    page->resize(1100, 720);
    settle(*page);
    r.layoutSwitch = bench::ms(t.nsecsElapsed()) / 2;
    if (!page->isSplit())
        qFatal("the page did not split");
    return r;
}
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 9);
    AppTheme::instance().apply(ThemeSettings{});
    const ReadingTest &paper = readingMockTests().front();
    const Result r = bench::medianOfRounds(rounds, [&] { return measure(paper); }, &Result::open, &Result::highlight,
                                           &Result::firstSwitch, &Result::laterSwitch, &Result::layoutSwitch);
    QTextStream out(stdout);
    out << "  words a passage  first frame  highlight  first passage switch  later switch  across 840   (ms, median of "
        << rounds << ")\n";
    out << "  " << QString::number(r.words).rightJustified(15) << QString::number(r.open, 'f', 1).rightJustified(13)
        << QString::number(r.highlight, 'f', 2).rightJustified(11) << QString::number(r.firstSwitch, 'f', 1).rightJustified(22)
        << QString::number(r.laterSwitch, 'f', 1).rightJustified(14) << QString::number(r.layoutSwitch, 'f', 1).rightJustified(12)
        << "\n";
    return 0;
}
