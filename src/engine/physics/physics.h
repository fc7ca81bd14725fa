#pragma once
// The collision world (Bullet's broadphase and narrowphase, no solver). Each physics step: bodies
// move by their velocity, moved objects are synced, new overlaps are found and delivered:
// OnTriggerEnter once when a collider starts to overlap a trigger, OnCollisionEnter once when two
// solid colliders start touching; only when at least one side has a rigidbody, and to both sides.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/service.h"
#include "engine/physics/collider.h"

namespace twinhand {

class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

inline constexpr LayerMask kDefaultRaycastLayers{0xFFFFFFFFu & ~(1u << 2)};  // all but "ignore raycast"

class Physics : public Service {
public:
    explicit Physics(World& world);
    ~Physics() override;

    // Nearest hit along the ray (direction need not be unit length).
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = kDefaultRaycastLayers);
    // Every live collider whose shape overlaps the sphere, on the mask's layers, in out (cleared
    // first). Returns the count.
    int OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out);

    void OnPhysicsStep(float step) override;

    // Called by colliders as they go live and stop, and by a collider being destroyed (Release
    // drops what Remove keeps for the next Add: pooled objects switch on and off without allocating).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Release(Collider& collider);
    // Called by rigidbodies as they go live and stop.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // The collision world's insides (physics_impl.h), opaque to gameplay; named here, outside
    // private, for the query and contact helpers of the physics code.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace twinhand
