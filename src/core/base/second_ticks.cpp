#include "core/base/second_ticks.h"

#include "core/base/next_turn.h"

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <set>

namespace {
SecondTicks::Wait &installed() {
    static SecondTicks::Wait wait;
    return wait;
}

// Clocks waiting for their next real second.
std::set<void *> &sleeping() {
    static std::set<void *> handles;
    return handles;
}

// One real second's wait. Its timer resumes the clock on the next turn, and
// wakeSleeping() may resume it sooner, so a wait is never left suspended.
// The awaiter may be copied on its way to the frame; its copies share one
// state.
class Sleep {
    struct State {
        std::coroutine_handle<> handle;
        std::unique_ptr<QTimer> timer;
        // A frame destroyed while it waits is no longer there to wake.
        ~State() {
            if (handle)
                sleeping().erase(handle.address());
        }
    };

public:
    explicit Sleep(int ms) : m_ms(ms), m_state(std::make_shared<State>()) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        m_state->handle = h;
        sleeping().insert(h.address());
        m_state->timer = std::make_unique<QTimer>();
        QTimer *timer = m_state->timer.get();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [h] {
            if (sleeping().erase(h.address()))
                resumeSoon(h);
        });
        timer->start(m_ms);
    }
    void await_resume() const noexcept {}

private:
    int m_ms;
    std::shared_ptr<State> m_state;
};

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
    co_await Sleep(int(pace->dueMs - now));
}

QCoro::Task<> waitMs(int ms) { co_await Sleep(ms); }
} // namespace

namespace SecondTicks {
Wait make() {
    if (installed())
        return installed();
    return [pace = std::make_shared<Pace>()] { return waitSecond(pace); };
}

Wait makeShort(int ms) {
    if (installed())
        return installed();
    return [ms] { return waitMs(ms); };
}

void install(Wait wait) { installed() = std::move(wait); }

void wakeSleeping() {
    for (void *address : std::exchange(sleeping(), {}))
        resumeSoon(std::coroutine_handle<>::from_address(address));
}
} // namespace SecondTicks
