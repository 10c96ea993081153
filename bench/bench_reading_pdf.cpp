// Building the printable PDF of the full reading paper with its answer key:
// the median time over the rounds and the size of the file. Target: at most
// 1 s and 1 MB.
// Usage: bench_reading_pdf [rounds]
#include "bench_support.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_pdf_service.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 7);
    const ReadingTest &paper = readingMockTests().front();
    std::vector<double> times;
    qsizetype bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        bytes = ReadingPdfService::buildNow(paper, true).size();
        times.push_back(bench::ms(timer.nsecsElapsed()));
    }
    QTextStream(stdout) << "reading-1 with its key: " << bench::median(times) << " ms (median of " << rounds
                        << "), first round " << times.front() << " ms, " << bytes / 1024.0 << " KiB\n";
    return 0;
}
