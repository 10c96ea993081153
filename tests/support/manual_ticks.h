#pragma once

#include <QCoroTask>
#include <coroutine>
#include <functional>
#include <utility>
#include <vector>

// Seconds that pass only when the test says so: every wait suspends until
// tick() resumes it.
class ManualTicks {
public:
    struct Awaiter {
        ManualTicks *ticks;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { ticks->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    // A wait function for code that takes one (std::function<QCoro::Task<>()>).
    std::function<QCoro::Task<>()> waiter() {
        return [this] { return wait(this); };
    }
    int pending() const { return int(m_waiting.size()); }
    // Resumes everything waiting now, in order.
    void tick() {
        for (auto h : std::exchange(m_waiting, {}))
            h.resume();
    }

private:
    static QCoro::Task<> wait(ManualTicks *ticks) { co_await Awaiter{ticks}; }
    std::vector<std::coroutine_handle<>> m_waiting;
};
