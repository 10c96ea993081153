// Start-up, from process start to the window's first painted frame and to
// the first frame that shows the Sentences page's cards: on an empty database
// (created and seeded in that run), on a seeded one, and on a seeded one that
// holds 5,000 words. The floor is bench_floor_window, a bare Qt window with
// five tabs that links Qt alone, started from this benchmark's folder and
// timed to its first frame the same way, alternating with the app.
// Then, alternating with the floor again:
// - settling: the gaps between a 1 ms timer's firings for 2 s from the first
//   frame (the longest gap and the gaps over 50 ms, the goal being none; at
//   5,000 words) and the resident
//   memory at +5 s with no sound played (seeded and 5,000 words), and when the
//   shared player was made;
// - the first play: a tap on a sentence whose clip is stored, a second and a
//   half after the first frame, to the player's playing state, and the longest
//   stall of the event loop in the second after the tap. It needs a sound
//   output: run it as the tests run (scripts/quillet's PulseAudio null sink).
//   bench_startup [runs]        (uses the current QT_QPA_PLATFORM; offscreen if unset)
//   bench_startup --child DIR   one start on DIR; with QUILLET_FRAME_SHOT=FILE
//                               it saves the first frame there, to compare looks
#include "bench_support.h"
#include "latency_probe.h"

#include "core/audio/audio_player.h"
#include "core/base/app_paths.h"
#include "core/content/app_sentences.h"
#include "core/content/app_vocab.h"
#include "core/content/entry.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_service.h"
#include "ui/sentences/home_page.h"
#include "ui/sentences/sentence_list_item.h"
#include "ui/shell/main_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void say(const QByteArray &line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray num(double v) { return QByteArray::number(v, 'f', 1); }

// Says CARDS once a frame has painted a sentence card (queued, so the frame is
// on screen first), then ends unless the run goes on.
class CardWatch : public QObject {
public:
    explicit CardWatch(bool end) : m_end(end) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!m_seen && e->type() == QEvent::Paint && dynamic_cast<SentenceListItem *>(o)) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                say("CARDS");
                if (m_end)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_end;
    bool m_seen = false;
};

enum class Run { cards, settle, play };

// From the first frame: the 1 ms timer's gaps for 2 s, when the shared
// player is made; then idle until 5.5 s after that frame.
void settle(bench::LatencyProbe *probe) {
    QElapsedTimer *since = new QElapsedTimer;
    since->start();
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, since] {
        if (appAudioPlayerCreated()) {
            say("PLAYER " + num(since->nsecsElapsed() / 1e6));
            poll->stop();
        }
    });
    poll->start(1);
    probe->start(2000, [probe] { say("STALL " + num(probe->longest()) + ' ' + QByteArray::number(probe->over())); });
    QTimer::singleShot(5500, qApp, [] { QCoreApplication::exit(0); });
}

// A second and a half after the first frame, taps play on the first built-in
// sentence (its clip is stored) and times it to the player's playing state.
void tapPlay(bench::LatencyProbe *probe, std::int64_t id) {
    QTimer::singleShot(1500, qApp, [probe, id] {
        MainApp *window = mainAppWindow();
        Homepage *home = window ? window->findChild<Homepage *>() : nullptr;
        SentenceListItem *card = home && !home->loading() ? home->card(id) : nullptr;
        auto *button = card ? card->findChild<QAbstractButton *>(QStringLiteral("playButton")) : nullptr;
        if (!button) {
            say("PLAYFAIL no card to tap");
            QCoreApplication::exit(0);
            return;
        }
        say(appAudioPlayerCreated() ? "MADE 1" : "MADE 0");
        auto *tapped = new QElapsedTimer;
        tapped->start();
        probe->start(1000, [probe] {
            say("TAPSTALL " + num(probe->longest()));
            QCoreApplication::exit(0);
        });
        button->click();
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, tapped] {
            if (!appAudioPlayerCreated())
                return;
            const AudioPlayer &player = appAudioPlayer();
            if (player.playing() && player.processingState() == ProcessingState::Ready) {
                say("PLAY " + num(tapped->nsecsElapsed() / 1e6));
                poll->stop();
            } else if (!player.lastError().isEmpty()) {
                say("PLAYFAIL " + player.lastError().toUtf8());
                poll->stop();
            }
        });
        poll->start(1);
    });
}

int child(const QString &root, Run run, int argc, char **argv) {
    QApplication app(argc, argv);
    AppPaths::overrideRoot(root);
    const BuiltInEntry first = appSentences().first();
    const std::int64_t id = entry::integer(first, QStringLiteral("_id")).value();
    if (run == Run::play) {
        QFile::remove(AppPaths::documents() + QLatin1Char('/') + entry::text(first, QStringLiteral("Tag")).value() +
                      QStringLiteral(".mp3"));
        if (!QFile::copy(QStringLiteral(QUILLET_BENCH_DATA "/tone_3s.mp3"),
                         AppPaths::documents() + QLatin1Char('/') + entry::text(first, QStringLiteral("Tag")).value() +
                             QStringLiteral(".mp3")))
            return 90;
    }
    CardWatch watch(run == Run::cards);
    app.installEventFilter(&watch);
    bench::LatencyProbe probe;
    auto task = launchApp();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (MainApp *w = mainAppWindow()) {
            poll.stop();
            QObject::connect(w, &MainApp::firstFrameShown, [&, w] {
                say("FRAME");
                if (const QString shot = qEnvironmentVariable("QUILLET_FRAME_SHOT"); !shot.isEmpty())
                    w->grab().save(shot);
                if (run == Run::settle)
                    settle(&probe);
                else if (run == Run::play)
                    tapPlay(&probe, id);
            });
        }
    });
    poll.start(0);
    return app.exec();
}

