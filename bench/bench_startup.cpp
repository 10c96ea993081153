// Start-up time from process start to the window's first painted frame and to
// the first frame that shows the Sentences page's cards: on an empty database
// (created and seeded in that run), on a seeded one, and on a seeded one that
// holds 5,000 words; beside them a bare Qt window with five tabs, the floor any
// Qt Widgets app starts from, timed to its first frame the same way. Then, in
// one more start, how long after the first frame the app has made the shared
// player ("never" when it waits for a first use).
//   bench_startup [runs]        (uses the current QT_QPA_PLATFORM; offscreen if unset)
#include "bench_support.h"
#include "core/audio/audio_player.h"
#include "core/base/app_paths.h"
#include "core/content/app_vocab.h"
#include "core/models/database_service.h"
#include "core/vocabulary/vocab_service.h"
#include "ui/sentences/sentence_list_item.h"
#include "ui/shell/main_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void say(const char *line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A main window with five empty tabs, reporting its first painted frame as MainApp does.
class BareWindow : public QMainWindow {
public:
    BareWindow() {
        auto *tabs = new QTabWidget;
        for (const char *name : {"Sentences", "Idioms", "Vocabulary", "Mock Test", "Notebook"})
            tabs->addTab(new QWidget, QString::fromLatin1(name));
        setCentralWidget(tabs);
        resize(MainApp::defaultSize);
    }

protected:
    bool event(QEvent *e) override {
        const bool result = QMainWindow::event(e);
        if (e->type() == QEvent::UpdateRequest && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [] {
                say("FRAME");
                say("CARDS");
                QCoreApplication::exit(0);
            });
        }
        return result;
    }

private:
    bool m_painted = false;
};

int bareChild(int argc, char **argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}

// Says CARDS once a frame has painted a sentence card (queued, so the frame is
// on screen first), then ends or, asked to, waits for the shared player.
class CardWatch : public QObject {
public:
    explicit CardWatch(bool waitForPlayer) : m_waitForPlayer(waitForPlayer) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!m_seen && e->type() == QEvent::Paint && dynamic_cast<SentenceListItem *>(o)) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                say("CARDS");
                if (m_waitForPlayer)
                    waitForPlayer();
                else
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    void waitForPlayer() {
        auto *poll = new QTimer(this);
        QObject::connect(poll, &QTimer::timeout, this, [] {
            if (appAudioPlayerCreated()) {
                say("PLAYER");
                QCoreApplication::exit(0);
            }
        });
        poll->start(1);
        QTimer::singleShot(2000, this, [] { QCoreApplication::exit(0); });
    }

    bool m_waitForPlayer;
    bool m_seen = false;
};

int child(const QString &root, bool waitForPlayer, int argc, char **argv) {
    QApplication app(argc, argv);
    AppPaths::overrideRoot(root);
    CardWatch watch(waitForPlayer);
    app.installEventFilter(&watch);
    auto task = launchApp();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (MainApp *w = mainAppWindow()) {
            poll.stop();
            QObject::connect(w, &MainApp::firstFrameShown, [] { say("FRAME"); });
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

struct Times {
    double frame = -1, cards = -1, player = -1;
};

Times runOnce(const QString &self, const QStringList &args) {
    QProcess p;
    QElapsedTimer t;
    Times out;
    t.start();
    p.start(self, args);
    p.waitForStarted();
    QByteArray seen;
    while (p.waitForReadyRead(10000)) {
        seen += p.readAllStandardOutput();
        const double ms = t.nsecsElapsed() / 1e6;
        if (out.frame < 0 && seen.contains("FRAME"))
            out.frame = ms;
        if (out.cards < 0 && seen.contains("CARDS"))
            out.cards = ms;
        if (out.player < 0 && seen.contains("PLAYER"))
            out.player = ms;
    }
    p.waitForFinished();
    return out;
}

struct Series {
    std::vector<double> frame, cards;
    void add(const Times &t) {
        frame.push_back(t.frame);
        cards.push_back(t.cards);
    }
};

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), false, argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--child-player")
        return child(QString::fromLocal8Bit(argv[2]), true, argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--add-words")
        return addWords(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--bare")
        return bareChild(argc, argv);
    bench::offscreenUnlessSet();
    const int runs = bench::roundsArg(argc, argv, 9);
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString child = QStringLiteral("--child");
    const QString bare = QStringLiteral("--bare");

    // One folder whose database holds 5,000 words, made once.
    QTemporaryDir large;
    runOnce(self, {child, large.path()});
    QProcess::execute(self, {QStringLiteral("--add-words"), large.path(), QStringLiteral("5000")});
    {
        QTemporaryDir warm; // warm the page cache
        runOnce(self, {child, warm.path()});
        runOnce(self, {bare});
    }
    Series empty, seeded, words;
    std::vector<double> floor;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        empty.add(runOnce(self, {child, dir.path()}));
        seeded.add(runOnce(self, {child, dir.path()}));
        words.add(runOnce(self, {child, large.path()}));
        floor.push_back(runOnce(self, {bare}).frame);
    }
    QTemporaryDir playerDir;
    runOnce(self, {child, playerDir.path()});
    const Times player = runOnce(self, {QStringLiteral("--child-player"), playerDir.path()});

    const double bareFrame = bench::median(floor);
    QTextStream out(stdout);
    auto line = [&](const char *name, const Series &s) {
        const double cards = bench::median(s.cards);
        out << QStringLiteral("%1 first frame %2 ms, first frame with cards %3 ms (%4 x the bare window)\n")
                   .arg(QLatin1String(name), -27)
                   .arg(bench::median(s.frame), 6, 'f', 1)
                   .arg(cards, 6, 'f', 1)
                   .arg(cards / bareFrame, 0, 'f', 2);
    };
    out << "medians over " << runs << " runs\n";
    line("empty database:", empty);
    line("seeded database:", seeded);
    line("seeded, 5,000 words:", words);
    out << QStringLiteral("%1 first frame %2 ms\n").arg(QLatin1String("bare five-tab window:"), -27).arg(bareFrame, 6, 'f', 1);
    out << QStringLiteral("5,000 words against the built-in list: %1 x\n")
               .arg(bench::median(words.cards) / bench::median(seeded.cards), 0, 'f', 2);
    if (player.player >= 0)
        out << QStringLiteral("shared player made %1 ms after the first frame with cards (seeded database)\n")
                   .arg(player.player - player.cards, 0, 'f', 1);
    else
        out << "shared player: not made at start (made by its first use)\n";
    return 0;
}
