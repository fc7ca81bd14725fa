#include "engine/core/stop_signal.h"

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
    // The flag's value fills the top bit of the int field (an unsigned constant in some libcs).
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return requested; }

int StopExitCode() { return requested ? 128 + requested : 0; }

}  // namespace twinhand
