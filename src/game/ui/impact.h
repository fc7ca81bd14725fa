#pragma once
// The punch of a hit that ends something (an enemy's death burst, a clone's): put on the effect
// template, it acts each time the effect wakes. It kicks the main camera's ScreenShake with shake
// (0..1), lights every ScreenFlash to flash (an opacity) and, with countsKill, adds one to every
// live KillCounter. Looks only: nothing of play changes, and no random number is drawn.
#include "engine/core/component.h"

namespace twinhand {

class Impact : public Component {
public:
    float shake = 0.5f;
    float flash = 0.1f;
    bool countsKill = false;

    void OnEnable() override;
};

}  // namespace twinhand
