/*
 * Looks up the Rigidbody afresh on every update, so one must be present whenever this component
 * runs.
 */
#include "shooting/bounce_wall.h"

#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/rigidbody.h"

namespace twinhand {

void BounceWall::Update() {
    Require(Object().GetComponent<Rigidbody>(), "Rigidbody on this object").velocity = Vec3(0);
}

}  // namespace twinhand
