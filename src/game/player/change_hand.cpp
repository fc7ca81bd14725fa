/*
 * Passes the gun between the hands when a tagged hand enters the trigger. Both directions run
 * through HandOver, where one bool selects the toss, the gun's rest rotation and the value of
 * every flag, so the two results mirror each other.
 */
#include "game/player/change_hand.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/physics/collider.h"
#include "game/player/gun_swapping.h"
#include "game/player/movement.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

// Both checks are made in turn; each performs its hand-over in full.
void ChangeHand::OnTriggerEnter(Collider& other) {
    const GameObject& hand = other.Object();
    if (hand.CompareTag("RightHand")) HandOver(true);
    if (hand.CompareTag("LeftHand")) HandOver(false);
}

void ChangeHand::HandOver(bool toLeft) {
    GunSwapping& swapping = Require(GunSwapping::Instance, "GunSwapping.Instance");
    if (toLeft)
        swapping.AnimateLeftGun();
    else
        swapping.AnimateRightGun();
    Movement& right = Require(RightHand, "RightHand");
    Movement& left = Require(LeftHand, "LeftHand");
    // Each parameter belongs to a different hand but takes the same value: both are raised when
    // the gun goes left and lowered when it goes right. A hand without an animator is skipped.
    if (Animator* a = right.anim.Get()) a->SetBool("Idel", toLeft);
    if (Animator* a = left.anim.Get()) a->SetBool("GunHold", toLeft);
    (toLeft ? left.startShakeLeft : right.startShakeRight) = false;  // the receiving hand's shake
    AutoFiring& firing = Require(AutoFiring::Instance, "AutoFiring.Instance");
    firing.defaultRot = toLeft ? firing.LeftHandRot : firing.RightHandRot;
    firing.isLeft = toLeft;
    // These two flags are kept opposite: a hand-over to the left gives false here and true below.
    right.ChangeHandToRight = !toLeft;
    left.changeHandToLeft = toLeft;
}

}  // namespace twinhand
