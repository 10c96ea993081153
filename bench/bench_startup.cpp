// Start-up time from process start to the first painted frame of the window,
// first on an empty database, then on an already seeded one; beside them a
// bare Qt window with five tabs, the floor any Qt Widgets app starts from.
//   bench_startup [runs]        (uses the current QT_QPA_PLATFORM; offscreen if unset)
#include "bench_support.h"
#include "core/base/app_paths.h"
#include "core/models/database_service.h"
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
void reportFrame() {
    std::fputs("FRAME\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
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
            QTimer::singleShot(0, this, &reportFrame);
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

int child(const QString &root, int argc, char **argv) {
    QApplication app(argc, argv);
    AppPaths::overrideRoot(root);
    auto task = launchApp();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (MainApp *w = mainAppWindow()) {
            poll.stop();
            QObject::connect(w, &MainApp::firstFrameShown, &reportFrame);
        }
    });
    poll.start(0);
    return app.exec();
}

double runOnce(const QString &self, const QStringList &args) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, args);
    p.waitForStarted();
    while (p.waitForReadyRead(10000)) {
        if (p.readAllStandardOutput().contains("FRAME")) {
            const double ms = t.nsecsElapsed() / 1e6;
            p.waitForFinished();
            return ms;
        }
    }
    p.kill();
    return -1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--bare")
        return bareChild(argc, argv);
    bench::offscreenUnlessSet();
    const int runs = bench::roundsArg(argc, argv, 9);
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString child = QStringLiteral("--child");
    {
        QTemporaryDir warm; // warm the page cache
        runOnce(self, {child, warm.path()});
        runOnce(self, {QStringLiteral("--bare")});
    }
    std::vector<double> empty, seeded, bare;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        empty.push_back(runOnce(self, {child, dir.path()}));
        seeded.push_back(runOnce(self, {child, dir.path()}));
        bare.push_back(runOnce(self, {QStringLiteral("--bare")}));
    }
    QTextStream(stdout) << "first frame, empty database:     median " << bench::median(empty) << " ms over " << runs << " runs\n"
                        << "first frame, seeded database:    median " << bench::median(seeded) << " ms over " << runs << " runs\n"
                        << "first frame, bare five-tab window: median " << bench::median(bare) << " ms over " << runs << " runs\n";
    return 0;
}
