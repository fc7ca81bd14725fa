/*
 * Drags an object tagged "Hand" with the pointer and keeps handRight turned towards this object.
 * Update picks the object on a press and pulls it along while it is held; LateUpdate then limits
 * this object's x and turns the hand.
 */
#include "game/player/gun_movement.h"

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace twinhand {

namespace {

constexpr float kFollowGain = 30;  // per second; the grabbed object's pull towards the pointer
constexpr float kTurnGain = 10;    // per second; handRight's turn towards this object
constexpr float kGrabHeight = 0;   // world y a grabbed object is pulled to

}  // namespace

void GunMovement::Update() {
    World& world = GetWorld();
    const PointerState& pointer = world.pointer;
    if (pointer.pressed && !selectObject) {
        RaycastHit hit;
        if (CastRay(hit) && hit.collider->Object().CompareTag("Hand")) selectObject = &hit.collider->Object();
    }
    // Tested after the press, so a press and release within one frame leaves nothing selected.
    if (pointer.released) selectObject = nullptr;

    if (GameObject* selected = selectObject.Get()) {
        const Camera& camera = Require(Camera::Main(world), "Camera.Main");
        const Vec3 p = selected->transform.Position();
        // The object's own distance from the camera is used, so the pointer is converted to a
        // world point at the depth where the object is.
        const float depth = camera.WorldToScreenPoint(p).z;
        const Vec3 w = camera.ScreenToWorldPoint(pointer.position, depth);
        const Vec3 target{w.x, kGrabHeight, GetTransform().Position().z};
        // Moves a share of the remaining way: at 0.01 s per frame that is 0.3 of it. From about
        // 0.033 s the share is capped at 1, so a slow frame lands on the target and does not
        // overshoot.
        selected->transform.SetPosition(p + (target - p) * Clamp01(world.time.deltaTime * kFollowGain));
    }
}

void GunMovement::LateUpdate() {
    // Clamping comes first so that the hand turns towards the limited position.
    ClampPos();
    Transform& hand = Require(handRight, "handRight").transform;
    Vec3 d = GetTransform().Position() - hand.Position();
    // Dropping the height difference keeps the turn level, whatever the heights of the two
    // objects.
    d.y = 0;
    const Quat current = hand.Rotation();
    hand.SetRotation(SlerpClamped(current, LookRotation(d, current), GetWorld().time.deltaTime * kTurnGain));
}

bool GunMovement::CastRay(RaycastHit& hit) {
    World& world = GetWorld();
    const Camera& camera = Require(Camera::Main(world), "Camera.Main");
    const Vec2 screen = world.pointer.position;
    const Vec3 nearPoint = camera.ScreenToWorldPoint(screen, camera.nearClipPlane);
    const Vec3 farPoint = camera.ScreenToWorldPoint(screen, camera.farClipPlane);
    return world.Get<Physics>().Raycast(nearPoint, farPoint - nearPoint, hit);
}

void GunMovement::ClampPos() {
    Transform& own = GetTransform();
    Vec3 p = own.Position();
    p.x = Clamp(p.x, XClampValues.x, XClampValues.y);
    own.SetPosition(p);
}

}  // namespace twinhand
