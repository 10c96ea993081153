#include "core/base/second_ticks.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace {
SecondTicks::Wait &installed() {
    static SecondTicks::Wait wait;
    return wait;
}

// When the last wait of one clock ended, on its own monotonic scale.
struct Pace {
    QElapsedTimer since;
    qint64 dueMs = 0;
};

QCoro::Task<> waitSecond(std::shared_ptr<Pace> pace) {
    if (!pace->since.isValid())
        pace->since.start();
    const qint64 now = pace->since.elapsed();
    // A second after the last one was due, unless that has passed already
    // (the clock was not waiting): then a full second from now.
    pace->dueMs = pace->dueMs + 1000 > now ? pace->dueMs + 1000 : now + 1000;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(int(pace->dueMs - now));
    co_await timer;
}
} // namespace

namespace SecondTicks {
Wait make() {
    if (installed())
        return installed();
    return [pace = std::make_shared<Pace>()] { return waitSecond(pace); };
}

void install(Wait wait) { installed() = std::move(wait); }
} // namespace SecondTicks
