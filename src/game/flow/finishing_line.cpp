/*
 * Runs the winning end of a level from a single trigger callback; the tag test comes first, so a
 * contact with an object of another tag changes nothing.
 */
#include "game/flow/finishing_line.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/physics/collider.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_end.h"
#include "game/flow/level_manager.h"

namespace twinhand {

void FinishingLine::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Finish")) return;
    StopGunFiring();
    Require(GameManager::Instance, "GameManager.Instance").PlayEffect();
    LevelManager& state = Require(LevelManager::Instance, "LevelManager.Instance");
    // LevelCompleted clears this flag too, as its first step.
    state.levelStarted = false;
    state.LevelCompleted();
    StopHandShake(GetWorld());
}

}  // namespace twinhand
