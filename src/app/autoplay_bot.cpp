#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/enemies/obstacles_damage.h"
#include "game/enemies/player_multplier.h"
#include "game/player/change_hand.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

namespace {
constexpr double kButtonSettle = 0.6;     // seconds a button must be up before the bot taps it
constexpr double kTapPause = 1.0;         // seconds between taps
constexpr float kMaxSlide = 80.0f;        // reference-canvas pixels per frame
constexpr float kAimRange = 60.0f;        // enemies farther than this are not aimed at yet
constexpr float kTrackHalfWidth = 4.5f;   // enemies farther to the side are not on the track ahead
constexpr float kRegripMargin = 0.12f;    // of the screen width
constexpr float kPadReach = 12.0f;        // hand-over pads nearer than this are steered into (or around)
constexpr float kPadClearance = 0.3f;     // how far the gun keeps beside a pad that would take it back
constexpr float kGateReach = 14.0f;       // clone gates nearer than this are steered through
constexpr float kGateLead = 10.0f;        // an aimed-at enemy less than this beyond a clone gate comes first
constexpr float kSplitGateWidth = 4.0f;   // a clone gate narrower than this leaves the road beside it
constexpr float kGateMargin = 0.5f;       // how far inside a clone gate's edge the gun passes
constexpr float kBodyHeight = 1.0f;       // units above an enemy's feet: the point that must be on screen
constexpr double kAimErrorSeconds = 0.6;  // how long one aiming error lasts while tracking one enemy

constexpr std::string_view kNames[] = {"NextButton", "RetryButton", "ClaimButton", "PlayButton",
                                       "Gun",        "RightHand",   "LeftHand"};

// Product of the panel groups above an element: how much of it the player can see.
float VisibleAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.transform; t; t = t->Parent())
        if (const auto* g = t->Object().GetComponent<CanvasGroup>()) alpha *= g->alpha;
    return alpha;
}

// Whether a scene walk that goes through the roots in order, each object before its children and
// the children last to first, meets a before b (a != b). Enemies equally far ahead are told apart
// by it, so that the bot's choice does not depend on the order in which they were made.
bool MetBefore(const World& world, const Transform& a, const Transform& b) {
    if (b.IsChildOf(a)) return true;
    if (a.IsChildOf(b)) return false;
    // The ancestors of each just below the level where their lines meet.
    const Transform* x = &a;
    for (; x->Parent() && !b.IsChildOf(*x->Parent()); x = x->Parent()) {
    }
    const Transform* y = &b;
    for (; y->Parent() != x->Parent(); y = y->Parent()) {
    }
    if (x->Parent()) return x->SiblingIndex() > y->SiblingIndex();
    const std::vector<GameObject*>& roots = world.Roots();
    for (const GameObject* root : roots) {
        if (root == &x->Object()) return true;
        if (root == &y->Object()) return false;
    }
    return false;
}
}  // namespace

void AutoplayBot::Survey() {
    surveyed_ = world_->ScenesLoaded();
    sightings_.clear();
    overshootLeft_ = 0;
    const AutoFiring* firing = AutoFiring::Instance.Get();
    heldLeft_ = firing && firing->isLeft;
    sights_.Clear();  // what was seen belongs to the scene before
    seen_ = Sight{};
    nextLookAt_ = 0;
    aimedAt_ = nullptr;
    std::vector<GameObject*> stack;
    for (GameObject* root : world_->Roots()) {
        stack.assign(1, root);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (int n = 0; n < kNamedCount; ++n)
                if (o->name == kNames[n]) sightings_.push_back({static_cast<Named>(n), o, root});
            const auto& children = o->transform.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Object());
        }
    }
}

GameObject* AutoplayBot::FindActive(Named name) const {
    for (const Sighting& s : sightings_)
        if (GameObject* o = s.object.Get(); o && s.name == name && o->ActiveInHierarchy()) return o;
    return nullptr;
}

bool AutoplayBot::FindButton(Named name, Vec2& screen) const {
    // The first active button of that name on each shown canvas; the first one usable counts.
    const GameObject* triedRoot = nullptr;
    for (const Sighting& s : sightings_) {
        GameObject* found = s.object.Get();
        GameObject* root = s.root.Get();
        if (s.name != name || !found || !root || root == triedRoot || !found->ActiveInHierarchy()) continue;
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas) continue;
        triedRoot = root;
        const Button* button = found->GetComponent<Button>();
        if (!button || !button->Usable() || VisibleAlpha(*found) < 0.95f) continue;
        const RectTransform* rect = found->GetComponent<RectTransform>();
        Vec2 centre = Vec2(found->transform.Position());
        if (rect) centre += rect->Rect().min + rect->Rect().size * 0.5f;
        screen = canvas->CanvasToScreen(centre);
        return true;
    }
    return false;
}

