/*
 * Runs frames on the calling thread until one returns false.
 */
#include "engine/loop/main_loop.h"

namespace twinhand {

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool MainLoopMayBlock() { return true; }

}  // namespace twinhand
