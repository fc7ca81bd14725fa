#pragma once
// A physics body: moves by its velocity at every physics step. No forces and no contact response;
// gameplay code answers contacts itself. Kinematic bodies are moved by their transform only.
#include "engine/core/component.h"
#include "engine/core/math.h"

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
    // World positions before and after this body's last physics step (what drawing interpolates).
    Vec3 stepFrom{0}, stepTo{0};
};

// Where a body is drawn at renderTime, given the game time of the last physics step: between its
// positions before and after that step, and on along its velocity past it (a display faster than
// the game steps draws after the last step). Bodies move only in physics steps, so drawn at their
// transform they would stand still in one frame of every six at 60 frames a second. A body moved
// since its last step (placed by the game, or not stepped yet) is drawn where it is; so is a
// kinematic one. renderTime is one physics step behind the moment shown.
[[nodiscard]] Vec3 InterpolatedPosition(const Rigidbody& body, double renderTime, double lastStepTime);

}  // namespace twinhand
