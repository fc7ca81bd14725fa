#include "game/ui/button_animation.h"

#include <cmath>

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace twinhand {

namespace {

constexpr float kArrivedWithin = 0.01f;

}  // namespace

void ButtonAnimation::Start() {
    if (!buttonGO) buttonGO = Object().GetComponent<RectTransform>();
    if (sizeAnimate) {
        animating = true;
        StartRoutine(SizeAnimate());
    }
    if (wave) {
        lerpValue = startSize.x;
        StartRoutine(WaveCr());
    }
}

Transform& ButtonAnimation::ButtonTransform() const { return Require(buttonGO, "buttonGO").Object().transform; }

Routine ButtonAnimation::SizeAnimate() {
    const Vec3 base = ButtonTransform().LocalScale();
    for (;;) {                                         // until the object is deactivated, which ends the routine
        co_await Until([this] { return animating; });  // a press holds the pulse
        Transform& button = ButtonTransform();
        button.SetLocalScale(base + Vec3{1, 1, 1} * (std::sin(angle) * animateDistance));
        angle += GetWorld().time.deltaTime * animateSpeed;
        currentSize = button.LocalScale();
        co_await NextFrame();
    }
}

Routine ButtonAnimation::WaveCr() {
    while (Object().ActiveInHierarchy()) {
        Transform& own = GetTransform();
        const Vec3 s = own.LocalScale();
        const float t = Clamp01(GetWorld().time.deltaTime * lerpSpeed);
        own.SetLocalScale(s + (Vec3{lerpValue, lerpValue, lerpValue} - s) * t);
        co_await NextFrame();
    }
}

void ButtonAnimation::SetButtonClicked(bool clicked) {
    if (!sizeAnimate) {
        ButtonTransform().SetLocalScale(clicked ? clickedSize : startSize);
        return;
    }
    StartRoutine(MoveButton(clicked));
}

Routine ButtonAnimation::MoveButton(bool clicked) {
    // This run replaces any press or release animation still moving: those stop at their next step.
    const int run = ++moveRun_;
    if (clicked) {
        // A press that interrupts a release keeps the rest scale of the first press, so the next
        // release still returns to where the pulse left the button.
        if (animating) currentSize = ButtonTransform().LocalScale();
        animating = false;
    }
    const Vec3 target = clicked ? clickedSize : currentSize;
    while (glm::distance(ButtonTransform().LocalScale(), target) >= kArrivedWithin) {
        Transform& button = ButtonTransform();
        button.SetLocalScale(MoveTowards(button.LocalScale(), target, GetWorld().time.deltaTime * buttonMoveSpeed));
        co_await NextFrame();
        if (run != moveRun_) co_return;
    }
    co_await NextFrame();
    if (run != moveRun_) co_return;
    if (!clicked) animating = true;
}

void ButtonAnimation::LerpButtonClicked(bool clicked) { lerpValue = clicked ? clickedSize.x : startSize.x; }

}  // namespace twinhand
