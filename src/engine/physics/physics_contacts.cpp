// Finding contacts that start in a physics step, and handing them to both sides.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

// Contacts closer than this count as touching (shapes resting face to face).
constexpr float kTouchDistance = 1e-3f;

std::uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return lo << 32 | hi;
}

// One pass over the broadphase pairs: those whose bounds parted are dropped (a pair is kept only
// while its bounds overlap, as the pair update found them), the others go to the narrowphase.
struct DropPartedAndCollide : btOverlapCallback {
    DropPartedAndCollide(const std::vector<BroadBox>& b, btCollisionDispatcher& d, const btDispatcherInfo& i)
        : boxes(&b), dispatcher(&d), info(&i) {}
    bool processOverlap(btBroadphasePair& pair) override {
        const BroadBox& a = (*boxes)[static_cast<size_t>(pair.m_pProxy0->m_uniqueId)];
        const BroadBox& b = (*boxes)[static_cast<size_t>(pair.m_pProxy1->m_uniqueId)];
        if (!BoundsOverlap(a.min, a.max, b.min, b.max)) return true;
        (*dispatcher->getNearCallback())(pair, *dispatcher, *info);
        return false;
    }
    const std::vector<BroadBox>* boxes;
    btCollisionDispatcher* dispatcher;
    const btDispatcherInfo* info;
};

Vec3 VelocityOf(const PhysicsEntry& e) {
    const Rigidbody* body = e.body.Get();
    return body ? body->velocity : Vec3(0);
}

}  // namespace

void Physics::Impl::Detect() {
    // Contacts are found afresh each step: what a pair touches now is all that counts.
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    // The broadphase pairs are up to date with the last moves (UpdatePairs): they are the candidates.
    DropPartedAndCollide pass(boxes, dispatcher, dispatchInfo);
    pairs.processAllOverlappingPairs(&pass, &dispatcher, dispatchInfo);

    touchingNow.clear();
    pending.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Most pairs of a step are near each other without touching: they cost no more than this.
        bool touches = false;
        for (int p = 0; p < m.getNumContacts() && !touches; ++p)
            touches = !(m.getContactPoint(p).getDistance() > kTouchDistance);
        if (!touches) continue;
        const PhysicsEntry& e0 = EntryOf(m.getBody0());
        const PhysicsEntry& e1 = EntryOf(m.getBody1());
        const int id0 = m.getBody0()->getUserIndex();
        const int id1 = m.getBody1()->getUserIndex();
        const bool zeroIsA = id0 < id1;
        const float towardsA = zeroIsA ? 1.0f : -1.0f;  // Bullet's normal points from body1 to body0
        PendingContact c;
        for (int p = 0; p < m.getNumContacts() && c.contactCount < 4; ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            c.contacts[static_cast<size_t>(c.contactCount++)] = {
                (ToVec(point.getPositionWorldOnA()) + ToVec(point.getPositionWorldOnB())) * 0.5f,
                ToVec(point.m_normalWorldOnB) * towardsA, point.getDistance()};
        }
        if (c.contactCount == 0 || !e0.live || !e1.live) continue;
        c.key = PairKey(id0, id1);
        touchingNow.push_back(c.key);
        if (std::binary_search(touching.begin(), touching.end(), c.key)) continue;
        const PhysicsEntry& a = zeroIsA ? e0 : e1;
        const PhysicsEntry& b = zeroIsA ? e1 : e0;
        c.a = a.collider;
        c.b = b.collider;
        c.trigger = ((a.contactClass | b.contactClass) & kTrigger) != 0;
        c.velocityA = VelocityOf(a);
        c.velocityB = VelocityOf(b);
        pending.push_back(c);
    }
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
    touching.swap(touchingNow);
    std::sort(pending.begin(), pending.end(),
              [](const PendingContact& x, const PendingContact& y) { return x.key < y.key; });
}

void Physics::Impl::Deliver() {
    // Handlers may switch colliders off or destroy objects: each delivery checks both sides again.
    for (const PendingContact& c : pending) {
        if (Collider* a = c.a.Get(); a && a->IsLive())
            if (Collider* b = c.b.Get(); b && b->IsLive()) DeliverSide(*a, *b, c, true);
        if (Collider* b = c.b.Get(); b && b->IsLive())
            if (Collider* a = c.a.Get(); a && a->IsLive()) DeliverSide(*b, *a, c, false);
    }
    pending.clear();
}

void Physics::Impl::DeliverSide(Collider& receiver, Collider& other, const PendingContact& c, bool asA) {
    // The receiver's object, then the object of its body when that sits on an ancestor.
    Weak<GameObject> targets[2] = {&receiver.Object(), nullptr};
    if (Rigidbody* body = receiver.AttachedRigidbody(); body && &body->Object() != &receiver.Object())
        targets[1] = &body->Object();
    Collision collision;
    if (!c.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.Object();
        collision.relativeVelocity = asA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
        collision.contactCount = c.contactCount;
        for (int i = 0; i < c.contactCount; ++i) {
            ContactPoint p = c.contacts[static_cast<size_t>(i)];
            if (!asA) p.normal = -p.normal;
            collision.contacts[static_cast<size_t>(i)] = p;
        }
    }
    const Weak<Collider> receiverHandle(&receiver), otherHandle(&other);
    for (const Weak<GameObject>& target : targets) {
        if (!target) continue;
        if (!receiverHandle || !receiverHandle->IsLive() || !otherHandle || !otherHandle->IsLive()) return;
        if (c.trigger)
            world->DeliverTriggerEnter(*target, other);
        else
            world->DeliverCollisionEnter(*target, collision);
    }
}

}  // namespace twinhand
