#include "core/mocktest/timed_test_session.h"

#include <utility>

TimedTestSession::TimedTestSession(int limitSeconds, QObject *parent)
    : QObject(parent), m_clock(limitSeconds) {
    connect(&m_clock, &TestClock::limitReached, this, [this] {
        end(State::timeUp);
    });
}

void TimedTestSession::start() {
    if (m_state != State::ready)
        return;
    m_state = State::running;
    m_clock.start();
}

bool TimedTestSession::ask() {
    if (m_state != State::running || m_asking)
        return false;
    m_asking = true;
    return true;
}

void TimedTestSession::dismissed() { m_asking = false; }

bool TimedTestSession::submit() { return end(State::submitted); }

bool TimedTestSession::abort() { return end(State::aborted); }

bool TimedTestSession::end(State state) {
    if (m_state != State::running) {
        m_asking = false;
        return false;
    }
    m_state = state;
    // A sitting that ends under an open dialog (the time ran out, the
    // interview reached its last limit) closes it first; an abort is the
    // answer of the dialog itself.
    if (std::exchange(m_asking, false) && state != State::aborted)
        emit questionClosed();
    m_clock.stop();
    emit ended(state);
    return true;
}
