#pragma once
// The gun's toss from one hand to the other. Awake registers Instance (the last created wins).
// AnimateLeftGun / AnimateRightGun play "toss" (when the sound registry exists) and throw the gun
// in a jump to the receiving holder: the quick toss (toss true) re-parents it once when its 0.1 s
// arc ends; the slow jump (toss false) re-parents it on every update of its 1 s arc. None of these
// tweens has an id, so a level end does not stop a toss in flight.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class GunSwapping : public Component {
public:
    static inline Weak<GunSwapping> Instance;
    Weak<GameObject> rightHandPos;  // gun holders; the gun becomes a child of the receiving one
    Weak<GameObject> leftHandPos;
    Weak<GameObject> gun;
    bool toss = false;  // quick toss (true) or slow jump (false)

    void Awake() override;

    void AnimateLeftGun();
    void AnimateRightGun();
    // Makes the gun a child of the holder, keeping its world placement, and settles it at the
    // holder's origin in 0.1 s.
    void RotateToLeft();
    void RotateToRight();

private:
    void Animate(GameObject& holder, void (GunSwapping::*settle)());
    void SettleInto(GameObject& holder);
};

}  // namespace twinhand
