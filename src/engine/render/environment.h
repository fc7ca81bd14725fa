#pragma once
// The scene's one directional light, shining along its object's forward axis, with an ambient
// term. A scene without one gets the defaults below; with several, the first live one in scene
// order is used.
// (The sky behind everything is the main camera's background gradient.)
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class DirectionalLight : public Component {
public:
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 0.7f;
    Color ambient{0.5f, 0.52f, 0.58f, 1};
};

}  // namespace twinhand
