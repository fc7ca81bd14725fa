#pragma once
// A panel group: one opacity for a UI element and everything under it. Groups nest: the alpha
// drawn is the product of every group's alpha from the canvas down.
#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace twinhand {

// Animator fade poses drive its alpha.
class CanvasGroup : public Component, public AnimatorPoseTarget {
public:
    float alpha = 1;  // 0..1, tweenable

    void SetAnimatedOpacity(float opacity) override { alpha = opacity; }
};

}  // namespace twinhand
