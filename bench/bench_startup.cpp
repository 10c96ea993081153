// Start-up time from process start to the first painted frame of the window,
// first on an empty database, then on an already seeded one.
//   bench_startup [runs]        (uses the current QT_QPA_PLATFORM; offscreen if unset)
#include "core/base/app_paths.h"
#include "core/models/database_service.h"
#include "ui/shell/main_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
int child(const QString &root, int argc, char **argv) {
    QApplication app(argc, argv);
    AppPaths::overrideRoot(root);
    auto task = launchApp();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (MainApp *w = mainAppWindow()) {
            poll.stop();
            QObject::connect(w, &MainApp::firstFrameShown, [] {
                std::fputs("FRAME\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
    });
    poll.start(0);
    return app.exec();
}

double runOnce(const QString &self, const QString &root) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {QStringLiteral("--child"), root});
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString self = QString::fromLocal8Bit(argv[0]);
    {
        QTemporaryDir warm; // warm the page cache
        runOnce(self, warm.path());
    }
    std::vector<double> empty, seeded;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        empty.push_back(runOnce(self, dir.path()));
        seeded.push_back(runOnce(self, dir.path()));
    }
    QTextStream(stdout) << "first frame, empty database:  median " << median(empty) << " ms over " << runs << " runs\n"
                        << "first frame, seeded database: median " << median(seeded) << " ms over " << runs << " runs\n";
    return 0;
}
