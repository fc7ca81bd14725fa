#pragma once
// The autoplay bot: plays the game the way a person does, through the pointer only. It looks at
// the screen (the scene as the camera and the canvas show it): it taps the play, Next and retry
// buttons when their panels are up, and while a level runs (auto) it holds the finger down and
// slides it so that the gun lines up with the most urgent enemy ahead. The idle bot taps buttons
// but never steers.
//
// Content it relies on: buttons named "PlayButton", "NextButton", "RetryButton" and
// "ClaimButton" (the unlock popup) on their panels, and the gun object named "Gun".
#include "app/options.h"
#include "platform/core/pointer.h"
#include "platform/core/world.h"

namespace twinhand {

class Button;

class AutoplayBot final : public PointerSource {
public:
    AutoplayBot(World& world, BotKind kind) : world_(&world), kind_(kind) {}
    void Poll(const PointerState& previous, PointerState& next) override;

private:
    // Screen point of a live, interactable, fully shown button with this name, if any.
    bool FindButton(const char* name, Vec2& screen) const;
    // Sideways distance (world units, along the view's right) from the gun to the nearest enemy
    // ahead in range, or to the middle of the track when there is none; false without a gun.
    bool AimError(float& error) const;
    void Tap(Vec2 at, const PointerState& previous, PointerState& next);

    World* world_;
    BotKind kind_;
    int tapFrames_ = 0;     // frames left of a tap in progress
    double nextTapAt_ = 0;  // game time before which no new tap starts
    double buttonSeenAt_ = -1;
    bool steering_ = false;
};

}  // namespace twinhand
