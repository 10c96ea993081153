#pragma once

#include "core/mocktest/test_clock.h"

#include <QObject>

// One sitting of a timed paper (listening, reading, writing) without its
// widgets: the clock against the paper's limit and the one way the sitting
// ends. A confirmed submit, the forced submit when the time is up and a
// confirmed abort each end it; whichever comes first wins, and what comes
// after (a late tick, a confirmation answered after the time ran out, a second
// press of Submit) does nothing.
//
// The page asks before it submits or aborts: ask() first (false: ask
// nothing), then its dialog; dismissed() once the dialog closes, and submit()
// or abort() when it was confirmed. When the time runs out while a dialog is
// open (or the sitting ends otherwise while one is, as the speaking interview
// does at its last moment), questionClosed() comes first (the page closes the
// dialog), then ended().
class TimedTestSession : public QObject {
    Q_OBJECT
public:
    enum class State { ready, running, submitted, timeUp, aborted };
    Q_ENUM(State)

    explicit TimedTestSession(int limitSeconds, QObject *parent = nullptr);

    TestClock &clock() { return m_clock; }
    const TestClock &clock() const { return m_clock; }
    State state() const { return m_state; }
    // Started and not ended: the paper is on screen and guarded.
    bool running() const { return m_state == State::running; }
    bool isOver() const { return m_state > State::running; }
    // Submitted by the learner or by the clock.
    bool submitted() const { return m_state == State::submitted || m_state == State::timeUp; }
    bool asking() const { return m_asking; }

    // The paper is shown: the clock starts.
    void start();
    // A dialog is about to open. False once the sitting has ended or while
    // another one is open.
    bool ask();
    // The dialog closed (or is closing); another may be asked.
    void dismissed();
    // A confirmed submit (or one that needs none, such as "Submit now"). True
    // when this call ended the sitting.
    bool submit();
    // A confirmed abort. True when this call ended the sitting.
    bool abort();

signals:
    // The sitting ended while a dialog was open: the page closes it.
    void questionClosed();
    // Once, with the final state: the page shows the results or closes.
    void ended(TimedTestSession::State state);

private:
    bool end(State state);

    TestClock m_clock;
    State m_state = State::ready;
    bool m_asking = false;
};
