/*
 * Folds SDL mouse and touch events into one pointer and hands it out once a frame. HandleEvent
 * filters the events and passes them to Down, MoveTo and Up, which keep the current state and note
 * edges seen since the last poll. Poll turns those notes into pressed and released, then clears
 * them.
 */
#include "engine/input/sdl_pointer.h"

#include <SDL.h>

namespace twinhand {

bool SdlPointer::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        // Mouse events that SDL makes up from touches are skipped: the touch itself counts.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Down({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Up({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            // While a finger is down it alone moves the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return false;
            MoveTo({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Skips touches that SDL makes up from the mouse, which would otherwise count twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Touch coordinates are 0..1 of the window.
            const Vec2 p{e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)};
            if (e.type == SDL_FINGERDOWN) {
                // A finger is also refused while the mouse button holds the pointer down.
                if (fingerDown_ || down_) return false;  // one finger only
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                Down(p);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    MoveTo(p);
                } else {
                    fingerDown_ = false;
                    Up(p);
                }
            }
            return true;
        }
        default: return false;
    }
}

void SdlPointer::Down(Vec2 windowPosition) {
    if (down_) return;
    down_ = true;
    pressSeen_ = true;
    // Flips y: in a window 600 high, y 100 becomes 500.
    position_ = ToPixels(windowPosition);
}

void SdlPointer::MoveTo(Vec2 windowPosition) { position_ = ToPixels(windowPosition); }

void SdlPointer::Up(Vec2 windowPosition) {
    // An up without a counted down, such as a button pressed outside the window, leaves no
    // release.
    if (!down_) return;
    down_ = false;
    releaseSeen_ = true;
    position_ = ToPixels(windowPosition);
}

void SdlPointer::Poll(const PointerState& previous, PointerState& next) {
    next.position = position_;
    next.pressed = false;
    next.released = false;
    next.held = down_;
    // Handled before new presses, so a second tap in this frame can set the flag again. For one
    // quick tap, the first poll gives pressed and held, and the next gives released with held
    // false.
    if (releasePending_) {  // the release of last frame's tap
        releasePending_ = false;
        next.released = previous.held;
    }
    if (pressSeen_) {
        next.pressed = true;
        next.held = true;
        // Went up again before this frame: the press now, the release next frame.
        releasePending_ = !down_;
    } else if (releaseSeen_) {
        // Reported only if the last frame was held, so a release always follows a hold the world
        // has seen.
        next.released = previous.held;
    }
    pressSeen_ = false;
    releaseSeen_ = false;
}

}  // namespace twinhand
