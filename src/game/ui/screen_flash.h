#pragma once
// A brief light over the whole play view when a hit lands hard (a kill, a fallen clone): a
// full-screen UI image that takes no presses, whose opacity Kick raises and LateUpdate lets fall
// back to nothing over duration seconds of game time. The image's own colour gives the tint.
#include "engine/core/component.h"

namespace twinhand {

class Image;

class ScreenFlash : public Component {
public:
    float duration = 0.09f;  // seconds from a kick to nothing
    float peak = 0;          // run time: the opacity of the last kick
    double kickedAt = -1;    // run time: its game time

    void Awake() override;
    void LateUpdate() override;

    // A kick weaker than what still shows leaves it be.
    void Kick(float opacity);
    [[nodiscard]] float Opacity(double now) const;

private:
    Image* image_ = nullptr;
};

}  // namespace twinhand
