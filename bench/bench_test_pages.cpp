// The three timed test pages and their result pages on the built-in papers,
// side by side in one run: "Start test" (the page made) to its first painted
// frame, and the submitted answers to the result page's first painted frame.
// The listening page shows its loading screen first; its paper follows once
// the recording has loaded, which the benchmark's engine answers on the next
// turn of the event loop, as a warm machine does with a local file. The
// pages are measured in turn, the order rotated each round; each figure is
// the median of the rounds, and the ratios are listening over reading. The
// first switch to the listening page's second part (made then) is timed too.
//   bench_test_pages [rounds]     (offscreen unless QT_QPA_PLATFORM is set; 9 rounds)
#include "bench_support.h"
#include "core/audio/audio_backend.h"
#include "core/audio/audio_player.h"
#include "core/mocktest/listening/listening_sitting.h"
#include "core/mocktest/listening/listening_test_service.h"
#include "core/mocktest/listening/listening_tests.h"
#include "core/mocktest/reading/reading_mock_tests.h"
#include "core/mocktest/reading/reading_test_service.h"
#include "core/mocktest/writing/writing_tests.h"
#include "ui/mocktest/listening/listening_result_page.h"
#include "ui/mocktest/listening/listening_test_page.h"
#include "ui/mocktest/reading/reading_result_page.h"
#include "ui/mocktest/reading/reading_test_page.h"
#include "ui/mocktest/writing/writing_result_page.h"
#include "ui/mocktest/writing/writing_test_page.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace {
// Loads answer on the next turn; nothing plays.
class QuietEngine : public AudioBackend {
public:
    void load(const AudioSource &) override {
        emit processingStateChanged(ProcessingState::Loading);
        QTimer::singleShot(0, this, [this] {
            emit durationChanged(30 * 60 * 1000);
            emit processingStateChanged(ProcessingState::Ready);
        });
    }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void seek(qint64) override {}
    void setSpeed(double) override {}
    void setVolume(double) override {}
};

struct Result {
    double listening = 0, listeningPaper = 0, partSwitch = 0, reading = 0, writing = 0;
    double listeningResult = 0, readingResult = 0, writingResult = 0;
};

const QSize windowSize(1000, 700);

void settle(QWidget &w) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w.repaint();
}

// From the page's making to its first painted frame, as its own window.
double firstFrame(const std::function<QWidget *()> &make, const std::function<void(QWidget &)> &after = {}) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> page(make());
    page->resize(windowSize);
    page->show();
    settle(*page);
    const double ms = bench::ms(t.nsecsElapsed());
    if (after)
        after(*page);
    QApplication::processEvents();
    return ms;
}

// Every question answered with its first accepted answer.
TestAnswers keyAnswers(const std::map<int, QStringList> &key) {
    TestAnswers answers;
    for (const auto &[number, accepted] : key)
        answers.setAnswer(number, accepted.value(0));
    return answers;
}

Result measure(int round) {
    const ListeningTest &listening = listeningTest1();
    const auto reading = std::make_shared<const ReadingTest>(readingMockTests().front());
    const WritingTest &writing = writingTests().front();
    const TestAnswers listeningAnswers = keyAnswers(listening.answerKey);
    const TestAnswers readingAnswers = keyAnswers(reading->answerKey);
    Result r;
    const std::vector<std::function<void()>> steps = {
        [&] {
            double toPaper = 0;
            r.listening = firstFrame([&] { return new ListeningTestPage(listening); }, [&](QWidget &w) {
                // The paper once the recording has loaded: from the tap as well.
                auto &page = static_cast<ListeningTestPage &>(w);
                QElapsedTimer t;
                t.start();
                while (page.sitting().screen() != ListeningSitting::Screen::paper && t.elapsed() < 5000)
                    QApplication::processEvents();
                settle(page);
                toPaper = bench::ms(t.nsecsElapsed());
                // The first switch to another part, which makes it.
                t.restart();
                page.showPart(1);
                settle(page);
                r.partSwitch = bench::ms(t.nsecsElapsed());
            });
            r.listeningPaper = r.listening + toPaper;
        },
        [&] { r.reading = firstFrame([&] { return new ReadingTestPage(reading); }); },
        [&] { r.writing = firstFrame([&] { return new WritingTestPage(writing); }); },
        [&] {
            r.listeningResult = firstFrame([&] {
                return new ListeningResultPage(listening, listeningAnswers,
                                               ListeningTestService::grade(listening, listeningAnswers));
            });
        },
        [&] {
            r.readingResult = firstFrame([&] {
                return new ReadingResultPage(reading, readingAnswers, ReadingTestService::grade(*reading, readingAnswers));
            });
        },
        [&] {
            r.writingResult = firstFrame([&] {
                std::map<int, QString> answers;
                for (const WritingTask &task : writing.tasks)
                    answers[task.number] = QStringLiteral("An answer of a few words for the task.");
                return new WritingResultPage(writing, answers, 1800);
            });
        },
    };
    for (size_t i = 0; i < steps.size(); ++i)
        steps[(i + size_t(round)) % steps.size()]();
    return r;
}

QString ms(double v) { return QString::number(v, 'f', 1); }
} // namespace

int main(int argc, char **argv) {
    bench::offscreenUnlessSet();
    // The offscreen platform's note for every window shown.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            previous(type, context, message);
    });
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 9);
    AppTheme::instance().apply(ThemeSettings{});
    bench::ThrowAwayApp appFolder;
    installAppAudioPlayer(std::make_unique<QuietEngine>());
    // One round unmeasured: fonts, styles and the papers themselves loaded.
    measure(0);
    int round = 0;
    const Result r = bench::medianOfRounds(
        rounds, [&] { return measure(++round); }, &Result::listening, &Result::listeningPaper, &Result::partSwitch, &Result::reading,
        &Result::writing, &Result::listeningResult, &Result::readingResult, &Result::writingResult);
    QTextStream out(stdout);
    out << "  first painted frame (ms, median of " << rounds << ")\n";
    out << "  test page:   listening " << ms(r.listening) << " (paper " << ms(r.listeningPaper) << ")  reading "
        << ms(r.reading) << "  writing " << ms(r.writing) << "  listening paper / reading "
        << QString::number(r.listeningPaper / r.reading, 'f', 2) << "x\n";
    out << "  first switch to listening part 2: " << ms(r.partSwitch) << "\n";
    out << "  result page: listening " << ms(r.listeningResult) << "  reading " << ms(r.readingResult) << "  writing "
        << ms(r.writingResult) << "  listening / reading " << QString::number(r.listeningResult / r.readingResult, 'f', 2)
        << "x\n";
    return 0;
}
