#pragma once
// A panel group: one opacity for a UI element and everything under it. Groups nest: the alpha
// drawn is the product of every group's alpha from the canvas down.
#include "platform/core/component.h"

namespace twinhand {

class CanvasGroup : public Component {
public:
    float alpha = 1;  // 0..1, tweenable
};

}  // namespace twinhand
