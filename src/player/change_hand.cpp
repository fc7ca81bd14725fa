#include "player/change_hand.h"

#include "platform/core/game_object.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"
#include "platform/services/animator.h"
#include "player/gun_swapping.h"
#include "player/movement.h"
#include "shooting/auto_firing.h"

namespace twinhand {

// Both checks are made in turn; each performs its hand-over in full.
void ChangeHand::OnTriggerEnter(Collider& other) {
    const GameObject& hand = other.Object();
    if (hand.CompareTag("RightHand")) {  // the gun goes to the left hand
        Require(GunSwapping::Instance, "GunSwapping.Instance").AnimateLeftGun();
        Movement& right = Require(RightHand, "RightHand");
        Movement& left = Require(LeftHand, "LeftHand");
        if (Animator* a = right.anim.Get()) a->SetBool("Idel", true);
        if (Animator* a = left.anim.Get()) a->SetBool("GunHold", true);
        left.startShakeLeft = false;
        AutoFiring& firing = Require(AutoFiring::Instance, "AutoFiring.Instance");
        firing.defaultRot = firing.LeftHandRot;
        firing.isLeft = true;
        right.ChangeHandToRight = false;
        left.changeHandToLeft = true;
    }
    if (hand.CompareTag("LeftHand")) {  // the gun goes to the right hand
        Require(GunSwapping::Instance, "GunSwapping.Instance").AnimateRightGun();
        Movement& right = Require(RightHand, "RightHand");
        Movement& left = Require(LeftHand, "LeftHand");
        if (Animator* a = right.anim.Get()) a->SetBool("Idel", false);
        if (Animator* a = left.anim.Get()) a->SetBool("GunHold", false);
        right.startShakeRight = false;
        AutoFiring& firing = Require(AutoFiring::Instance, "AutoFiring.Instance");
        firing.defaultRot = firing.RightHandRot;
        firing.isLeft = false;
        right.ChangeHandToRight = true;
        left.changeHandToLeft = false;
    }
}

}  // namespace twinhand
