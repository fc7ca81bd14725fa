#pragma once
// Base of components that lay out the points of a formation. Derived types give the points;
// GetNoise offers a jitter (n, 0, n) from 2D Perlin noise at the position scaled by _noise.
// Nothing in the game uses a formation yet; being abstract, it is not registered for content.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class FormationBase : public Component {
public:
    float _noise = 0;  // noise frequency
    float Spread = 1;

    [[nodiscard]] virtual std::vector<Vec3> EvaluatePoints() = 0;
    [[nodiscard]] Vec3 GetNoise(Vec3 position) const;
};

}  // namespace twinhand
