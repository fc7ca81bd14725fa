#pragma once
// Interrupt and terminate requests (Ctrl+C, `kill`, a service manager stopping the game): caught
// so that the running loop stops at its next frame and the program closes the store and flushes
// the log as on a normal exit. A second request while the first is being handled ends the
// process at once. Where the platform has no such signals (the browser) nothing is ever
// requested.
//
// The request is process-wide state by nature (a signal reaches the process, not a world).
namespace twinhand {

// Installs the handlers; call once at start-up, before SDL starts (SDL then keeps its own off).
void CatchStopSignals();
// The signal that asked the program to stop, or 0.
[[nodiscard]] int StopSignal();
// The conventional exit code after that signal: 128 + its number (130 for SIGINT, 143 for SIGTERM).
[[nodiscard]] int StopExitCode();

}  // namespace twinhand
