#include "core/mocktest/timed_test_session.h"

#include <utility>

TimedTestSession::TimedTestSession(int limitSeconds, QObject *parent)
    : QObject(parent), m_clock(limitSeconds) {
    connect(&m_clock, &TestClock::limitReached, this, [this] {
        if (m_state != State::running)
            return;
        if (std::exchange(m_asking, false))
            emit questionClosed();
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
    m_asking = false;
    if (m_state != State::running)
        return false;
    m_state = state;
    m_clock.stop();
    emit ended(state);
    return true;
}
