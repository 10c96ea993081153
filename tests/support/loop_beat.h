#pragma once

// How the event loop kept turning while a test ran: the longest gap a 10 ms
// timer saw, and a watchdog that ends a program whose loop froze for good
// (a deadlock in the sound engine) with a plain message instead of leaving
// it to the run's time-out.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// The longest time the event loop went without turning, seen by a 10 ms
// timer from construction until stop().
struct LoopBeat {
    qint64 longestGap = 0;
    QElapsedTimer sinceLast;
    QTimer timer;
    LoopBeat() {
        sinceLast.start();
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { longestGap = std::max(longestGap, sinceLast.restart()); });
        timer.start();
    }
    void stop() { timer.stop(); }
};

// Aborts the program, saying why, when the event loop does not turn for
// limitMs while it lives.
class LoopWatchdog {
public:
    explicit LoopWatchdog(const char *what, int limitMs = 20000) : m_what(what), m_limitMs(limitMs) {
        m_beat.setInterval(100);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { ++m_beats; });
        m_beat.start();
        m_thread = std::thread([this] { watch(); });
    }
    ~LoopWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        long seen = -1;
        for (;;) {
            if (m_wake.wait_for(lock, std::chrono::milliseconds(m_limitMs), [this] { return m_done; }))
                return;
            const long now = m_beats.load();
            if (now == seen) {
                std::fprintf(stderr, "FAIL: the event loop froze for %d ms: %s\n", m_limitMs, m_what);
                std::fflush(stderr);
                std::abort();
            }
            seen = now;
        }
    }

    const char *m_what;
    int m_limitMs;
    QTimer m_beat;
    std::atomic<long> m_beats{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
