/*
 * Counts kills and animates the label's scale through one pop factor, which Add raises and
 * LateUpdate eases back to 1.
 */
#include "game/ui/kill_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace twinhand {

void KillCounter::Awake() { baseScale_ = GetTransform().LocalScale().x; }

void KillCounter::LateUpdate() {
    if (pop_ == 1) return;
    const float t = std::clamp(GetWorld().time.deltaTime * popDecay, 0.0f, 1.0f);
    pop_ += (1 - pop_) * t;
    // Easing only approaches 1, so the last bit is snapped; the exact comparison above can then
    // end the work.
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
