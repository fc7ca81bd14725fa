/*
 * Turns one queued command per poll into a pointer state. It starts from the previous state with
 * the edges cleared, so position and held carry over.
 */
#include "engine/input/scripted_pointer.h"

namespace twinhand {

void ScriptedPointer::Poll(const PointerState& previous, PointerState& next) {
    next = previous;
    next.pressed = false;
    next.released = false;
    if (commands_.empty()) return;
    const Command c = commands_.front();
    commands_.pop_front();
    switch (c.kind) {
        case Kind::Press:
            // A press while already held moves the pointer but gives no new edge.
            next.pressed = !previous.held;
            next.held = true;
            next.position = c.position;
            break;
        case Kind::Move: next.position = c.position; break;
        case Kind::Release:
            next.released = previous.held;
            next.held = false;
            break;
        case Kind::Wait: break;
        case Kind::Exact: next = c.exact; break;
    }
}

}  // namespace twinhand
