#pragma once

#include <QObject>
#include <functional>

// Work that can wait until the window has shown its first frame and the event
// loop has nothing else to do, such as reading a long list the first page does
// not show. The window holds the gate from before start-up until that moment;
// with no window on its way the work runs on the next turns of the loop.
//
// Each piece runs on a turn of its own, in the order it came, and the next is
// only scheduled when it has ended, so timers and input run in between. A
// piece that would hold a turn for more than about 15 ms is given in steps.
class AfterFirstFrame {
public:
    // The window is on its way: work waits.
    static void hold();
    // Waiting work runs, a piece per turn, in the order it came.
    static void release();
    // Runs work with context, unless context is gone by then.
    static void run(QObject *context, std::function<void()> work);
    // Runs step with context on a turn of its own each time until it returns
    // true; the work that came after it waits for that.
    static void runInSteps(QObject *context, std::function<bool()> step);
    // Released work is still to run.
    static bool pending();
};
