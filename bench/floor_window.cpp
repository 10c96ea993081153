// The start-up floor: a bare Qt Widgets main window with five empty tabs,
// linking Qt alone, timed by bench_startup to its first painted frame the
// same way as the app.
//   bench_floor_window WIDTH HEIGHT [--settle]
// Says FRAME and CARDS once the first frame is on screen and ends; with
// --settle it records the gaps of a 1 ms timer for 2 s from that frame
// ("STALL longest count-over-50-ms") and stays idle until 5.5 s after it, so
// its memory can be read at +5 s.
#include "latency_probe.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace {
void say(const QByteArray &line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class BareWindow : public QMainWindow {
public:
    BareWindow(QSize size, bool settle) : m_settle(settle) {
        auto *tabs = new QTabWidget;
        for (const char *name : {"Sentences", "Idioms", "Vocabulary", "Mock Test", "Notebook"})
            tabs->addTab(new QWidget, QString::fromLatin1(name));
        setCentralWidget(tabs);
        resize(size);
    }

protected:
    bool event(QEvent *e) override {
        const bool result = QMainWindow::event(e);
        if (e->type() == QEvent::UpdateRequest && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { framed(); });
        }
        return result;
    }

private:
    void framed() {
        say("FRAME");
        say("CARDS");
        if (!m_settle) {
            QCoreApplication::exit(0);
            return;
        }
        m_probe.start(2000, [this] {
            say(QByteArray("STALL ") + QByteArray::number(m_probe.longest(), 'f', 1) + ' ' +
                QByteArray::number(m_probe.over()));
        });
        QTimer::singleShot(5500, qApp, [] { QCoreApplication::exit(0); });
    }

    bool m_settle;
    bool m_painted = false;
    bench::LatencyProbe m_probe;
};
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QSize size(argc > 2 ? atoi(argv[1]) : 1100, argc > 2 ? atoi(argv[2]) : 760);
    BareWindow window(size, argc > 3 && QByteArray(argv[3]) == "--settle");
    window.show();
    return app.exec();
}
