/*
 * Relays wall contacts from a child's collider to the bullet component on its parent, with both
 * links looked up once in Start.
 */
#include "shooting/sphere_collision.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/require.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "shooting/player_bullet.h"

namespace twinhand {

void SphereCollision::Start() {
    rb = Object().GetComponent<Rigidbody>();
    Transform* parent = GetTransform().Parent();
    // With no parent, or no PlayerBullet on it, bullet stays empty, and this first shows at a wall
    // contact, in OnCollisionEnter.
    bullet = parent ? parent->Object().GetComponent<PlayerBullet>() : nullptr;
}

void SphereCollision::Update() { Require(rb, "Rigidbody on this object").velocity = Vec3(0); }

void SphereCollision::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("BounceWall")) return;
    GetWorld().GetLog().Info("touched");
    Require(bullet, "PlayerBullet on parent of this object").Collision_Fake(collision);
}

}  // namespace twinhand
