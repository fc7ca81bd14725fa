/*
 * Enters a body in its world's Physics when enabled and removes it when disabled; without a
 * Physics, both do nothing.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace twinhand {

void Rigidbody::OnEnable() {
    if (auto* physics = GetWorld().Find<Physics>()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = GetWorld().Find<Physics>()) physics->RemoveBody(*this);
}

}  // namespace twinhand
