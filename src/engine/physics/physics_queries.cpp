// Ray casts and sphere overlaps against the live colliders, as the scene stands at the call.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

// Whether the proxy is a live collider's own (not one retired, waiting to leave the sweep) on the
// mask's layers.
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

struct SphereQuery : btBroadphaseAabbCallback {
    SphereQuery(const Physics::Impl& m, LayerMask mask, Vec3 c, float r, std::vector<int>& found)
        : impl(&m), layers(mask), center(c), radius(r), ids(&found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsEntry& e = impl->EntryOf(object);
        if (Accepts(e, proxy, layers) && SphereOverlaps(e.world, center, radius))
            ids->push_back(object->getUserIndex());
        return true;
    }
    const Physics::Impl* impl;
    LayerMask layers;
    Vec3 center;
    float radius;
    std::vector<int>* ids;
};

// Hands each collider whose bounds the ray crosses to the exact test of Bullet's ray cast.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, NearestRay& result)
        : fromTransform(btQuaternion::getIdentity(), from),
          toTransform(btQuaternion::getIdentity(), to),
          nearest(&result) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // The sweep hands over every proxy: those whose bounds the ray misses are skipped here.
        btScalar enter = 0;
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        if (!btRayAabb2(fromTransform.getOrigin(), m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max))
            return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (nearest->needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *nearest);
        return true;
    }
    btTransform fromTransform, toTransform;
    NearestRay* nearest;
};

// A length that reaches past every live collider from origin: what an unlimited ray needs.
float ReachBeyondAll(const Physics::Impl& m, Vec3 origin) {
    Vec3 min(0), max(0);
    bool any = false;
    for (const int id : m.liveIds) {
        const PhysicsEntry* e = m.entries[static_cast<size_t>(id)].get();
        if (!e->live) continue;
        min = any ? glm::min(min, e->broadMin) : e->broadMin;
        max = any ? glm::max(max, e->broadMax) : e->broadMax;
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
    m.sweep->rayTest(from, to, candidates);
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
    SphereQuery query(m, mask, center, radius, m.queryIds);
    const btVector3 r(radius, radius, radius);
    m.sweep->aabbTest(ToBt(center) - r, ToBt(center) + r, query);
    // Registration order, not sweep order: the same scene gives the same list.
    std::sort(m.queryIds.begin(), m.queryIds.end());
    for (int id : m.queryIds) out.push_back(m.entries[static_cast<size_t>(id)]->collider.Get());
    return static_cast<int>(out.size());
}

}  // namespace twinhand
