/*
 * Throws the gun to a hand holder with a jump tween and then parents it there. AnimateLeftGun and
 * AnimateRightGun hand their own settle method to Animate as a member pointer, so one routine
 * serves both sides, and the toss field decides when that settle runs. The tween callbacks reach
 * the component again through weak handles, and SettleInto does the re-parenting and starts the
 * short local tweens.
 */
#include "game/player/gun_swapping.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"

namespace twinhand {

namespace {

constexpr float kTossHeight = 6;  // quick toss
constexpr float kTossTime = 0.1f;
constexpr float kJumpHeight = 3;  // slow jump
constexpr float kJumpTime = 1;
constexpr float kSettleTime = 0.1f;  // gun to the holder's origin, and its rotation to zero
const Vec3 kZero{0, 0, 0};

}  // namespace

void GunSwapping::Awake() { Instance = this; }

void GunSwapping::AnimateLeftGun() { Animate(Require(leftHandPos, "leftHandPos"), &GunSwapping::RotateToLeft); }

void GunSwapping::AnimateRightGun() { Animate(Require(rightHandPos, "rightHandPos"), &GunSwapping::RotateToRight); }

void GunSwapping::RotateToLeft() { SettleInto(Require(leftHandPos, "leftHandPos")); }

void GunSwapping::RotateToRight() { SettleInto(Require(rightHandPos, "rightHandPos")); }

void GunSwapping::Animate(GameObject& holder, void (GunSwapping::*settle)()) {
    if (AudioManager::instance) Require(GameManager::Instance, "GameManager.Instance").PlaySound("toss");
    GameObject& g = Require(gun, "gun");
    Tweens& tweens = GetWorld().Get<Tweens>();
    // The landing point is read once: a holder that moves during the arc is not followed until the
    // gun becomes its child.
    const Vec3 end = holder.transform.Position();
    // Callbacks hold handles: the gun or this component may be gone before the arc ends.
    const Weak<GunSwapping> self = this;
    const Weak<GameObject> gunRef = &g;
    if (toss) {
        TweenSequence arc = tweens.Sequence();
        arc.Append(tweens.Jump(g, end, kTossHeight, 1, kTossTime).SetEase(Ease::OutQuad));
        arc.OnComplete([self, settle] {
            if (GunSwapping* s = self.Get()) (s->*settle)();
        });
        // The gun keeps its old parent until the arc completes, so this turns it to zero in that
        // parent's frame while it flies.
        arc.Handle().OnUpdate([self, gunRef] {
            GunSwapping* s = self.Get();
            GameObject* moving = gunRef.Get();
            if (s && moving)
                s->GetWorld().Get<Tweens>().LocalRotate(*moving, kZero, kSettleTime).SetEase(Ease::OutQuad);
        });
    } else {
        tweens.Jump(g, end, kJumpHeight, 1, kJumpTime).SetEase(Ease::OutQuad).OnUpdate([self, settle] {
            if (GunSwapping* s = self.Get()) (s->*settle)();
        });
    }
}

void GunSwapping::SettleInto(GameObject& holder) {
    GameObject& g = Require(gun, "gun");
    // Parent before the tweens start: they work in local space, so zero means the holder's origin
    // only once the gun is its child.
    g.transform.SetParent(&holder.transform, true);
    Tweens& tweens = GetWorld().Get<Tweens>();
    tweens.LocalMove(g, kZero, kSettleTime).SetEase(Ease::OutQuad);
    tweens.LocalRotate(g, kZero, kSettleTime).SetEase(Ease::OutQuad);
}

}  // namespace twinhand
