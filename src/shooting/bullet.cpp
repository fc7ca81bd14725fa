/*
 * Flies a bullet along its own forward axis at the speed AutoFiring currently holds, read afresh
 * each fixed step, and deactivates its object at the first trigger it enters, dealing damage if
 * that was an enemy.
 */
#include "shooting/bullet.h"

#include "enemies/obstacles_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shooting/auto_firing.h"

namespace twinhand {

void Bullet::FixedUpdate() {
    const float fireSpeed = Require(AutoFiring::Instance, "AutoFiring.Instance").fireSpeed;
    Require(rb, "rb").velocity = GetTransform().Forward() * fireSpeed;
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (auto* enemy = other.Object().GetComponent<ObstaclesDamage>()) enemy->TakeDamage(kDamage);
    // Runs for whatever was entered, enemy or not; the object is kept, inactive, so it can be
    // activated again.
    Object().SetActive(false);
}

}  // namespace twinhand
