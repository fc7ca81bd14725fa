#include <emscripten/emscripten.h>

#include "engine/loop/main_loop.h"

namespace twinhand {
namespace {

void CallFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    const double start = emscripten_get_now();
    const bool more = (*frame)();
    // For the page's figures (bench/web): the game's own milliseconds in this frame.
    EM_ASM(
        {
            if (Module.onGameFrame) Module.onGameFrame($0);
        },
        emscripten_get_now() - start);
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls it from every animation frame.
    auto* kept = new std::function<bool()>(std::move(frame));
    // Frame rate 0: paced by requestAnimationFrame. Simulating an infinite loop ends the caller
    // here without running its destructors (what the frames use must be on the heap).
    emscripten_set_main_loop_arg(CallFrame, kept, 0, 1);
}

bool MainLoopMayBlock() { return false; }

}  // namespace twinhand
