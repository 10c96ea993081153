/*
 * Queues coroutine handles and resumes them in batches, with one queued call on the application's
 * event loop per batch; the posted flag keeps a second call from being queued while one is
 * pending.
 */
#include "core/base/next_turn.h"

#include <QCoreApplication>
#include <deque>
#include <utility>

namespace {
std::deque<std::coroutine_handle<>> &queue() {
    static std::deque<std::coroutine_handle<>> q;
    return q;
}

bool posted = false;

void runQueued() {
    posted = false;
    // Only those queued so far: the ones they queue wait for the next turn.
    auto batch = std::exchange(queue(), {});
    for (auto h : batch)
        h.resume();
}
} // namespace

void resumeSoon(std::coroutine_handle<> h) {
    // Registered once, on the first call, so the queue is also drained when the application object
    // is destroyed.
    static const bool hooked = (qAddPostRoutine(&finishPendingTurns), true);
    Q_UNUSED(hooked);
    queue().push_back(h);
    if (!posted && QCoreApplication::instance()) {
        posted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &runQueued, Qt::QueuedConnection);
    }
}

void finishPendingTurns() {
    posted = false;
    while (!queue().empty()) {
        auto batch = std::exchange(queue(), {});
        for (auto h : batch)
            h.resume();
    }
}
