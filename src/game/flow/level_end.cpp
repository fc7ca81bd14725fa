/*
 * Winds down what would keep running after a level ends; a missing gun or animator is passed over
 * silently, and the shake tweens are found by name, not through the hands.
 */
#include "game/flow/level_end.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

void StopGunFiring() {
    AutoFiring* gun = AutoFiring::Instance.Get();
    if (!gun) return;
    if (Animator* anim = gun->gunAnim.Get()) anim->SetBool("Fire", false);
}

void StopHandShake(World& world) {
    Tweens& tweens = world.Get<Tweens>();
    tweens.Kill("right");
    tweens.Kill("left");
}

}  // namespace twinhand
