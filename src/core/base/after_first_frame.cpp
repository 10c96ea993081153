#include "core/base/after_first_frame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {
struct Piece {
    QPointer<QObject> context;
    std::function<bool()> step;
};

struct Pieces {
    bool held = false;
    std::vector<Piece> waiting;
    std::deque<Piece> released;
    QPointer<QTimer> turn;
};

Pieces &waitingPieces() {
    static Pieces p;
    return p;
}

void runNext();

// A zero timer, not a posted call: in Qt 6.4 (glib's loop) a call posted by a
// posted call can run before a timer that is due, so a chain of them would
// still hold timers and input back for two pieces at a time.
void scheduleNext() {
    Pieces &p = waitingPieces();
    if (p.released.empty() || !QCoreApplication::instance())
        return;
    if (!p.turn) {
        p.turn = new QTimer(QCoreApplication::instance());
        p.turn->setSingleShot(true);
        p.turn->setInterval(0);
        QObject::connect(p.turn, &QTimer::timeout, p.turn, &runNext);
        // Work released in an application whose loop is over never runs.
        QObject::connect(p.turn, &QObject::destroyed, [] { waitingPieces().released.clear(); });
    }
    p.turn->start();
}

void runNext() {
    Pieces &p = waitingPieces();
    while (!p.released.empty() && !p.released.front().context)
        p.released.pop_front();
    if (p.released.empty())
        return;
    Piece piece = std::move(p.released.front());
    p.released.pop_front();
    const bool done = piece.step();
    if (!done && piece.context)
        p.released.push_front(std::move(piece));
    scheduleNext();
}
} // namespace

void AfterFirstFrame::hold() { waitingPieces().held = true; }

void AfterFirstFrame::release() {
    Pieces &p = waitingPieces();
    p.held = false;
    for (Piece &piece : std::exchange(p.waiting, {}))
        if (piece.context)
            p.released.push_back(std::move(piece));
    scheduleNext();
}

void AfterFirstFrame::run(QObject *context, std::function<void()> work) {
    runInSteps(context, [work = std::move(work)] {
        work();
        return true;
    });
}

bool AfterFirstFrame::pending() {
    const auto &released = waitingPieces().released;
    return std::any_of(released.begin(), released.end(), [](const Piece &p) { return bool(p.context); });
}

void AfterFirstFrame::runInSteps(QObject *context, std::function<bool()> step) {
    Pieces &p = waitingPieces();
    if (p.held) {
        p.waiting.push_back({context, std::move(step)});
        return;
    }
    p.released.push_back({context, std::move(step)});
    scheduleNext();
}
