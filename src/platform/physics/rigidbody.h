#pragma once
// A physics body: moves by its velocity at every physics step. No forces and no contact response;
// gameplay code answers contacts itself. Kinematic bodies are moved by their transform only.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace twinhand {

class Rigidbody : public Component {
public:
    Vec3 velocity{0};
    bool isKinematic = false;
    bool useGravity = false;  // -9.81 on y per second when set

    // A live body takes part in the physics steps of its world.
    void OnEnable() override;
    void OnDisable() override;

    // Physics world bookkeeping (opaque to gameplay).
    int slot = -1;
};

}  // namespace twinhand
