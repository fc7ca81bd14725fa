/*
 * Passes the gun between the hands when a collider tagged as a hand enters this trigger. The tag
 * names the hand that gives the gun up: RightHand sends it left, LeftHand sends it right. HandOver
 * then switches the gun animation, both hands' poses and the firing side together, so that they
 * agree on who holds it.
 */
#include "player/change_hand.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"
#include "player/gun_swapping.h"
#include "player/movement.h"
#include "shooting/auto_firing.h"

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
    // The two flags mirror each other: the right hand idles exactly when the left one holds. A
    // hand without an Animator is skipped.
    if (Animator* a = right.anim.Get()) a->SetBool("Idel", toLeft);
    if (Animator* a = left.anim.Get()) a->SetBool("GunHold", toLeft);
    (toLeft ? left.startShakeLeft : right.startShakeRight) = false;  // the receiving hand's shake
    AutoFiring& firing = Require(AutoFiring::Instance, "AutoFiring.Instance");
    firing.defaultRot = toLeft ? firing.LeftHandRot : firing.RightHandRot;
    firing.isLeft = toLeft;
    // The flags are opposites, so each hand-over sets one and clears the other.
    right.ChangeHandToRight = !toLeft;
    left.changeHandToLeft = toLeft;
}

}  // namespace twinhand
