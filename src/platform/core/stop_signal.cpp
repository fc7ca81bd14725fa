#include "platform/core/stop_signal.h"

#include <csignal>

namespace twinhand {

namespace {
volatile std::sig_atomic_t requested = 0;

extern "C" void RequestStop(int signal) { requested = signal; }
}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    // The handler runs once; a second signal takes the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return requested; }

int StopExitCode() { return requested ? 128 + requested : 0; }

}  // namespace twinhand
