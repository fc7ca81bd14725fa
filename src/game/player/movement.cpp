#include "game/player/movement.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/screen.h"
#include "game/flow/level_manager.h"

namespace twinhand {

namespace {

constexpr float kReturnGain = 20;     // per second; the free hand's pull towards its rest position
constexpr float kTurnGain = 10;       // per second; the arm mesh's turn towards its hand
constexpr float kShakeDepth = -0.8f;  // local z the gun hand's inner mesh swings to
constexpr float kRestDepth = -0.45f;  // local z the free hand's inner mesh settles at
constexpr float kShakeTime = 0.1f;    // one leg of the shake, and the settle of the free mesh

bool LevelRunning() {
    const LevelManager* level = LevelManager::Instance.Get();
    return level && level->levelStarted;
}

void DrawHome(GameObject& hand, const GameObject& home, float dt) {
    const Vec3 p = hand.transform.Position();
    const Vec3 s = home.transform.Position();
    hand.transform.SetPosition(p + (s - p) * Clamp01(dt * kReturnGain));
}

// Turns the arm about the vertical so that it points at its hand.
void TurnArm(GameObject& arm, const GameObject& hand, float dt) {
    Vec3 d = hand.transform.Position() - arm.transform.Position();
    d.y = 0;
    const Quat current = arm.transform.Rotation();
    arm.transform.SetRotation(SlerpClamped(current, LookRotation(d, current), dt * kTurnGain));
}

void ClampLocalX(GameObject& hand, Vec2 bounds) {
    Vec3 p = hand.transform.LocalPosition();
    p.x = Clamp(p.x, bounds.x, bounds.y);
    hand.transform.SetLocalPosition(p);
}

}  // namespace

void Movement::Update() {
    if (!LevelRunning()) return;
    const float dt = GetWorld().time.deltaTime;
    MovePlayer();

    if (ChangeHandToRight) {
        DrawHome(Require(leftHand, "leftHand"), Require(startPosLeft, "startPosLeft"), dt);
        RotateLeftHand();
        if (!wantToShakeHand) return;
        if (!startShakeRight) {
            StartShake(Require(rightHandMeshh, "rightHandMeshh"), Require(leftHandMeshh, "leftHandMeshh"), "right",
                       "left");
            startShakeRight = true;
        }
    }
    if (changeHandToLeft) {
        DrawHome(Require(rightHand, "rightHand"), Require(startPosRight, "startPosRight"), dt);
        RotateRightHand();
        if (!wantToShakeHand || startShakeLeft) return;
        StartShake(Require(leftHandMeshh, "leftHandMeshh"), Require(rightHandMeshh, "rightHandMeshh"), "left", "right");
        startShakeLeft = true;
    }
}

void Movement::LateUpdate() {
    if (changeHandToLeft) {
        ClampLeftPos();
        RotateLeftHand();
    }
    if (ChangeHandToRight) {
        ClampRightPos();
        RotateRightHand();
    }
}

void Movement::MovePlayer() {
    const PointerState& pointer = GetWorld().pointer;
    const Vec3 position{pointer.position, 0};
    // A press records the position first, so the press frame itself moves nothing.
    if (pointer.pressed) prevMousePosition = position;
    if (pointer.held) {
        // Travel in reference-canvas pixels: the same swipe moves the hand as far on every screen.
        const float dx = (position.x - prevMousePosition.x) * ReferencePixelsPerScreenPixel(GetWorld());
        const Vec3 step{dx * GetWorld().time.deltaTime * speedFactor, 0, 0};
        if (ChangeHandToRight) {
            Transform& t = Require(rightHand, "rightHand").transform;
            t.SetLocalPosition(t.LocalPosition() + step);
        }
        if (changeHandToLeft) {
            Transform& t = Require(leftHand, "leftHand").transform;
            t.SetLocalPosition(t.LocalPosition() + step);
        }
    }
    prevMousePosition = position;
}

void Movement::RotateLeftHand() {
    TurnArm(Require(leftHandMesh, "leftHandMesh"), Require(leftHand, "leftHand"), GetWorld().time.deltaTime);
}

void Movement::RotateRightHand() {
    TurnArm(Require(rightHandMesh, "rightHandMesh"), Require(rightHand, "rightHand"), GetWorld().time.deltaTime);
}

void Movement::ClampLeftPos() {
    if (changeHandToLeft) ClampLocalX(Require(leftHand, "leftHand"), LeftHand_XClampValues);
}

void Movement::ClampRightPos() {
    if (ChangeHandToRight) ClampLocalX(Require(rightHand, "rightHand"), RightHand_XClampValues);
}

void Movement::StartShake(GameObject& gunMesh, GameObject& freeMesh, const char* gunId, const char* otherId) {
    Tweens& tweens = GetWorld().Get<Tweens>();
    tweens.Kill(otherId);
    tweens.Rewind(gunMesh);
    tweens.LocalMoveZ(gunMesh, kShakeDepth, kShakeTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId(gunId);
    tweens.LocalMoveZ(freeMesh, kRestDepth, kShakeTime).SetEase(Ease::OutQuad);
}

}  // namespace twinhand
