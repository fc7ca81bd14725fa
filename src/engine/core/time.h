#pragma once
// Game time as the frame loop counts it: sampled once per frame, so every component of a frame
// sees the same values.
#include <cstdint>

namespace twinhand {

struct Time {
    static constexpr float kFixedStep = 0.02f;  // physics step
    // Times closer than this are the same moment: frame steps are float sums, so a time that is
    // due on a frame may fall a rounding error short of it.
    static constexpr double kTolerance = 1e-6;

    double time = 0;       // seconds since start, at this frame
    float deltaTime = 0;   // seconds since the previous frame (or kFixedStep inside physics steps)
    double fixedTime = 0;  // time of the last physics step
    std::uint64_t frameCount = 0;
};

}  // namespace twinhand
