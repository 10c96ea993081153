#pragma once

#include <QtGlobal>
#include <coroutine>

// Resuming a coroutine on a later turn of the event loop. A resumption still
// waiting when the application quits would never come (the loop is over):
// finishPendingTurns() runs them all while the application object still
// exists, so nothing is left suspended and leaked at quit.

// Resumes h on a later turn of the event loop.
void resumeSoon(std::coroutine_handle<> h);

// Resumes every waiting coroutine now, and those they queue in turn, until
// none is left. The quit sequence calls it; it also runs when the application
// object is destroyed.
void finishPendingTurns();

// co_await nextTurn(): go on after the events already queued.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { resumeSoon(h); }
    void await_resume() const noexcept {}
};
inline NextTurn nextTurn() { return {}; }
