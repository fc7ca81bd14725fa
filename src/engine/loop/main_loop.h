#pragma once
// The program's main loop. On the desktop it is a plain loop; in the browser the page owns the
// loop and calls the frame once per animation frame, so a frame must never block there.
#include <functional>

namespace twinhand {

// Calls frame() until it returns false. On the desktop it then returns. In the browser it never
// returns: the call stack is unwound (the callers' locals are destroyed, their destructors run)
// and the browser calls frame() at its display rate until it returns false. So what the frames
// use must be on the heap, and no caller's local may own it (see MainLoopMayBlock).
void RunMainLoop(std::function<bool()> frame);

// True where a frame may sleep waiting for input (a paused desktop game); false in the browser.
[[nodiscard]] bool MainLoopMayBlock();

}  // namespace twinhand
