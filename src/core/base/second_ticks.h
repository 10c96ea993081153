#pragma once

#include <QCoroTask>
#include <functional>

// The one source of seconds for the app's clocks (the bedtime podcast's gap
// countdown, the mock tests' clocks). A clock awaits one wait per second and
// counts the waits; it never reads the wall time. Tests install waits that end
// when they say (tests/support/manual_ticks.h), so an hour-long clock runs in
// milliseconds.
namespace SecondTicks {
using Wait = std::function<QCoro::Task<>()>;

// A wait for one clock. Real seconds keep to the pace of the clock's first
// wait, so a long run does not drift; a clock that was not waiting gets a
// full second from now. While a test has installed its own wait, that one.
Wait make();
// A wait of ms real milliseconds, for what is timed finer than a second (a
// guard after a change on screen). While a test has installed its own wait,
// that one: the test's next tick ends it.
Wait makeShort(int ms);
// Clocks made from now on use wait; an empty one restores real seconds.
void install(Wait wait);
// Ends every real-second wait on the next turn. At quit, once the pages are
// gone, their clocks' runs end instead of staying suspended for good.
void wakeSleeping();
} // namespace SecondTicks
