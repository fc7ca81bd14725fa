/*
 * A "Finish" contact ends play in a fixed order, from the gun's animation to the hands' shaking;
 * other tags are ignored.
 */
#include "flow/finishing_line.h"

#include "flow/game_manager.h"
#include "flow/level_end.h"
#include "flow/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"

namespace twinhand {

void FinishingLine::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Finish")) return;
    StopGunFiring();
    Require(GameManager::Instance, "GameManager.Instance").PlayEffect();
    LevelManager& state = Require(LevelManager::Instance, "LevelManager.Instance");
    // Enemies and spawners test this flag every frame, so clearing it halts both.
    state.levelStarted = false;
    state.LevelCompleted();
    StopHandShake(GetWorld());
}

}  // namespace twinhand
