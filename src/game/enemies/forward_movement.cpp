/*
 * Steps an object along its facing each frame; the LevelManager singleton must exist even while
 * wantToMove is off.
 */
#include "game/enemies/forward_movement.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "game/flow/level_manager.h"

namespace twinhand {

void ForwardMovement::Update() {
    if (!Require(LevelManager::Instance, "LevelManager.Instance").levelStarted || !wantToMove) return;
    Transform& t = GetTransform();
    // Scaled by frame time: a moveSpeed of 4 covers 0.08 units in a 0.02 s frame.
    const Vec3 step = t.Forward() * moveSpeed * GetWorld().time.deltaTime;
    switch (MoveType) {
        case SelectManager::Forward: t.SetPosition(t.Position() + step); break;
        case SelectManager::Backward: t.SetPosition(t.Position() - step); break;
    }
}

}  // namespace twinhand
