#pragma once
// A plain bullet: every physics step it flies along its forward axis at the gun's current
// fireSpeed, and at its first trigger contact it hurts what it touched (when that can take damage)
// and switches itself off.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Rigidbody;

class Bullet : public Component {
public:
    static constexpr float kDamage = 0.1f;  // health one hit takes from an enemy

    float speed = 5;  // not read by any logic
    Weak<Rigidbody> rb;

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace twinhand
