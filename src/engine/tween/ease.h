#pragma once
// Easing curves: Evaluate(ease, t) maps t in 0..1 to progress (0 at t = 0, 1 at t = 1; back and
// elastic eases overshoot in between). OutBack uses the overshoot 1.70158.
#include <cstdint>

namespace twinhand {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

enum class LoopType : std::uint8_t { Restart, Yoyo };

[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace twinhand
