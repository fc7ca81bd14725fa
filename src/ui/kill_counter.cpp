/*
 * Counts kills into a label and makes the counter jump in size at each one: Add sets the scale
 * factor to popScale, and LateUpdate eases it back to 1 over the following frames.
 */
#include "ui/kill_counter.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace twinhand {

void KillCounter::Awake() { baseScale_ = GetTransform().LocalScale().x; }

void KillCounter::LateUpdate() {
    if (pop_ == 1) return;
    const float t = std::clamp(GetWorld().time.deltaTime * popDecay, 0.0f, 1.0f);
    pop_ += (1 - pop_) * t;
    // Each frame covers only a share of the remaining gap, so the factor could creep towards 1 for
    // long; the snap lets the early return above end the work.
    if (pop_ < 1.005f) pop_ = 1;
    GetTransform().SetLocalScale(Vec3(baseScale_ * pop_));
}

void KillCounter::Add() {
    ++kills;
    pop_ = popScale;
    GetTransform().SetLocalScale(Vec3(baseScale_ * pop_));
    Show();
}

void KillCounter::Show() {
    if (Text* text = label.Get()) text->text = std::to_string(kills);
}

}  // namespace twinhand