// Adds words to the database of a folder where the app has started once: the
// built-in ones stay as they are, the rest follow up to count.
int addWords(const QString &root, int count, int argc, char **argv) {
    QCoreApplication app(argc, argv);
    AppPaths::overrideRoot(root);
    QCoro::waitFor(DatabaseService::initialize());
    const QList<BuiltInEntry> &base = appVocab();
    QCoro::waitFor(VocabService::seedVocab(bench::repeated(base, count, [n = base.size()](BuiltInEntry &e, int i) {
        e["Word"] = e["Word"].toString() + (i < n ? QString() : QString::number(i));
    })));
    DatabaseService::close();
    return 0;
}

// What one process said, timed from its start.
struct Times {
    double frame = -1, cards = -1;
    double rssMiB = -1; // at +5 s, when asked for
    QList<QByteArray> lines; // every other line it said
};

Times runOnce(const QString &program, const QStringList &args, bool rssAt5s = false) {
    QProcess p;
    QElapsedTimer t;
    Times out;
    t.start();
    p.start(program, args);
    p.waitForStarted();
    QByteArray seen;
    for (;;) {
        const qint64 left = 5000 - t.elapsed();
        const bool waitForRss = rssAt5s && out.rssMiB < 0;
        const bool more = p.waitForReadyRead(waitForRss ? int(std::max<qint64>(1, left)) : 10000);
        if (waitForRss && t.elapsed() >= 5000)
            out.rssMiB = bench::residentMiB(QString::number(p.processId()));
        if (!more && p.state() == QProcess::NotRunning)
            break;
        if (!more && !waitForRss)
            break;
        seen += p.readAllStandardOutput();
        const double ms = t.nsecsElapsed() / 1e6;
        if (out.frame < 0 && seen.contains("FRAME"))
            out.frame = ms;
        if (out.cards < 0 && seen.contains("CARDS"))
            out.cards = ms;
    }
    p.waitForFinished();
    seen += p.readAllStandardOutput();
    for (const QByteArray &line : seen.split('\n'))
        if (!line.isEmpty() && line != "FRAME" && line != "CARDS")
            out.lines << line;
    return out;
}

// The numbers after a line's word, of the first line that begins with it.
QList<double> said(const Times &t, const QByteArray &word) {
    for (const QByteArray &line : t.lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.front() != word)
            continue;
        QList<double> values;
        for (qsizetype i = 1; i < parts.size(); ++i)
            values << parts[i].toDouble();
        return values;
    }
    return {};
}

struct Series {
    std::vector<double> frame, cards;
    void add(const Times &t) {
        frame.push_back(t.frame);
        cards.push_back(t.cards);
    }
};

