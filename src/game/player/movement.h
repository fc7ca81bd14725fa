#pragma once
// Steering of the two hands. One hand holds the gun (ChangeHandToRight or changeHandToLeft, set by
// the scene and switched by ChangeHand at a hand-over); the other is the free hand.
//
// Update, only while the level runs: the pointer's sideways drag, measured in pixels of the
// 1080-wide reference canvas, moves the gun hand along its local x, the free hand is drawn to its rest position and its
// arm mesh turned towards it, and the gun hand's shake ("right" / "left" tween ids, killed by the level end triggers)
// is started once per hand-over while wantToShakeHand is set. LateUpdate, whatever the level state: the gun hand is
// clamped to its bounds and its arm turned.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

class Animator;

class Movement : public Component {
public:
    float speedFactor = 0.5f;           // local units per reference-canvas pixel of drag per second of frame step
    Vec2 LeftHand_XClampValues{0, 0};   // x lower, y upper bound of leftHand's local x
    Vec2 RightHand_XClampValues{0, 0};  // the same for rightHand
    Weak<GameObject> rightHand;         // hand roots: dragged when holding the gun, drawn home when free
    Weak<GameObject> leftHand;
    Weak<GameObject> rightHandMesh;  // arm meshes, turned about the vertical towards their hand
    Weak<GameObject> leftHandMesh;
    Weak<GameObject> rightHandMeshh;  // inner meshes; their local z carries the shake
    Weak<GameObject> leftHandMeshh;
    bool ChangeHandToRight = false;  // the right hand holds the gun
    bool changeHandToLeft = false;   // the left hand holds the gun
    Weak<Animator> anim;             // driven by ChangeHand, not here
    Weak<GameObject> startPosLeft;   // rest positions (world) of the free hand
    Weak<GameObject> startPosRight;
    Weak<GameObject> shootingPoint;  // authored, unused by the steering
    bool startShakeRight = false;    // the shake of this hand-over has started; cleared by ChangeHand
    bool startShakeLeft = false;
    bool wantToShakeHand = false;

    void Update() override;
    void LateUpdate() override;

private:
    void MovePlayer();
    void RotateLeftHand();
    void RotateRightHand();
    void ClampLeftPos();
    void ClampRightPos();
    // Shake the inner mesh of the gun hand, send the free one to rest depth.
    void StartShake(GameObject& gunMesh, GameObject& freeMesh, const char* gunId, const char* otherId);

    Vec3 prevMousePosition{0, 0, 0};  // pointer in pixels at the end of the last steering step
};

}  // namespace twinhand
