#pragma once

// How long the event loop is kept from running: a 1 ms timer, and the gaps
// between its firings recorded for a while. Qt alone, so the floor's window
// can use it too.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace bench {

class LatencyProbe : public QObject {
public:
    LatencyProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    static constexpr int kTickMs = 1;
    static constexpr double kStallMs = 50;

    // Records for forMs from now, then calls done.
    void start(int forMs, std::function<void()> done = {}) {
        m_for = forMs;
        m_done = std::move(done);
        m_longest = 0;
        m_over = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // The longest gap between two firings, in ms, and how many gaps were over kStallMs.
    double longest() const { return m_longest; }
    int over() const { return m_over; }

private:
    void tick() {
        const qint64 now = m_clock.nsecsElapsed();
        const double gap = (now - m_last) / 1e6;
        m_last = now;
        m_longest = std::max(m_longest, gap);
        if (gap > kStallMs)
            ++m_over;
        if (now / 1000000 >= m_for) {
            m_timer.stop();
            if (m_done)
                m_done();
        }
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    int m_for = 0;
    double m_longest = 0;
    int m_over = 0;
    std::function<void()> m_done;
};

} // namespace bench
