#pragma once
// The steering hint of the in-game screen ("HOLD AND SLIDE TO STEER"). It fades out after the
// player's first drag of a level, and once the player has steered in any level it stays away
// for good (the stored key "SteerHintDone" is set to 1 at that first drag).
//
// Update: while the level runs, a held pointer that has travelled dragDistance reference-canvas
// pixels sideways from where it went down counts as steering. The group's alpha then falls to 0
// over fadeSeconds and the object switches itself off.
// Start: with the key already set, the object switches itself off at once.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class CanvasGroup;

class SteerHint : public Component {
public:
    Weak<CanvasGroup> group;  // the hint's own group, faded out
    float dragDistance = 60;  // reference-canvas pixels of sideways travel that count as steering
    float fadeSeconds = 0.5f;

    void Start() override;
    void Update() override;

private:
    float pressX_ = 0;
    bool fading_ = false;
};

}  // namespace twinhand
