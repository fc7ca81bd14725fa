#pragma once
// Pointer grab: pressing the pointer on an object tagged "Hand" grabs it until release; a grabbed
// object follows the pointer at its own screen depth, pulled to height 0 and to this object's
// depth. After every frame this object is kept within XClampValues (world x) and handRight turned
// to face it horizontally. Works whatever the level state.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace twinhand {

class GunMovement : public Component {
    Weak<GameObject> selectObject;  // the grabbed object, empty when nothing is grabbed

public:
    float turnSmoothTime = 0.1f;  // authored, unused
    Vec2 XClampValues{0, 0};      // x lower, y upper bound of this object's world x
    Weak<GameObject> handRight;   // turned to face this object
    Weak<GameObject> Gun;         // authored, unused

    void Update() override;
    void LateUpdate() override;

private:
    // The first hit of the ray through the pointer, from the main camera's near to its far plane.
    bool CastRay(RaycastHit& hit);
    void ClampPos();
};

}  // namespace twinhand
