/*
 * Counts seconds by running a detached coroutine that awaits the shared tick source. Each start()
 * and stop() bumps a generation number, so a run left over from an earlier start sees the mismatch
 * and ends without counting.
 */
#include "core/mocktest/test_clock.h"

#include "core/base/detach.h"

#include <algorithm>

TestClock::TestClock(int limitSeconds, QObject *parent) : QObject(parent), m_limit(std::max(0, limitSeconds)) {}

void TestClock::start() {
    if (m_running)
        return;
    m_running = true;
    detach(run(this, ++m_generation, SecondTicks::make()), QStringLiteral("The test clock stopped"));
}

void TestClock::stop() {
    m_running = false;
    ++m_generation;
}

int TestClock::remaining() const { return std::max(0, m_limit - m_elapsed); }

// With 900 seconds counted of a 3600 limit this gives 0.25.
double TestClock::progress() const { return m_limit > 0 ? std::clamp(double(m_elapsed) / m_limit, 0.0, 1.0) : 0.0; }

QString TestClock::format(int seconds) {
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<> TestClock::run(QPointer<TestClock> self, quint64 generation, SecondTicks::Wait wait) {
    // A stopped or deleted clock ends its run at the next tick.
    while (self && self->m_generation == generation) {
        co_await wait();
        if (!self || self->m_generation != generation)
            co_return;
        self->onTick();
    }
}

void TestClock::onTick() {
    if (m_held)
        return;
    ++m_elapsed;
    const bool reached = m_limit > 0 && m_elapsed >= m_limit;
    // The clock stops before the signals go out, so a listener already sees running() false. The
    // generation change also makes the coroutine leave its loop after this tick, while ticked
    // still reports the final second.
    if (reached)
        stop();
    emit ticked();
    if (reached)
        emit limitReached();
}
