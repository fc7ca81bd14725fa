// The Physics service: registration of colliders and bodies, moving bodies, keeping the collision
// world in step with the scene. Contacts are in physics_contacts.cpp, queries in physics_queries.cpp.
#include "engine/physics/physics.h"

#include <cmath>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

constexpr float kGravity = -9.81f;
// Broadphase bounds reach this far beyond each shape, so that pairs about to touch are already
// known to the narrowphase (which decides exactly). Solids get more room and are only re-filed
// when they leave it: a walker moves its proxy every few steps, not at every step.
constexpr float kMoverMargin = 0.02f;
// Contacts a collider is expected to be in at once, at most (more only grow the lists once).
constexpr size_t kContactsPerCollider = 4;
constexpr float kSolidMargin = 0.15f;
// Grid cells are a little larger than a walker's bounds: most proxies lie in one to four cells.
// (Smaller cells cost bullets more in refiling and cell visits than they save in candidates.)
constexpr float kCellSize = 2;

// Drops every pair.
struct DropAll : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

// Live colliders and bodies that existed before the service did.
void CollectLive(GameObject& o, std::vector<Collider*>& colliders, std::vector<Rigidbody*>& bodies) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (!c->IsLive()) continue;
        if (auto* collider = dynamic_cast<Collider*>(c.get())) colliders.push_back(collider);
        if (auto* body = dynamic_cast<Rigidbody*>(c.get())) bodies.push_back(body);
    }
    for (Transform* child : o.transform.Children()) CollectLive(child->Object(), colliders, bodies);
}

}  // namespace

Physics::Impl::Impl(World& w) : world(&w), solidGrid(kCellSize), otherGrid(kCellSize) {
    analyticPairs = RegisterAnalyticPairs(dispatcher, *this);
    pairs.setOverlapFilterCallback(this);
}

Physics::Impl::~Impl() {
    DropAll all;
    pairs.processAllOverlappingPairs(&all, &dispatcher);
    for (auto& e : entries) {
        if (!e) continue;
        e->object.setBroadphaseHandle(nullptr);
        if (Collider* c = e->collider.Get()) c->proxy = -1;
    }
    for (auto& b : bodies)
        if (Rigidbody* r = b.Get()) r->slot = -1;
}

bool Physics::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Decided from the proxies' filter groups alone (no entry lookup) for the common rejections.
    const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
    const int both = g0 | g1;
    if (both & kRetired) return false;
    if (!(both & kHasBody)) return false;
    if (!(both & (kTrigger | kDynamic))) return false;  // two solids: one must move by itself
    if (g0 & g1 & kHasBody) {
        // Parts of one body never touch each other, nor does an object touch its own children
        // (a bullet's trigger and the solid sphere it carries on a child of its own).
        const PhysicsEntry& a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry& b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body == b.body) return false;
        const Collider* ca = a.collider.Get();
        const Collider* cb = b.collider.Get();
        if (ca && cb &&
            (ca->GetTransform().IsChildOf(cb->GetTransform()) || cb->GetTransform().IsChildOf(ca->GetTransform())))
            return false;
    }
    return true;
}

std::uint8_t Physics::Impl::ClassOf(const Collider& c, const Rigidbody* body) {
    std::uint8_t cls = c.isTrigger ? kTrigger : 0;
    if (body) cls |= body->isKinematic ? kHasBody : kHasBody | kDynamic;
    return cls;
}

