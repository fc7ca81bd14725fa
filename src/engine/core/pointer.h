#pragma once
// The single pointer (one finger or the mouse), as the frame sees it. Positions are pixels with
// the origin at the bottom left and y up.
#include "engine/core/math.h"

namespace twinhand {

struct PointerState {
    bool pressed = false;   // went down this frame
    bool held = false;      // down now (includes the press frame)
    bool released = false;  // went up this frame
    Vec2 position{0};
};

// Where pointer input comes from: a window, a script, a bot, a replay. Polled once per frame.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Fills the pointer for the frame about to run; `previous` is the last frame's state.
    virtual void Poll(const PointerState& previous, PointerState& next) = 0;
};

}  // namespace twinhand
