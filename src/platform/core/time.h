#pragma once
// Game time as the frame loop counts it: sampled once per frame, so every component of a frame
// sees the same values.
#include <cstdint>

namespace twinhand {

struct Time {
    static constexpr float kFixedStep = 0.02f;  // physics step
    static constexpr float kMaxFrameStep = 0.1f;

    double time = 0;        // seconds since start, at this frame
    float deltaTime = 0;    // seconds since the previous frame (or kFixedStep inside physics steps)
    float fixedDeltaTime = kFixedStep;
    double fixedTime = 0;   // time of the last physics step
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace twinhand
