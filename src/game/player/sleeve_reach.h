#pragma once
// Draws an arm's sleeve from its shoulder to its hand. The arm object (this component's object)
// is the shoulder; Movement turns it towards its hand, with a lag, and its length is the template's.
// Every frame, after the hands have moved and the arm has turned, this lays the sleeve mesh (a
// capsule along its local y) from the shoulder to just short of the hand and puts the cuff at the
// sleeve's end, so that the sleeve meets its hand wherever the hand is. It only places meshes:
// nothing of it is read by the game's rules or by physics.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class SleeveReach : public Component {
public:
    Weak<GameObject> hand;    // the point the sleeve reaches for (the palm); none: the sleeve stays as authored
    Weak<GameObject> sleeve;  // the sleeve mesh, a child of this object
    Weak<GameObject> cuff;    // optional, a child of this object: placed at the sleeve's end, facing along it
    float shortOf = 0.2f;     // the sleeve ends this far before the hand's point
    // Share (0..1) of the hand's sideways distance from the shoulder by which the sleeve's start
    // moves towards the hand's side: at 1 the sleeve runs straight ahead, at 0 from the shoulder.
    float follow = 0;

    void LateUpdate() override;
};

}  // namespace twinhand