void Physics::Impl::UpdateAabb(PhysicsEntry& e, bool force) {
    const bool solid = IsSolidOnly(e.contactClass);
    const Bounds b = e.world.Aabb();
    const Vec3 min = b.Min(), max = b.Max();
    const int id = e.object.getUserIndex();
    BroadBox& box = boxes[static_cast<size_t>(id)];
    btBroadphaseProxy* proxy = e.object.getBroadphaseHandle();
    // A solid is refiled only when it leaves its bounds (inside them, it is at a placeable place).
    if (!force && solid && proxy && min.x >= box.min.x && min.y >= box.min.y && min.z >= box.min.z &&
        max.x <= box.max.x && max.y <= box.max.y && max.z <= box.max.z)
        return;
    // A shape at a non-finite place (a NaN from content or a runaway value) would poison the
    // broadphase; it keeps its last place and is reported once. (NaN and infinity fail the test.)
    const auto placeable = [](Vec3 v) { return std::abs(v.x) < 1e7f && std::abs(v.y) < 1e7f && std::abs(v.z) < 1e7f; };
    if (!placeable(min) || !placeable(max)) {
        if (!e.reportedNonFinite) {
            e.reportedNonFinite = true;
            world->GetLog().Warning(e.collider->Object().Path() + ": " + e.collider->TypeName() +
                                    ": the collider is at a non-finite or far-away place; it is left where it was");
        }
        return;
    }
    if (proxy) MarkMoved(id, force);  // before its bounds change; forced: paired anew
    const float margin = solid ? kSolidMargin : kMoverMargin;
    const Vec3 boxMin = min - margin, boxMax = max + margin;
    box.min = boxMin;
    box.max = boxMax;
    if (!proxy) {
        CreateProxy(e, e.contactClass);
        return;
    }
    proxy->m_collisionFilterGroup = e.contactClass;
    if (force) DropBroadphasePairs(e);  // the filter decides anew at the pair update
    if (box.inSolidGrid == solid) {
        (solid ? solidGrid : otherGrid).Move(id, boxMin, boxMax);
    } else {
        (box.inSolidGrid ? solidGrid : otherGrid).Erase(id);
        FileProxy(id);
    }
}

void Physics::Impl::SyncEntry(PhysicsEntry& e, bool force) {
    Collider& c = *e.collider;
    const Transform& t = c.GetTransform();
    const Collider::LocalShape local = c.GetLocalShape();
    const bool moved = force || t.Version() != e.version || !(local == e.local);
    // The body is looked up again when a body came or went above it, the object changed
    // parents, or it moved while static or away from under its body. (A nearer body brought in by
    // re-parenting an ancestor of a moving body's collider is not noticed.)
    const Rigidbody* body = e.body.Get();
    if (force || e.bodyStale || t.Parent() != e.parent || (moved && (!body || !t.IsChildOf(body->GetTransform())))) {
        e.body = c.AttachedRigidbody();
        e.parent = t.Parent();
        e.bodyStale = false;
    }
    const std::uint8_t cls = ClassOf(c, e.body.Get());
    force = force || cls != e.contactClass;
    e.contactClass = cls;
    if (moved) {
        const WorldShape previous = e.world;
        Collider::Place(local, t, e.world);
        e.local = local;
        e.version = t.Version();
        ApplyShape(e, force || !SameSize(previous, e.world), previous.rotation != e.world.rotation);
    }
    if (moved || force) UpdateAabb(e, force);
    e.unfiled = false;
}

void Physics::Impl::Sync() {
    for (const int id : liveIds) {
        PhysicsEntry& e = *entries[static_cast<size_t>(id)];
        if (e.live) SyncEntry(e, e.unfiled);
    }
}

void Physics::Impl::MarkBodiesStale(GameObject& o) {
    for (const auto& c : o.Components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->proxy >= 0)
            entries[static_cast<size_t>(collider->proxy)]->bodyStale = true;
    for (Transform* child : o.transform.Children()) MarkBodiesStale(child->Object());
}

void Physics::Impl::Integrate(float step) {
    for (const Weak<Rigidbody>& handle : bodies) {
        Rigidbody* body = handle.Get();
        if (!body || body->isKinematic) continue;
        if (body->useGravity) body->velocity.y += kGravity * step;
        Transform& t = body->GetTransform();
        body->stepFrom = t.Position();
        if (body->velocity != Vec3(0)) t.SetPosition(body->stepFrom + body->velocity * step);
        body->stepTo = body->velocity != Vec3(0) ? t.Position() : body->stepFrom;
    }
}

