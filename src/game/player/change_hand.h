#pragma once
// A hand-over trigger. A hand tagged "RightHand" entering it sends the gun to the left hand, one
// tagged "LeftHand" sends it to the right hand: the toss animation of GunSwapping, the hands'
// animation parameters ("Idel", "GunHold"), the gun side of AutoFiring and the steering flags of
// Movement. Every contact performs its hand-over in full, whichever hand holds the gun.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Movement;

class ChangeHand : public Component {
public:
    Weak<Movement> RightHand;                    // carries the right hand's flags and animation controller
    Weak<Movement> LeftHand;                     // the same for the left hand (may be the same component)
    std::vector<Weak<GameObject>> RightHandPos;  // authored, unused
    std::vector<Weak<GameObject>> LeftHandPos;   // authored, unused

    void OnTriggerEnter(Collider& other) override;

private:
    // Sends the gun to the left hand (toLeft) or to the right hand.
    void HandOver(bool toLeft);
};

}  // namespace twinhand
