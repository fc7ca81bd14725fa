/*
 * Picks a uniformly random point in a collider's axis-aligned world bounds, which for a rotated or
 * round collider may lie outside its actual shape.
 */
#include "game/enemies/box_point.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"

namespace twinhand {

Vec3 RandomPointInBounds(const Collider& area, Random& random) {
    const Bounds bounds = area.GetBounds();
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated.
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    const float r3 = random.Range(0.0f, 1.0f);
    // Shifts each draw to -0.5..0.5 around the centre: 0.75 on a side of 4 lands 1 unit above the
    // middle.
    return bounds.center + Vec3((r1 - 0.5f) * bounds.size.x, (r2 - 0.5f) * bounds.size.y, (r3 - 0.5f) * bounds.size.z);
}

}  // namespace twinhand