void Physics::Impl::ReserveContacts() {
    const size_t room = kContactsPerCollider * entries.size();
    if (touching.capacity() >= room) return;
    const size_t grown = std::max(room, 2 * touching.capacity());
    touching.reserve(grown);
    touchingNow.reserve(grown);
    pending.reserve(grown / kContactsPerCollider);
    liveIds.reserve(grown / kContactsPerCollider);
    boxes.reserve(grown / kContactsPerCollider);
    movedIds.reserve(grown / kContactsPerCollider);
    retiredIds.reserve(grown / kContactsPerCollider);
    solidGrid.Reserve(grown / kContactsPerCollider);
    otherGrid.Reserve(grown / kContactsPerCollider);
    forgetTouching.reserve(grown / kContactsPerCollider);
    bodies.reserve(grown / kContactsPerCollider);  // bodies come with colliders
}

// ---- the service ----

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    for (GameObject* root : world.Roots()) CollectLive(*root, colliders, bodies);
    for (Rigidbody* b : bodies) AddBody(*b);
    for (Collider* c : colliders) Add(*c);
}

Physics::~Physics() = default;

void Physics::OnPhysicsStep(float step) {
    impl_->Settle();
    impl_->Integrate(step);
    impl_->Sync();
    impl_->UpdatePairs();
    impl_->Detect();
    impl_->Deliver();
}

void Physics::Add(Collider& collider) {
    Impl& m = *impl_;
    if (collider.proxy < 0) {
        int id;
        if (!m.freeEntries.empty()) {
            id = m.freeEntries.back();
            m.freeEntries.pop_back();
        } else {
            id = static_cast<int>(m.entries.size());
            m.entries.push_back(std::make_unique<PhysicsEntry>());
            m.boxes.emplace_back();
            m.ReserveContacts();
        }
        PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
        e.collider = &collider;
        e.object.setUserIndex(id);
        e.object.setCollisionFlags(0);
        e.object.setActivationState(DISABLE_DEACTIVATION);
        collider.proxy = id;
    }
    PhysicsEntry& e = *m.entries[static_cast<size_t>(collider.proxy)];
    if (e.live) return;
    e.live = true;
    e.unfiled = true;
    if (e.listed) {
        --m.unlisted;  // switched off and on again since the last step
        return;
    }
    e.listed = true;
    m.liveIds.insert(std::lower_bound(m.liveIds.begin(), m.liveIds.end(), collider.proxy), collider.proxy);
}

void Physics::Remove(Collider& collider) {
    Impl& m = *impl_;
    if (collider.proxy < 0) return;
    PhysicsEntry& e = *m.entries[static_cast<size_t>(collider.proxy)];
    if (!e.live) return;
    e.live = false;
    ++m.unlisted;  // its id leaves liveIds at the next step
    // Switched off before it was filed, or kept out for an unplaceable place: it has no proxy.
    const bool filed = !e.unfiled && e.object.getBroadphaseHandle();
    e.unfiled = false;
    if (!filed) return;
    // A switched-off collider leaves the grid at once; its pairs are dropped at the next step, and
    // its touching pairs forgotten then, so that switched on again it meets what it touches anew.
    // Both wait for the step: one at a time they cost n^2 in a crowd.
    m.RetireProxy(e);
    if (!e.dropTouching) m.forgetTouching.push_back(collider.proxy);
    e.dropTouching = true;
}

void Physics::Release(Collider& collider) {
    Impl& m = *impl_;
    if (collider.proxy < 0) return;
    Remove(collider);  // takes its proxy away
    const int id = collider.proxy;
    PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
    e.collider.Reset();
    e.body.Reset();
    e.reportedNonFinite = false;  // the next collider given this entry has its own warning
    m.freeEntries.push_back(id);
    collider.proxy = -1;
}

void Physics::AddBody(Rigidbody& body) {
    Impl& m = *impl_;
    if (body.slot >= 0) return;
    body.slot = static_cast<int>(m.bodies.size());
    m.bodies.emplace_back(&body);
    m.MarkBodiesStale(body.Object());
}

void Physics::RemoveBody(Rigidbody& body) {
    Impl& m = *impl_;
    if (body.slot < 0) return;
    const auto slot = static_cast<size_t>(body.slot);
    m.bodies[slot] = m.bodies.back();
    m.bodies.pop_back();
    if (slot < m.bodies.size())
        if (Rigidbody* moved = m.bodies[slot].Get()) moved->slot = static_cast<int>(slot);
    body.slot = -1;
    m.MarkBodiesStale(body.Object());
}

}  // namespace twinhand
