#pragma once
// Feedback for a caught hand-over: on the gun, it plays the FeedbackCue of its own object each
// time the gun lands in another holder (its parent changes), whatever moved it. Checked after
// all updates of a frame; the holder the gun starts in plays nothing.
#include "engine/core/component.h"

namespace twinhand {

class Transform;

class HandOverCue : public Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    const Transform* holder_ = nullptr;
};

}  // namespace twinhand
