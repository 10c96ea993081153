#pragma once

#include "core/base/next_turn.h"

#include <QVariant>
#include <coroutine>
#include <memory>

// A one-shot result that one coroutine can await: sheets, dialogs and pushed
// pages fill it when they close. The waiter resumes from the event loop, never
// inside the closing widget's own call stack; one still waiting at quit
// (a sheet open when the window closes) resumes in the quit sequence.
class ResultSlot {
public:
    bool done() const { return m_done; }
    const QVariant &value() const { return m_value; }

    void complete(QVariant value) {
        if (m_done)
            return;
        m_done = true;
        m_value = std::move(value);
        if (auto h = std::exchange(m_waiter, {}))
            resumeSoon(h);
    }

    struct Awaiter {
        std::shared_ptr<ResultSlot> slot;
        bool await_ready() const noexcept { return slot->m_done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { slot->m_waiter = h; }
        QVariant await_resume() const { return slot->m_value; }
    };

private:
    bool m_done = false;
    QVariant m_value;
    std::coroutine_handle<> m_waiter;
};

inline ResultSlot::Awaiter waitFor(std::shared_ptr<ResultSlot> slot) { return {std::move(slot)}; }
