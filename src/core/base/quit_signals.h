#pragma once

#include <functional>

// SIGTERM and SIGINT (a logout, Ctrl+C in a terminal) quit the event loop the
// way closing the window does, so the app's quit sequence runs and a pending
// write is saved instead of the process just dying. exitCode, when given,
// says what the event loop ends with at that moment (else 0). Does nothing
// where the platform has no such signals.
void quitOnTerminationSignals(std::function<int()> exitCode = {});
