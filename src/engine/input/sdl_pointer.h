#pragma once
// Pointer input from the window: the left mouse button and the first finger down. The window
// loop hands every SDL event to HandleEvent and keeps the window size current; the world polls
// once per frame. Positions become pixels from the bottom left, y up.
//
// A press and release within one frame are both kept: the frame sees the press, the next frame
// the release, so a quick tap is never lost.
#include <cstdint>

#include "engine/core/pointer.h"

union SDL_Event;

namespace twinhand {

class SdlPointer final : public PointerSource {
public:
    SdlPointer(int windowWidth, int windowHeight) { SetWindowSize(windowWidth, windowHeight); }
    void SetWindowSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Returns true when the event was pointer input.
    bool HandleEvent(const SDL_Event& event);
    void Poll(const PointerState& previous, PointerState& next) override;

private:
    void Down(Vec2 windowPosition);
    void MoveTo(Vec2 windowPosition);
    void Up(Vec2 windowPosition);
    [[nodiscard]] Vec2 ToPixels(Vec2 windowPosition) const {
        return {windowPosition.x, static_cast<float>(height_) - windowPosition.y};
    }

    int width_ = 1;
    int height_ = 1;
    bool down_ = false;            // as the events left it
    bool pressSeen_ = false;       // went down since the last poll
    bool releaseSeen_ = false;     // went up since the last poll
    bool releasePending_ = false;  // a release held back for the next frame
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
    Vec2 position_{0};
};

}  // namespace twinhand
