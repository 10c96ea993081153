#include "core/base/after_first_frame.h"

#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace {
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

bool &isHeld() {
    static bool held = false;
    return held;
}

std::vector<Waiting> &waiting() {
    static std::vector<Waiting> list;
    return list;
}

void runSoon(QObject *context, std::function<void()> work) { QTimer::singleShot(0, context, std::move(work)); }
} // namespace

void AfterFirstFrame::hold() { isHeld() = true; }

void AfterFirstFrame::release() {
    isHeld() = false;
    for (auto &w : std::exchange(waiting(), {}))
        if (w.context)
            runSoon(w.context, std::move(w.work));
}

void AfterFirstFrame::run(QObject *context, std::function<void()> work) {
    if (isHeld())
        waiting().push_back({context, std::move(work)});
    else
        runSoon(context, std::move(work));
}
