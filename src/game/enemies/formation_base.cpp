/*
 * Gives a diagonal jitter: one noise sample serves both x and z.
 */
#include "game/enemies/formation_base.h"

namespace twinhand {

Vec3 FormationBase::GetNoise(Vec3 position) const {
    const float n = PerlinNoise(position.x * _noise, position.z * _noise);
    return {n, 0, n};
}

}  // namespace twinhand
