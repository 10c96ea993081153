#pragma once

#include "core/base/second_ticks.h"

#include <QCoroTask>
#include <coroutine>
#include <functional>
#include <utility>
#include <vector>

// Seconds that pass only when the test says so: every wait suspends until
// tick() resumes it. While it lives, every clock made after it (the podcast's
// countdown, a test clock) waits on it; AppFixture puts real seconds back for
// the next test.
class ManualTicks {
public:
    struct Awaiter {
        ManualTicks *ticks;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { ticks->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    ManualTicks() { SecondTicks::install(waiter()); }
    ~ManualTicks() {
        SecondTicks::install({});
        // One last second for the clocks still waiting: one whose owner has
        // gone ends its run, instead of staying suspended for good.
        tick();
    }
    ManualTicks(const ManualTicks &) = delete;
    ManualTicks &operator=(const ManualTicks &) = delete;

    SecondTicks::Wait waiter() {
        return [this] { return wait(this); };
    }
    int pending() const { return int(m_waiting.size()); }
    // Resumes everything waiting now, in order.
    void tick() {
        for (auto h : std::exchange(m_waiting, {}))
            h.resume();
    }
    // n seconds, one after another.
    void tick(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }

private:
    static QCoro::Task<> wait(ManualTicks *ticks) { co_await Awaiter{ticks}; }
    std::vector<std::coroutine_handle<>> m_waiting;
};
