#pragma once
// Where something stood at the last two game steps, kept by the renderer for the pictures of the
// moments between them (on a display faster than the game's 60 steps a second).
#include "engine/core/math.h"

namespace twinhand {

struct StepTrail {
    Vec3 before{0}, after{0};
    Quat turnBefore{1, 0, 0, 0}, turnAfter{1, 0, 0, 0};
    double at = -1;  // the game time of after; below 0: nothing recorded yet
};

}  // namespace twinhand
