// Ray casts and sphere overlaps against the live colliders, as the scene stands at the call.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

// Whether the proxy is a live collider's own (not one switched off) on the mask's layers.
bool Accepts(const PhysicsEntry& e, const btBroadphaseProxy* proxy, LayerMask mask) {
    const Collider* c = e.collider.Get();
    return c && e.live && e.object.getBroadphaseHandle() == proxy && mask.Contains(c->Object().layer);
}

// Nearest hit among the live colliders on the mask's layers (triggers included).
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const Physics::Impl& m, LayerMask mask, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), impl(&m), layers(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(impl->EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), proxy, layers);
    }
    const Physics::Impl* impl;
    LayerMask layers;
};

// Hands each collider whose bounds the ray crosses to the exact test of Bullet's ray cast.
struct RayCandidates {
    RayCandidates(const btVector3& from, const btVector3& to, NearestRay& result)
        : fromTransform(btQuaternion::getIdentity(), from),
          toTransform(btQuaternion::getIdentity(), to),
          nearest(&result) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            signs[i] = rayDirectionInverse[i] < 0;
        }
        lambdaMax = dir.dot(to - from);
    }
    void Process(btBroadphaseProxy* proxy, const BroadBox& box) const {
        btScalar enter = 0;
        const btVector3 bounds[2] = {ToBt(box.min), ToBt(box.max)};
        if (!btRayAabb2(fromTransform.getOrigin(), rayDirectionInverse, signs, bounds, enter, 0, lambdaMax)) return;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (nearest->needsCollision(proxy))
            btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *nearest);
    }
    btTransform fromTransform, toTransform;
    NearestRay* nearest;
    btVector3 rayDirectionInverse;
    unsigned int signs[3];
    btScalar lambdaMax;
};

// A length that reaches past every live collider from origin: what an unlimited ray needs.
float ReachBeyondAll(const Physics::Impl& m, Vec3 origin) {
    Vec3 min(0), max(0);
    bool any = false;
    for (const int id : m.liveIds) {
        const PhysicsEntry* e = m.entries[static_cast<size_t>(id)].get();
        if (!e->live) continue;
        const BroadBox& box = m.boxes[static_cast<size_t>(id)];
        min = any ? glm::min(min, box.min) : box.min;
        max = any ? glm::max(max, box.max) : box.max;
        any = true;
    }
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        reach = std::max(reach, glm::distance(origin, corner));
    }
    return reach + 1;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    const Vec3 dir = Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    Impl& m = *impl_;
    m.Sync();
    const float length = std::isinf(maxDistance) ? ReachBeyondAll(m, origin) : maxDistance;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    NearestRay ray(m, mask, from, to);
    RayCandidates candidates(from, to, ray);
    // In id order: of hits at the same distance, the collider registered first wins.
    for (const int id : m.liveIds) {
        PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
        if (btBroadphaseProxy* proxy = e.object.getBroadphaseHandle(); proxy && e.live)
            candidates.Process(proxy, m.boxes[static_cast<size_t>(id)]);
    }
    if (!ray.hasHit()) return false;
    hit.collider = m.EntryOf(ray.m_collisionObject).collider.Get();
    hit.point = ToVec(ray.m_hitPointWorld);
    hit.normal = Normalized(ToVec(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * length;
    return hit.collider != nullptr;
}

int Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    Impl& m = *impl_;
    m.Sync();
    out.clear();
    m.queryIds.clear();
    const Vec3 reach(radius);
    const auto test = [&](int id) {
        const PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
        const BroadBox& box = m.boxes[static_cast<size_t>(id)];
        if (glm::all(glm::lessThanEqual(center - reach, box.max)) &&
            glm::all(glm::lessThanEqual(box.min, center + reach)) && Accepts(e, &e.proxy, mask) &&
            SphereOverlaps(e.world, center, radius))
            m.queryIds.push_back(id);
    };
    m.solidGrid.Query(center - reach, center + reach, test);
    m.otherGrid.Query(center - reach, center + reach, test);
    // Registration order, not grid order: the same scene gives the same list.
    std::sort(m.queryIds.begin(), m.queryIds.end());
    for (int id : m.queryIds) out.push_back(m.entries[static_cast<size_t>(id)]->collider.Get());
    return static_cast<int>(out.size());
}

}  // namespace twinhand
