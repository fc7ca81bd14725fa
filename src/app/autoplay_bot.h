#pragma once
// The autoplay bot: plays the game the way a person does, through the pointer only. It looks at
// the screen (the scene as the camera and the canvas show it): it taps the play, Next and retry
// buttons when their panels are up, and while a level runs (auto) it holds the finger down and
// slides it so that the gun lines up with the most urgent enemy ahead, or with a hand-over pad that
// takes the gun from its hand (keeping beside one that would take it back), and through the clone
// side of a split gate. The idle bot taps buttons but never steers.
//
// Like a person, a playing bot is not perfect: it sees the enemies on screen as they were a
// reaction time ago (which one is most urgent, and where it is), and it aims a little beside the
// spot it means, by an error drawn afresh for each target and now and then while it tracks one.
// It draws these from its own random numbers, never the game's, so a run with the bot and a
// replay of its pointer play the same game. And like a thumb, its slide does not stop dead when a
// hand-over pad takes the gun: it carries on the same way for a drawn distance (0.5 to 3 units of
// hand travel) at a drawn speed (300 to 1,500 reference pixels a second), now steering the hand
// that caught the gun, before it aims again. The thumb bot plays the same way with a larger
// handicap: it reacts later, aims wider, looks up at the screen only a few times a second (in
// between it slides on towards what it saw last) and its finger slides no faster than a thumb.
//
// Content it relies on: buttons named "PlayButton", "NextButton", "RetryButton" and
// "ClaimButton" (the unlock popup) on their panels, the gun object named "Gun" (both looked up
// once per scene load, so they must be part of the scene, not copies made later), the hands named
// "RightHand" and "LeftHand", enemies (objects tagged "Enemy" that carry ObstaclesDamage) and
// hand-over pads (ChangeHand with a BoxCollider) and clone gates (PlayerMultplier with a BoxCollider;
// one narrower than 4 units is a split gate's clone side).
#include <cstdint>
#include <vector>

#include "app/delayed_sights.h"
#include "app/options.h"
#include "engine/core/handle.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace twinhand {

class Button;
class Camera;

// How well a bot plays.
struct BotHandicap {
    double reactionSeconds;  // what the bot acts on is this old
    float aimErrorUnits;     // largest sideways aiming error, world units
    double lookSeconds;      // how often it looks at the screen again; 0: every frame
    float maxSlideSpeed;     // reference-canvas pixels per second its finger slides at most; 0: no limit
    float steerGain;         // reference-canvas pixels of slide per world unit of aim error, per frame
};

class AutoplayBot final : public PointerSource {
public:
    // seed: the bot's own random numbers (its aiming error).
    AutoplayBot(World& world, BotKind kind, std::uint64_t seed = 1)
        : world_(&world),
          kind_(kind),
          handicap_(Handicap(kind)),
          random_(seed),
          overshootRandom_(seed ^ 0x9e3779b97f4a7c15ULL) {}

    static constexpr BotHandicap kAutoHandicap{0.25, 0.3f, 0, 0, 90.0f};
    // A thumb on a phone: a reaction of 0.4 s, half a unit beside the target, four looks a
    // second, and at most a screen's width (1080 reference pixels) of slide a second.
    static constexpr BotHandicap kThumbHandicap{0.4, 0.5f, 0.25, 1080.0f, 45.0f};
    static const BotHandicap& Handicap(BotKind kind) { return kind == BotKind::Thumb ? kThumbHandicap : kAutoHandicap; }
    static constexpr float kOvershootMin = 0.5f;  // hand travel past a toss, world units
    static constexpr float kOvershootMax = 3.0f;
    static constexpr float kOvershootSlowest = 300;  // slide past a toss, reference pixels a second
    static constexpr float kOvershootFastest = 1500;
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
    // What the bot sees this frame: the most urgent enemy on screen, if any.
    struct Sight {
        double time = 0;
        const GameObject* target = nullptr;  // compared only, never followed
        Vec3 position{0};
    };
    [[nodiscard]] Sight Look(const Camera& camera, Vec3 gunPos, Vec3 right, Vec3 ahead) const;
    // Sideways distance (world units, along the view's right) from the gun to where the bot means
    // to aim: beside the enemy it reacts to, or the middle of the track when there is none, then
    // adjusted for hand-over pads; false without a gun.
    bool AimError(float& error);
    // Keeps the aim inside the clone side of a split gate ahead nearer than the aimed-at enemy
    // (best: how far ahead that enemy is).
    void SteerByGates(Vec3 gunPos, Vec3 right, Vec3 ahead, float best, float& error) const;
    // Adjusts the aim for hand-over pads ahead; best is how far ahead the aimed-at enemy is.
    void SteerByPads(Vec3 gunPos, Vec3 right, Vec3 ahead, float best, float& error) const;
    void Tap(Vec2 at, const PointerState& previous, PointerState& next);
    // After a toss the slide carries on past the pad: true (with the slide in screen pixels this
    // frame) while it does.
    bool Overshoot(float& slide);

    World* world_;
    BotKind kind_;
    BotHandicap handicap_;
    int surveyed_ = -1;  // scene loads counted when the sightings were made
    std::vector<Sighting> sightings_;
    int tapFrames_ = 0;     // frames left of a tap in progress
    double nextTapAt_ = 0;  // game time before which no new tap starts
    double buttonSeenAt_ = -1;
    bool steering_ = false;

    Random random_;
    // Sights of the last frames (enough for the reaction time at 1,000 frames per second).
    DelayedSights<Sight, 512> sights_;
    Sight seen_;             // what the bot acts on: the sight it remembered at its last look
    double nextLookAt_ = 0;  // game time of its next look at the screen
    const GameObject* aimedAt_ = nullptr;
    float aimOffset_ = 0;     // the current aiming error, world units along the view's right
    double offsetUntil_ = 0;  // game time of the next fresh error while tracking one target

    // The overshoot past a toss, drawn from numbers of its own so that the aiming errors stay
    // those of a bot that never overshoots.
    Random overshootRandom_;
    bool heldLeft_ = false;      // which hand held the gun last frame
    float overshootLeft_ = 0;    // hand travel still to go, world units
    float overshootSpeed_ = 0;   // reference pixels a second, signed along the screen's x
    float overshootFrom_ = 0;    // where the catching hand was at the toss, along the view's right
    double overshootUntil_ = 0;  // game time at which it stops in any case (the hand at its bound)
};

}  // namespace twinhand
