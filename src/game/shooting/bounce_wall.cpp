/*
 * Clears the velocity of the wall's body each frame, looking the Rigidbody up afresh every time.
 */
#include "game/shooting/bounce_wall.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/physics/rigidbody.h"

namespace twinhand {

void BounceWall::Update() {
    Require(Object().GetComponent<Rigidbody>(), "Rigidbody on this object").velocity = Vec3(0);
}

}  // namespace twinhand