QString range(const std::vector<double> &v, int decimals = 1) {
    if (v.empty())
        return QStringLiteral("–");
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2–%3)")
        .arg(bench::median(v), 0, 'f', decimals)
        .arg(*lo, 0, 'f', decimals)
        .arg(*hi, 0, 'f', decimals);
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), Run::cards, argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--child-settle")
        return child(QString::fromLocal8Bit(argv[2]), Run::settle, argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--child-play")
        return child(QString::fromLocal8Bit(argv[2]), Run::play, argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--add-words")
        return addWords(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argc, argv);
    bench::offscreenUnlessSet();
    const int runs = bench::roundsArg(argc, argv, 9);
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString floorExe = QFileInfo(self).absolutePath() + QStringLiteral("/bench_floor_window");
    if (!QFileInfo(floorExe).isExecutable()) {
        std::fprintf(stderr, "bench_floor_window is missing beside %s: build it (it comes with bench_startup)\n",
                     qPrintable(self));
        return 2;
    }
    const QString child = QStringLiteral("--child");
    const QStringList bare = {QString::number(MainApp::defaultSize.width()), QString::number(MainApp::defaultSize.height())};
    const QStringList bareSettle = bare + QStringList{QStringLiteral("--settle")};

    // One folder whose database holds 5,000 words, made once; one seeded.
    QTemporaryDir large, seededDir;
    runOnce(self, {child, large.path()});
    QProcess::execute(self, {QStringLiteral("--add-words"), large.path(), QStringLiteral("5000")});
    runOnce(self, {child, seededDir.path()});
    {
        QTemporaryDir warm; // warm the page cache
        runOnce(self, {child, warm.path()});
        runOnce(floorExe, bare);
        runOnce(self, {QStringLiteral("--child-play"), warm.path()});
    }
    Series empty, seeded, words;
    std::vector<double> floor;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        empty.add(runOnce(self, {child, dir.path()}));
        seeded.add(runOnce(self, {child, dir.path()}));
        words.add(runOnce(self, {child, large.path()}));
        floor.push_back(runOnce(floorExe, bare).frame);
    }

    // Settling, the app and the floor in turn.
    const int settleRuns = std::max(3, runs / 2);
    std::vector<double> stallApp, overApp, stallFloor, overFloor, rssSeeded, rssWords, rssFloor, player;
    int playerNever = 0;
    for (int i = 0; i < settleRuns; ++i) {
        const Times w = runOnce(self, {QStringLiteral("--child-settle"), large.path()}, true);
        const Times f = runOnce(floorExe, bareSettle, true);
        const Times s = runOnce(self, {QStringLiteral("--child-settle"), seededDir.path()}, true);
        if (const QList<double> v = said(w, "STALL"); v.size() == 2) {
            stallApp.push_back(v[0]);
            overApp.push_back(v[1]);
        }
        if (const QList<double> v = said(f, "STALL"); v.size() == 2) {
            stallFloor.push_back(v[0]);
            overFloor.push_back(v[1]);
        }
        rssWords.push_back(w.rssMiB);
        rssFloor.push_back(f.rssMiB);
        rssSeeded.push_back(s.rssMiB);
        if (const QList<double> v = said(s, "PLAYER"); !v.isEmpty())
            player.push_back(v[0]);
        else
            ++playerNever;
    }

    // The first play, the floor's first frame in between to keep the turns.
    std::vector<double> play, tapStall;
    int madeBefore = 0;
    QString playFailure;
    for (int i = 0; i < settleRuns; ++i) {
        const Times p = runOnce(self, {QStringLiteral("--child-play"), seededDir.path()});
        runOnce(floorExe, bare);
        if (const QList<double> v = said(p, "PLAY"); !v.isEmpty())
            play.push_back(v[0]);
        if (const QList<double> v = said(p, "TAPSTALL"); !v.isEmpty())
            tapStall.push_back(v[0]);
        if (const QList<double> v = said(p, "MADE"); !v.isEmpty() && v[0] > 0)
            ++madeBefore;
        for (const QByteArray &line : p.lines)
            if (line.startsWith("PLAYFAIL"))
                playFailure = QString::fromUtf8(line.mid(9));
    }

    const double bareFrame = bench::median(floor);
    QTextStream out(stdout);
    auto line = [&](const char *name, const Series &s) {
        const double cards = bench::median(s.cards);
        out << QStringLiteral("%1 first frame %2 ms, first frame with cards %3 ms (%4 x the floor)\n")
                   .arg(QLatin1String(name), -27)
                   .arg(bench::median(s.frame), 6, 'f', 1)
                   .arg(cards, 6, 'f', 1)
                   .arg(cards / bareFrame, 0, 'f', 2);
    };
    out << "medians over " << runs << " runs (settling and first play: " << settleRuns << " runs; median (range))\n";
    line("empty database:", empty);
    line("seeded database:", seeded);
    line("seeded, 5,000 words:", words);
    out << QStringLiteral("%1 first frame %2 ms\n").arg(QLatin1String("floor (bare Qt window):"), -27).arg(bareFrame, 6, 'f', 1);
    out << QStringLiteral("5,000 words against the built-in list: %1 x\n")
               .arg(bench::median(words.cards) / bench::median(seeded.cards), 0, 'f', 2);
    const auto runsOver = std::count_if(overApp.begin(), overApp.end(), [](double n) { return n > 0; });
    out << "2 s from the first frame at 5,000 words, a 1 ms timer: longest gap " << range(stallApp)
        << " ms, gaps over 50 ms " << range(overApp, 0) << " (goal: none; runs with one: " << runsOver << " of "
        << overApp.size() << "); floor: " << range(stallFloor) << " ms, " << range(overFloor, 0) << "\n";
    out << "resident memory at +5 s, no sound played: seeded " << range(rssSeeded) << " MiB, 5,000 words "
        << range(rssWords) << " MiB, floor " << range(rssFloor) << " MiB; seeded / floor "
        << QString::number(bench::median(rssSeeded) / bench::median(rssFloor), 'f', 2) << " x, 5,000 words / floor "
        << QString::number(bench::median(rssWords) / bench::median(rssFloor), 'f', 2) << " x\n";
    if (!player.empty())
        out << "shared player made " << range(player) << " ms after the first frame (in " << player.size() << " of "
            << settleRuns << " runs)\n";
    if (playerNever)
        out << "shared player not made in " << playerNever << " of " << settleRuns << " settling runs (made by its first use)\n";
    if (!play.empty())
        out << "first play of a stored sentence, tap to playing: " << range(play) << " ms; longest stall in the second "
            << "after the tap (longest gap of a 1 ms timer) " << range(tapStall) << " ms; player made before the tap in " << madeBefore << " of "
            << settleRuns << " runs\n";
    if (!playFailure.isEmpty())
        out << "first play failed: " << playFailure << " (run with a sound output, as scripts/quillet runs the tests)\n";
    return 0;
}
