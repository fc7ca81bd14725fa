#pragma once
// A player bullet: flies under physics at moveSpeed, bounces off "BounceWall" walls (the wall
// contacts arrive through the SphereCollision on its child), hurts the "Enemy" objects it touches
// and bursts into its death effects on an enemy or a "RemovePlayer" object.
//
// Start runs once per bullet object, at its first activation from the pool: it lifts the bullet to
// the flight height and sets its velocity from its forward axis. Later reuses set nothing here;
// the gun places and turns them and then calls Launch, so that a bullet bounced in an earlier life
// does not leave the gun with that life's mirrored velocity. FixedUpdate keeps the velocity of the
// last physics step, which the wall bounce mirrors.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class Rigidbody;
struct Collision;

class PlayerBullet : public Component {
public:
    static constexpr float kDamage = 0.3f;  // health one hit takes from an enemy

    float moveSpeed = 0;                      // units per second
    std::vector<TemplateRef> deadFx;          // one of the first three is the burst of a hit
    TemplateRef deadFx2;                      // second death effect, always copied
    std::vector<Weak<GameObject>> enemyList;  // homing candidates, nearest first after a step
    float lookRadius = 10;                    // radius of the homing search
    LayerMask enemylayer;                     // layers the homing step searches

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // A contact of the child's sphere: on a "BounceWall" the bullet leaves mirrored on the wall,
    // at the speed of its last physics step.
    void Collision_Fake(const Collision& collision);
    // Sends a bullet the gun has just placed and turned off along its forward axis at moveSpeed,
    // as a fresh shot flies. Before its first activation's Start there is nothing to do: Start
    // sets the same velocity.
    void Launch();
    // Copies the death effects at the bullet, under the game manager's object: a burst that pops
    // in and fades out after 5 s, and the second effect, destroyed after 5 s.
    void RandomEffect();
    // One homing step: a 2 s move towards where the nearest enemy within lookRadius is now, or a
    // frame's straight flight when there is none. Bound by content only.
    void MoveTowards();

private:
    Vec3 lastFrameVelocity{0};
    Weak<Rigidbody> rb;
    std::vector<Collider*> overlaps_;  // scratch for the homing search, kept to reuse its storage
};

}  // namespace twinhand
