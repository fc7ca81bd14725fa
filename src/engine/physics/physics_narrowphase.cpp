// Exact, closed-form contacts for the pairs Bullet would otherwise hand to GJK and EPA: a sphere
// against a capsule or a box, and a capsule against a box. Crowds of capsules walking through trigger
// boxes and bullets flying among them make these the common pairs, so they must be cheap.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

constexpr float kManifoldDistance = 0.01f;

// How a shape x lies from a shape y: distance (negative when they overlap), the unit normal
// from y towards x and the point of y's surface nearest to x.
struct Separation {
    float distance = 0;
    Vec3 normal{1, 0, 0};
    Vec3 pointOnY{0};
};

// Any unit vector across the given axis.
Vec3 Across(Vec3 axis) {
    const Vec3 c = glm::cross(axis, std::abs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    return Normalized(c);
}

// Sphere x against capsule y.
Separation SphereCapsule(const WorldShape& x, const WorldShape& y) {
    const Vec3 half = y.Axis() * y.halfSegment;
    const Vec3 core = ClosestOnSegment(x.center, y.center - half, y.center + half);
    const Vec3 d = x.center - core;
    const float len = glm::length(d);
    Separation s;
    s.normal = len > 1e-6f ? d / len : Across(y.Axis());
    s.distance = len - x.radius - y.radius;
    s.pointOnY = core + s.normal * y.radius;
    return s;
}

// Signed distance from a point to a box centred at the origin with half extents h (negative
// inside), with the nearest surface point and the outward normal there, all in the box's frame.
Separation PointBox(Vec3 p, Vec3 h) {
    Separation s;
    const Vec3 clamped = glm::clamp(p, -h, h);
    const Vec3 out = p - clamped;
    const float outside = glm::length(out);
    if (outside > 1e-6f) {
        s.normal = out / outside;
        s.pointOnY = clamped;
        s.distance = outside;
        return s;
    }
    // Inside: leave through the nearest face.
    const Vec3 room = h - glm::abs(p);
    int axis = 0;
    if (room.y < room[axis]) axis = 1;
    if (room.z < room[axis]) axis = 2;
    s.normal = Vec3(0);
    s.normal[axis] = p[axis] < 0 ? -1.0f : 1.0f;
    s.pointOnY = p;
    s.pointOnY[axis] = h[axis] * s.normal[axis];
    s.distance = -room[axis];
    return s;
}

// PointBox's distance alone (the same value), for searches that need nothing else.
float PointBoxDistance(Vec3 p, Vec3 h) {
    const Vec3 out = p - glm::clamp(p, -h, h);
    if (const float outside = glm::length(out); outside > 1e-6f) return outside;
    const Vec3 room = h - glm::abs(p);
    return -std::min({room.x, room.y, room.z});
}

// The point of the segment a + d t, t in [0, 1], nearest to the box centred at the origin with
// half extents h. The squared distance is quadratic between the parameters where the segment
// crosses a face plane, so each piece's minimum is found in closed form.
float NearestOnSegmentToBox(Vec3 a, Vec3 d, Vec3 h, float& bestSquared) {
    float cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const float face : {-h[i], h[i]}) {
            const float t = (face - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    // At most eight cuts: a plain insertion sort (std::sort here trips g++ 12's -Warray-bounds).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    float best = 0;
    bestSquared = std::numeric_limits<float>::infinity();
    for (int k = 0; k + 1 < n; ++k) {
        const float mid = 0.5f * (cuts[k] + cuts[k + 1]);
        float cd = 0, dd = 0;
        Vec3 c{0}, slope{0};
        for (int i = 0; i < 3; ++i) {
            const float p = a[i] + d[i] * mid;
            if (p > h[i] || p < -h[i]) {
                c[i] = a[i] - (p > h[i] ? h[i] : -h[i]);
                slope[i] = d[i];
                cd += c[i] * d[i];
                dd += d[i] * d[i];
            }
        }
        const float t = dd > 0 ? Clamp(-cd / dd, cuts[k], cuts[k + 1]) : cuts[k];
        const Vec3 e = c + slope * t;
        if (const float squared = glm::dot(e, e); squared < bestSquared) {
            bestSquared = squared;
            best = t;
        }
    }
    return best;
}

// Capsule x against box y, worked out in the box's frame. When the capsule's segment reaches
// into the box, the deepest point is searched (the signed distance is convex along the
// segment); for a trigger, where only touching matters, the first point found inside will do.
Separation CapsuleBox(const WorldShape& x, const WorldShape& y, bool trigger) {
    const Quat toBox = glm::inverse(y.rotation);
    const Vec3 half = toBox * (x.Axis() * x.halfSegment);
    const Vec3 a = toBox * (x.center - y.center) - half;
    const Vec3 ab = half * 2.0f;
    const Vec3 h = y.halfExtents;
    float squared = 0;
    float best = NearestOnSegmentToBox(a, ab, h, squared);
    if (squared == 0 && !trigger && x.halfSegment > 0) {
        const auto at = [&](float t) { return PointBoxDistance(a + ab * t, h); };
        constexpr float kGolden = 0.6180339887f;
        float lo = 0, hi = 1;
        float t1 = hi - kGolden, t2 = kGolden;
        float f1 = at(t1), f2 = at(t2);
        for (int i = 0; i < 24; ++i) {
            if (f1 <= f2) {
                hi = t2;
                t2 = t1;
                f2 = f1;
                t1 = hi - kGolden * (hi - lo);
                f1 = at(t1);
            } else {
                lo = t1;
                t1 = t2;
                f1 = f2;
                t2 = lo + kGolden * (hi - lo);
                f2 = at(t2);
            }
        }
        float bestDistance = at(best);
        for (const float t : {0.5f * (lo + hi), 0.0f, 1.0f})
            if (const float d = at(t); d < bestDistance) {
                best = t;
                bestDistance = d;
            }
    }
    Separation s = PointBox(a + ab * best, h);
    s.distance -= x.radius;
    s.normal = y.rotation * s.normal;
    s.pointOnY = y.center + y.rotation * s.pointOnY;
    return s;
}

// Sphere x against box y.
Separation SphereBox(const WorldShape& x, const WorldShape& y) {
    Separation s = PointBox(glm::inverse(y.rotation) * (x.center - y.center), y.halfExtents);
    s.distance -= x.radius;
    s.normal = y.rotation * s.normal;
    s.pointOnY = y.center + y.rotation * s.pointOnY;
    return s;
}

class AnalyticAlgorithm : public btActivatingCollisionAlgorithm {
public:
    AnalyticAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                      const btCollisionObjectWrapper* w1, const Physics::Impl& impl)
        : btActivatingCollisionAlgorithm(ci, w0, w1), impl_(&impl) {}
    ~AnalyticAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        const btCollisionObject* o0 = w0->getCollisionObject();
        const btCollisionObject* o1 = w1->getCollisionObject();
        const PhysicsEntry& e0 = impl_->EntryOf(o0);
        const PhysicsEntry& e1 = impl_->EntryOf(o1);
        const WorldShape& s0 = e0.world;
        const WorldShape& s1 = e1.world;
        const bool trigger = ((e0.contactClass | e1.contactClass) & kTrigger) != 0;
        // x is the round shape of the pair (the sphere, or the capsule against a box).
        const bool zeroIsX = s0.kind == ShapeKind::kSphere || s1.kind == ShapeKind::kBox;
        const WorldShape& x = zeroIsX ? s0 : s1;
        const WorldShape& y = zeroIsX ? s1 : s0;
        const Separation s = x.kind == ShapeKind::kCapsule ? CapsuleBox(x, y, trigger)
                             : y.kind == ShapeKind::kBox   ? SphereBox(x, y)
                                                           : SphereCapsule(x, y);
        // Pairs apart keep no manifold, so the contact scan only sees pairs that nearly touch.
        if (s.distance > kManifoldDistance) {
            if (manifold_) m_dispatcher->releaseManifold(manifold_);
            manifold_ = nullptr;
            return;
        }
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(o0, o1);
        result->setPersistentManifold(manifold_);
        // Bullet wants the normal on body 1 pointing towards body 0, and the point on body 1.
        if (zeroIsX)
            result->addContactPoint(ToBt(s.normal), ToBt(s.pointOnY), s.distance);
        else
            result->addContactPoint(ToBt(-s.normal), ToBt(s.pointOnY + s.normal * s.distance), s.distance);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(const Physics::Impl& m) : impl(&m) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(AnalyticAlgorithm));
            return new (memory) AnalyticAlgorithm(ci, w0, w1, *impl);
        }
        const Physics::Impl* impl;
    };

private:
    const Physics::Impl* impl_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> RegisterAnalyticPairs(btCollisionDispatcher& dispatcher,
                                                                      const Physics::Impl& impl) {
    auto create = std::make_unique<AnalyticAlgorithm::CreateFunc>(impl);
    for (const auto& [a, b] : {std::pair{SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
                               std::pair{SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                               std::pair{CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}}) {
        dispatcher.registerCollisionCreateFunc(a, b, create.get());
        dispatcher.registerCollisionCreateFunc(b, a, create.get());
    }
    return create;
}

}  // namespace twinhand