AutoplayBot::Sight AutoplayBot::Look(const Camera& camera, Vec3 gunPos, Vec3 right, Vec3 ahead) const {
    Sight sight;
    sight.time = world_->time.time;
    float best = kAimRange;
    const Transform* target = nullptr;
    world_->EachOfType<ObstaclesDamage>([&](const ObstaclesDamage& enemy) {
        const GameObject& o = enemy.Object();
        if (!o.ActiveInHierarchy() || !o.CompareTag("Enemy")) return;
        const Vec3 d = o.transform.Position() - gunPos;
        const float along = glm::dot(d, ahead);
        const float side = glm::dot(d, right);
        // Behind the gun, off the track ahead, or farther than the best (of two as near, the one
        // met later in the scene walk).
        if (along < -0.5f || along > best || std::fabs(side) > kTrackHalfWidth) return;
        if (along == best && target && MetBefore(*world_, o.transform, *target)) return;
        // Only what the screen shows: the enemy's body in the picture.
        const Vec3 onScreen = camera.WorldToScreenPoint(o.transform.Position() + Vec3(0, kBodyHeight, 0));
        if (onScreen.z <= 0 || onScreen.x < 0 || onScreen.x > camera.pixelSize.x || onScreen.y < 0 ||
            onScreen.y > camera.pixelSize.y)
            return;
        best = along;
        target = &o.transform;
        sight.target = &o;
        sight.position = o.transform.Position();
    });
    return sight;
}

bool AutoplayBot::AimError(float& error) {
    Camera* camera = Camera::Main(*world_);
    GameObject* gun = FindActive(kGun);
    if (!camera || !gun) return false;
    // Shots fly straight ahead, so what counts is the sideways offset across the view. While the
    // gun is tossed it flies between the hands: the finger steers the hand that is to hold it.
    const Vec3 right = camera->GetTransform().Right();
    Vec3 gunPos = gun->transform.Position();
    const AutoFiring* firing = AutoFiring::Instance.Get();
    if (const GameObject* hand = firing ? FindActive(firing->isLeft ? kLeftHand : kRightHand) : nullptr)
        gunPos += right * glm::dot(hand->transform.Position() - gunPos, right);
    const Vec3 ahead = Normalized(Vec3(camera->GetTransform().Forward().x, 0, camera->GetTransform().Forward().z));

    const double now = world_->time.time;
    sights_.Add(Look(*camera, gunPos, right, ahead));
    if (now >= nextLookAt_) {
        const Sight* remembered = sights_.Remembered(now, handicap_.reactionSeconds);
        seen_ = remembered ? *remembered : Sight{};
        nextLookAt_ = now + handicap_.lookSeconds;
    }
    const Sight& seen = seen_;
    float best = kAimRange;
    if (!seen.target) {  // with nothing to shoot at, the gun goes back to the middle of the track
        error = glm::dot(camera->GetTransform().Position() - gunPos, right);
        aimedAt_ = nullptr;
    } else {
        if (seen.target != aimedAt_ || now >= offsetUntil_) {
            aimedAt_ = seen.target;
            aimOffset_ = random_.Range(-handicap_.aimErrorUnits, handicap_.aimErrorUnits);
            offsetUntil_ = now + kAimErrorSeconds;
        }
        error = glm::dot(seen.position - gunPos, right) + aimOffset_;
        best = glm::dot(seen.position - gunPos, ahead);
    }
    SteerByGates(gunPos, right, ahead, best, error);
    SteerByPads(gunPos, right, ahead, best, error);
    return true;
}

void AutoplayBot::SteerByGates(Vec3 gunPos, Vec3 right, Vec3 ahead, float best, float& error) const {
    // A split gate is a clone gate beside an enemy gate: the gun, which carries the rig's Player
    // sensor, takes the clone side unless the enemy it aims at is nearer or close behind the gate
    // (it would walk through before the gun came back to it). Full gates are passed wherever the
    // gun is.
    world_->EachOfType<PlayerMultplier>([&](const PlayerMultplier& gate) {
        const GameObject& o = gate.Object();
        if (!o.ActiveInHierarchy()) return;  // most gates: those of the levels not in play
        const auto* box = o.GetComponent<BoxCollider>();
        if (!box) return;
        const Vec3 centre = o.transform.TransformPoint(box->center);
        const float along = glm::dot(centre - gunPos, ahead);
        if (along < -0.5f || along > kGateReach || along + kGateLead > best) return;
        const Vec3 scale = o.transform.LossyScale();
        const float width = std::fabs(glm::dot(o.transform.Right(), right)) * box->size.x * scale.x +
                            std::fabs(glm::dot(o.transform.Forward(), right)) * box->size.z * scale.z;
        if (width >= kSplitGateWidth) return;
        const float side = glm::dot(centre - gunPos, right);
        const float half = std::max(0.0f, 0.5f * width - kGateMargin);
        error = Clamp(error, side - half, side + half);
    });
}

