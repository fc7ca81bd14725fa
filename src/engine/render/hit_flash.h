#pragma once
// Lights up the meshes below its object for a moment, so that a hit is seen to land: the renderer
// mixes their colours towards `color` (as far as its alpha: 1 turns them all that colour) at
// Trigger and back to their own over `duration` seconds of game time. Only the look changes.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class HitFlash : public Component {
public:
    Color color{1, 1, 1, 0.75f};
    float duration = 0.06f;
    double until = -1;  // game time the flash has faded by

    void Trigger(double now) { until = now + duration; }
    // How far towards `color`: its alpha at the trigger, 0 from `until` on.
    [[nodiscard]] float Amount(double now) const {
        return duration > 0 ? color.a * std::clamp(static_cast<float>((until - now) / duration), 0.0f, 1.0f) : 0.0f;
    }
};

}  // namespace twinhand
