/*
 * Turns a tagged trigger contact into a lost level; LevelFailed swaps the panel and reports the
 * result between the two animation clean-up steps.
 */
#include "flow/game_over_check.h"

#include "flow/level_end.h"
#include "flow/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"

namespace twinhand {

void GameOverCheck::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Enemy")) return;
    StopGunFiring();
    Require(LevelManager::Instance, "LevelManager.Instance").LevelFailed();
    StopHandShake(GetWorld());
}

}  // namespace twinhand
