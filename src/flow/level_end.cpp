/*
 * Quiets the gun and the hands at a level's end through the gun's singleton and the tweens' string
 * ids.
 */
#include "flow/level_end.h"

#include "platform/animation/animator.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "shooting/auto_firing.h"

namespace twinhand {

void StopGunFiring() {
    AutoFiring* gun = AutoFiring::Instance.Get();
    // A scene without a gun is accepted here.
    if (!gun) return;
    if (Animator* anim = gun->gunAnim.Get()) anim->SetBool("Fire", false);
}

void StopHandShake(World& world) {
    Tweens& tweens = world.Get<Tweens>();
    tweens.Kill("right");
    tweens.Kill("left");
}

}  // namespace twinhand
