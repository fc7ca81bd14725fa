/*
 * Steers a plain bullet by rewriting its velocity each physics step and ends its flight at a
 * trigger contact.
 */
#include "game/shooting/bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/obstacles_damage.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

void Bullet::FixedUpdate() {
    // Read anew each step, so a changed fireSpeed also reaches bullets already in flight.
    const float fireSpeed = Require(AutoFiring::Instance, "AutoFiring.Instance").fireSpeed;
    Require(rb, "rb").velocity = GetTransform().Forward() * fireSpeed;
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (auto* enemy = other.Object().GetComponent<ObstaclesDamage>()) enemy->TakeDamage(kDamage);
    Object().SetActive(false);
}

}  // namespace twinhand
