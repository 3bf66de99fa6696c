#pragma once
// Quitting the application. The native exit does not end the process on the
// spot: it raises a process-wide flag that the frame loop reads at the end of
// the frame, so the loop can unwind and release its resources in order.
namespace orv {

// Asks the application to quit at once (the frame loop stops at its next check).
void myexit();
// True once myexit() has been called.
bool exitRequested();
// Lowers the flag again (tests, and a loop that is restarted in-process).
void clearExitRequest();

}  // namespace orv
