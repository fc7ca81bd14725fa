#pragma once
// The solid sphere on a player bullet's child: it receives the collision contacts with walls and
// hands each "BounceWall" contact to the PlayerBullet of its parent. Its own body is held still
// every frame so that the child never drifts from the bullet.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class PlayerBullet;
class Rigidbody;

class SphereCollision : public Component {
public:
    void Start() override;
    void Update() override;
    // Logs "touched" and passes the contact on, for "BounceWall" contacts only.
    void OnCollisionEnter(const Collision& collision) override;

private:
    Weak<PlayerBullet> bullet;  // the parent's
    Weak<Rigidbody> rb;         // the child's own
};

}  // namespace twinhand
