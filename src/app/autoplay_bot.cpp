#include "app/autoplay_bot.h"

#include <cmath>


#include "platform/core/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace twinhand {

namespace {
constexpr double kButtonSettle = 0.6;  // seconds a button must be up before the bot taps it
constexpr double kTapPause = 1.0;      // seconds between taps
constexpr float kSteerGain = 45.0f;    // pointer pixels per world unit of aim error, per frame
constexpr float kMaxSlide = 40.0f;     // pixels per frame
constexpr float kAimRange = 60.0f;     // enemies farther than this are not aimed at yet
constexpr float kTrackHalfWidth = 4.5f; // enemies farther to the side are not on the track ahead
constexpr float kRegripMargin = 0.12f; // of the screen width

// The first object with this name that is on screen (active), depth first.
GameObject* FindNamed(GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.name == name) return &object;
    for (Transform* c : object.transform.Children())
        if (GameObject* g = FindNamed(c->Object(), name)) return g;
    return nullptr;
}

GameObject* FindActive(World& world, std::string_view name) {
    for (GameObject* root : world.Roots())
        if (GameObject* g = FindNamed(*root, name)) return g;
    return nullptr;
}

// Product of the panel groups above an element: how much of it the player can see.
float VisibleAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.transform; t; t = t->Parent())
        if (const auto* g = t->Object().GetComponent<CanvasGroup>()) alpha *= g->alpha;
    return alpha;
}
}  // namespace

bool AutoplayBot::FindButton(const char* name, Vec2& screen) const {
    for (GameObject* root : world_->Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveInHierarchy()) continue;
        GameObject* found = FindNamed(*root, name);
        if (!found) continue;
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

bool AutoplayBot::AimError(float& error) const {
    Camera* camera = Camera::Main(*world_);
    GameObject* gun = FindActive(*world_, "Gun");
    if (!camera || !gun) return false;
    // Shots fly straight ahead, so what counts is the sideways offset across the view.
    const Vec3 gunPos = gun->transform.Position();
    const Vec3 right = camera->GetTransform().Right();
    const Vec3 ahead = Normalized(Vec3(camera->GetTransform().Forward().x, 0, camera->GetTransform().Forward().z));
    float best = kAimRange;
    // With nothing to shoot at, the gun goes back to the middle of the track.
    error = glm::dot(camera->GetTransform().Position() - gunPos, right);
    bool found = true;
    for (GameObject* root : world_->Roots()) {
        std::vector<Transform*> stack{&root->transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject& o = t->Object();
            if (!o.ActiveInHierarchy()) continue;
            for (Transform* c : t->Children()) stack.push_back(c);
            if (!o.CompareTag("Enemy")) continue;
            const Vec3 d = o.transform.Position() - gunPos;
            const float along = glm::dot(d, ahead);
            const float side = glm::dot(d, right);
            // Behind the gun, off the track ahead, or farther than the best.
            if (along < -0.5f || along > best || std::fabs(side) > kTrackHalfWidth) continue;
            best = along;
            error = side;
        }
    }
    return found;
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
    if (FindButton("NextButton", button) || FindButton("RetryButton", button) || FindButton("ClaimButton", button) ||
        FindButton("PlayButton", button)) {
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
    const float slide = Clamp(error * kSteerGain, -kMaxSlide, kMaxSlide);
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
