#pragma once

// SIGTERM and SIGINT (a logout, Ctrl+C in a terminal) quit the event loop the
// way closing the window does, so the app's quit sequence runs and a pending
// write is saved instead of the process just dying. Does nothing where the
// platform has no such signals.
void quitOnTerminationSignals();