void AutoplayBot::SteerByPads(Vec3 gunPos, Vec3 right, Vec3 ahead, float best, float& error) const {
    // A pad on the side of the hand that holds the gun takes it to the other hand: the bot steers
    // into it when it is nearer than the enemy it aims at. A pad on the other side would take the
    // gun straight back, so while one is close the aim keeps beside it.
    const AutoFiring* firing = AutoFiring::Instance.Get();
    const Camera* camera = Camera::Main(*world_);
    if (!firing || !camera) return;
    const Vec3 middle = camera->GetTransform().Position();
    world_->EachOfType<ChangeHand>([&](const ChangeHand& pad) {
        const GameObject& o = pad.Object();
        if (!o.ActiveInHierarchy()) return;
        const auto* box = o.GetComponent<BoxCollider>();
        if (!box) return;
        const Vec3 centre = o.transform.TransformPoint(box->center);
        const float along = glm::dot(centre - gunPos, ahead);
        if (along < -0.5f || along > kPadReach) return;
        const bool takesFromRight = glm::dot(centre - middle, right) > 0;
        const float side = glm::dot(centre - gunPos, right);
        if (takesFromRight != firing->isLeft) {
            if (along < best) error = side;
            return;
        }
        // The gun stays on its own side of the pad until the pad has passed.
        const float half = 0.5f * box->size.x * o.transform.LossyScale().x + kPadClearance;
        if (side > 0)
            error = std::min(error, side - half);
        else
            error = std::max(error, side + half);
    });
}

bool AutoplayBot::Overshoot(float& slide) {
    const AutoFiring* firing = AutoFiring::Instance.Get();
    const Camera* camera = Camera::Main(*world_);
    if (!firing || !camera) return false;
    const Vec3 right = camera->GetTransform().Right();
    const GameObject* catcher = FindActive(firing->isLeft ? kLeftHand : kRightHand);
    const double now = world_->time.time;
    if (firing->isLeft != heldLeft_ && catcher) {
        // The slide went into the pad, on the side of the hand that gave the gun away.
        heldLeft_ = firing->isLeft;
        overshootLeft_ = overshootRandom_.Range(kOvershootMin, kOvershootMax);
        const float speed = overshootRandom_.Range(kOvershootSlowest, kOvershootFastest);
        overshootSpeed_ = firing->isLeft ? speed : -speed;  // into the gun's old side
        overshootFrom_ = glm::dot(catcher->transform.Position(), right);
        overshootUntil_ = now + 1.0;
    }
    heldLeft_ = firing->isLeft;
    if (overshootLeft_ <= 0 || !catcher) return false;
    const float travelled = std::fabs(glm::dot(catcher->transform.Position(), right) - overshootFrom_);
    if (travelled >= overshootLeft_ || now >= overshootUntil_) {
        overshootLeft_ = 0;
        return false;
    }
    slide = overshootSpeed_ * world_->time.deltaTime / ReferencePixelsPerScreenPixel(*world_);
    return true;
}

void AutoplayBot::Tap(Vec2 at, const PointerState& previous, PointerState& next) {
    (void)previous;
    next = PointerState{};
    next.position = at;
    next.pressed = true;
    next.held = true;
    tapFrames_ = 1;
}

void AutoplayBot::Poll(const PointerState& previous, PointerState& next) {
    const double now = world_->time.time;
    next = PointerState{};
    next.position = previous.position;
    if (tapFrames_ > 0) {  // lift the finger of a tap
        --tapFrames_;
        next.released = true;
        nextTapAt_ = now + kTapPause;
        return;
    }
    Vec2 button;
    // An unlock popup covers the start screen until it is claimed.
    if (world_->ScenesLoaded() != surveyed_) Survey();
    if (FindButton(kNextButton, button) || FindButton(kRetryButton, button) || FindButton(kClaimButton, button) ||
        FindButton(kPlayButton, button)) {
        if (previous.held) {  // let go of the steering finger first
            next.released = true;
            steering_ = false;
            return;
        }
        if (buttonSeenAt_ < 0) buttonSeenAt_ = now;
        if (now >= nextTapAt_ && now - buttonSeenAt_ >= kButtonSettle) {
            Tap(button, previous, next);
            buttonSeenAt_ = -1;
        }
        return;
    }
    buttonSeenAt_ = -1;
    if (kind_ == BotKind::Idle) return;

    float error = 0;
    const Vec2 screen = ScreenSize(*world_);
    if (!AimError(error)) {
        if (previous.held) next.released = true;
        steering_ = false;
        return;
    }
    if (!steering_ || !previous.held) {  // put the finger down in the middle
        next.position = screen * 0.5f;
        next.pressed = true;
        next.held = true;
        steering_ = true;
        return;
    }
    // The hand follows reference-canvas pixels; the pointer moves in screen pixels.
    float maxSlide = kMaxSlide;
    if (handicap_.maxSlideSpeed > 0) maxSlide = std::min(maxSlide, handicap_.maxSlideSpeed * world_->time.deltaTime);
    float slide = Clamp(error * handicap_.steerGain, -maxSlide, maxSlide) / ReferencePixelsPerScreenPixel(*world_);
    Overshoot(slide);
    const float x = previous.position.x + slide;
    if (x < screen.x * kRegripMargin || x > screen.x * (1 - kRegripMargin)) {  // out of room: lift and re-grip
        next.released = true;
        steering_ = false;
        return;
    }
    next.held = true;
    next.position = {x, previous.position.y};
}

}  // namespace twinhand
