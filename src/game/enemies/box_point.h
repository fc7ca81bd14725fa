#pragma once
// A random world point inside a collider's world bounds, for spreading spawned objects across a
// gate or spawn area: three draws r1, r2, r3 in [0, 1] (in this order) for x, y and z.
#include "engine/core/math.h"

namespace twinhand {

class Collider;
class Random;

[[nodiscard]] Vec3 RandomPointInBounds(const Collider& area, Random& random);

}  // namespace twinhand
