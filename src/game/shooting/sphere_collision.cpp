/*
 * Passes a child object's wall contacts up to the bullet on its parent. Start looks up both
 * references once, and the later callbacks work through those weak handles.
 */
#include "game/shooting/sphere_collision.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/shooting/player_bullet.h"

namespace twinhand {

void SphereCollision::Start() {
    rb = Object().GetComponent<Rigidbody>();
    Transform* parent = GetTransform().Parent();
    // A child without a parent leaves bullet null; that goes unnoticed until the first
    // "BounceWall" contact requires it.
    bullet = parent ? parent->Object().GetComponent<PlayerBullet>() : nullptr;
}

void SphereCollision::Update() { Require(rb, "Rigidbody on this object").velocity = Vec3(0); }

void SphereCollision::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("BounceWall")) return;
    GetWorld().GetLog().Info("touched");
    Require(bullet, "PlayerBullet on parent of this object").Collision_Fake(collision);
}

}  // namespace twinhand
