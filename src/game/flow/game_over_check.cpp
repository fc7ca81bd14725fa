/*
 * Runs the losing end of a level from a single trigger callback; an object without the "Enemy" tag
 * is turned away before any state is touched.
 */
#include "game/flow/game_over_check.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/physics/collider.h"
#include "game/flow/level_end.h"
#include "game/flow/level_manager.h"

namespace twinhand {

void GameOverCheck::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Enemy")) return;
    StopGunFiring();
    Require(LevelManager::Instance, "LevelManager.Instance").LevelFailed();
    StopHandShake(GetWorld());
}

}  // namespace twinhand
