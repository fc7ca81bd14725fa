/*
 * Holds a group's enemies still shortly after it starts and sets them moving one second after
 * StartMove, by switching wantToMove on its children.
 */
#include "game/enemies/enable_enemy.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "game/enemies/obstacles_damage.h"

namespace twinhand {
namespace {

constexpr float kFreezeDelay = 0.2f;  // after the group starts: just before its enemies' first frames
constexpr float kWakeDelay = 1.0f;

}  // namespace

// Even if StartMove is called right at the start, the freeze at 0.2 s comes before the wake at 1
// s, so the enemies end up moving.
void EnableEnemy::Start() { Invoke("AddToList", kFreezeDelay); }

void EnableEnemy::StartMove() { StartRoutine(StartEnemyMove()); }

void EnableEnemy::AddToList() { SetChildrenMoving(false); }

Routine EnableEnemy::StartEnemyMove() {
    co_await Seconds(kWakeDelay);
    SetChildrenMoving(true);
}

// Reaches direct children only, as they are at the time of the call, and each one must carry an
// ObstaclesDamage.
void EnableEnemy::SetChildrenMoving(bool moving) {
    for (Transform* child : GetTransform().Children())
        Require(child->Object().GetComponent<ObstaclesDamage>(), "ObstaclesDamage on child of this object").wantToMove =
            moving;
}

}  // namespace twinhand
