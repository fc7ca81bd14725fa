#pragma once
// The autoplay bot: plays the game the way a person does, through the pointer only. It looks at
// the screen (the scene as the camera and the canvas show it): it taps the play, Next and retry
// buttons when their panels are up, and while a level runs (auto) it holds the finger down and
// slides it so that the gun lines up with the most urgent enemy ahead, or with a hand-over pad that
// takes the gun from its hand (keeping beside one that would take it back). The idle bot taps
// buttons but never steers.
//
// Content it relies on: buttons named "PlayButton", "NextButton", "RetryButton" and
// "ClaimButton" (the unlock popup) on their panels, the gun object named "Gun" (both looked up
// once per scene load, so they must be part of the scene, not copies made later), the hands named
// "RightHand" and "LeftHand", enemies (objects tagged "Enemy" that carry ObstaclesDamage) and
// hand-over pads (ChangeHand with a BoxCollider).
#include <vector>

#include "app/options.h"
#include "platform/core/handle.h"
#include "platform/core/pointer.h"
#include "platform/core/world.h"

namespace twinhand {

class Button;

class AutoplayBot final : public PointerSource {
public:
    AutoplayBot(World& world, BotKind kind) : world_(&world), kind_(kind) {}
    void Poll(const PointerState& previous, PointerState& next) override;

private:
    enum Named { kNextButton, kRetryButton, kClaimButton, kPlayButton, kGun, kRightHand, kLeftHand, kNamedCount };
    // An object the bot looks for by name, and the root it was found under.
    struct Sighting {
        Named name;
        Weak<GameObject> object;
        Weak<GameObject> root;
    };
    // Notes every object of the names above, in scene order, after each scene load.
    void Survey();
    // Screen point of a live, interactable, fully shown button with this name, if any.
    bool FindButton(Named name, Vec2& screen) const;
    // The first active object of that name in scene order, if any.
    [[nodiscard]] GameObject* FindActive(Named name) const;
    // Sideways distance (world units, along the view's right) from the gun to the nearest enemy
    // ahead in range, or to the middle of the track when there is none; false without a gun.
    bool AimError(float& error) const;
    // Adjusts the aim for hand-over pads ahead; best is how far ahead the aimed-at enemy is.
    void SteerByPads(Vec3 gunPos, Vec3 right, Vec3 ahead, float best, float& error) const;
    void Tap(Vec2 at, const PointerState& previous, PointerState& next);

    World* world_;
    BotKind kind_;
    int surveyed_ = -1;  // scene loads counted when the sightings were made
    std::vector<Sighting> sightings_;
    int tapFrames_ = 0;     // frames left of a tap in progress
    double nextTapAt_ = 0;  // game time before which no new tap starts
    double buttonSeenAt_ = -1;
    bool steering_ = false;
};

}  // namespace twinhand
