#pragma once
// Internal: Robert Penner's easing equations, in their usual normalised form (t and result in
// 0..1). The default and the linear curve are inline in the tween walk, the rest one call away.
#include "engine/tween/ease.h"

namespace twinhand::tween_detail {

// Every curve for t strictly inside 0..1 (ease.cpp).
[[nodiscard]] float EaseInside(Ease ease, float t);

inline float EaseAt(Ease ease, float t) {
    // Exact ends: a finished tween lands on its end value whatever the curve.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return EaseInside(ease, t);
}

// EaseAt for t already in 0..1, as leg progress is. The default and the linear curve are exact
// at both ends, so they skip the clamps.
inline float EaseLeg(Ease ease, float t) {
    if (ease == Ease::OutQuad) {
        const float s = 1 - t;
        return 1 - s * s;
    }
    if (ease == Ease::Linear) return t;
    return EaseAt(ease, t);
}

}  // namespace twinhand::tween_detail
