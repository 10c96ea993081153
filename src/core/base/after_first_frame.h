#pragma once

#include <QObject>
#include <functional>

// Work that can wait until the window has shown its first frame and the event
// loop has nothing else to do, such as reading a long list the first page does
// not show. The window holds the gate from before start-up until that moment;
// with no window on its way the work runs on the next turn of the loop.
class AfterFirstFrame {
public:
    // The window is on its way: work waits.
    static void hold();
    // Waiting work runs, each on its own turn, in the order it came.
    static void release();
    // Runs work with context, unless context is gone by then.
    static void run(QObject *context, std::function<void()> work);
};
