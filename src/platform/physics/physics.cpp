// The Physics service: registration of colliders and bodies, moving bodies, keeping the collision
// world in step with the scene. Contacts are in physics_contacts.cpp, queries in physics_queries.cpp.
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace twinhand {

namespace {

// Gravity acts along negative y. With a step of 0.02 a falling body gains about -0.196 in
// velocity.y per step.
constexpr float kGravity = -9.81f;
// Broadphase bounds reach this far beyond each shape, so that pairs about to touch are already
// known to the narrowphase.
constexpr float kAabbMargin = 0.02f;

// Live colliders and bodies that existed before the service did.
void CollectLive(GameObject& o, std::vector<Collider*>& colliders, std::vector<Rigidbody*>& bodies) {
    // An inactive object has no live descendants, so the whole branch can be skipped.
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (!c->IsLive()) continue;
        if (auto* collider = dynamic_cast<Collider*>(c.get())) colliders.push_back(collider);
        if (auto* body = dynamic_cast<Rigidbody*>(c.get())) bodies.push_back(body);
    }
    for (Transform* child : o.transform.Children()) CollectLive(child->Object(), colliders, bodies);
}

}  // namespace

Physics::Impl::Impl(World& w) : world(&w) {
    analyticPairs = RegisterAnalyticPairs(dispatcher, *this);
    // Moved proxies are paired in one tree-against-tree pass per step, not one by one.
    broadphase.m_deferedcollide = true;
    collisionWorld.getPairCache()->setOverlapFilterCallback(this);
}

Physics::Impl::~Impl() {
    // Colliders and bodies can outlive the service. Resetting their indices makes them count as
    // unregistered instead of pointing into lists that are gone.
    for (auto& e : entries)
        if (Collider* c = e ? e->collider.Get() : nullptr) c->proxy = -1;
    for (auto& b : bodies)
        if (Rigidbody* r = b.Get()) r->slot = -1;
}

// Decides whether two proxies may form a pair. Both must be live, at least one must have a body,
// and at least one must be a trigger or dynamic. A kinematic box against a static wall is refused;
// the same box against a static trigger is accepted.
bool Physics::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Decided from the proxies' filter groups alone (no entry lookup) for the common rejections.
    const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
    if (!(g0 & g1 & kLive)) return false;
    const int both = g0 | g1;
    if (!(both & kHasBody)) return false;
    if (!(both & (kTrigger | kDynamic))) return false;  // two solids: one must move by itself
    if (g0 & g1 & kHasBody) {  // parts of one body never touch each other
        const PhysicsEntry& a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry& b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body == b.body) return false;
    }
    return true;
}

std::uint8_t Physics::Impl::ClassOf(const Collider& c, const Rigidbody* body) {
    std::uint8_t cls = c.isTrigger ? kTrigger : 0;
    if (body) cls |= body->isKinematic ? kHasBody : kHasBody | kDynamic;
    return cls;
}

// The filter group is written before the broadphase is told, since new pairs are judged by it.
// With force, cached pairs are thrown away first, so that they are found and filtered again under
// the new group.
void Physics::Impl::UpdateAabb(PhysicsEntry& e, bool force) {
    const Bounds b = e.world.Aabb();
    const Vec3 lo = b.Min() - kAabbMargin, hi = b.Max() + kAabbMargin;
    const btVector3 min(lo.x, lo.y, lo.z), max(hi.x, hi.y, hi.z);
    btBroadphaseProxy* proxy = e.object.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = e.live ? e.contactClass | kLive : 0;
    if (force) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.setAabbForceUpdate(proxy, min, max, &dispatcher);
    } else {
        broadphase.setAabb(proxy, min, max, &dispatcher);
    }
}

// Brings one entry up to date with its collider, doing no more than needed. The object must
// already have a broadphase proxy, and the collider must still exist.
void Physics::Impl::SyncEntry(PhysicsEntry& e, bool force) {
    Collider& c = *e.collider;
    const Transform& t = c.GetTransform();
    const Collider::LocalShape local = c.GetLocalShape();
    const bool moved = force || t.Version() != e.version || !(local == e.local);
    // The body is looked up again when bodies came or went or the object changed parents (a
    // change of parents further up is not noticed).
    if (force || bodiesChanged || t.Parent() != e.parent) {
        e.body = c.AttachedRigidbody();
        e.parent = t.Parent();
    }
    // Worked out at each sync because isTrigger and isKinematic are plain fields that change
    // without notice. A new class forces the pairs to be rebuilt even if the shape has not moved.
    const std::uint8_t cls = ClassOf(c, e.body.Get());
    force = force || cls != e.contactClass;
    e.contactClass = cls;
    if (moved) {
        const WorldShape previous = e.world;
        e.world = Collider::Place(local, t);
        e.local = local;
        e.version = t.Version();
        // The flag tells ApplyShape whether the size changed or the shape was only moved.
        ApplyShape(e, force || !SameSize(previous, e.world));
    }
    if (moved || force) UpdateAabb(e, force);
}

// Entries that are not live are skipped; Add syncs them in full when they return. bodiesChanged is
// cleared only after every live entry has had the chance to look up its body.
void Physics::Impl::Sync() {
    for (auto& e : entries)
        if (e && e->live) SyncEntry(*e, false);
    bodiesChanged = false;
}

// Velocity is updated before position, so a body at rest moves in its first step: at 0.02 s it
// reaches about -0.196 and drops about 0.0039. Kinematic bodies are left to whoever moves them.
void Physics::Impl::Integrate(float step) {
    for (const Weak<Rigidbody>& handle : bodies) {
        Rigidbody* body = handle.Get();
        if (!body || body->isKinematic) continue;
        if (body->useGravity) body->velocity.y += kGravity * step;
        if (body->velocity == Vec3(0)) continue;
        Transform& t = body->GetTransform();
        t.SetPosition(t.Position() + body->velocity * step);
    }
}

// A key packs two entry ids, one in the upper and one in the lower 32 bits, so the pair of 3 and 7
// is dropped for either id.
void Physics::Impl::DropPairs(int id) {
    const auto involves = [id](std::uint64_t key) {
        return static_cast<int>(key >> 32) == id || static_cast<int>(key & 0xFFFFFFFFu) == id;
    };
    touching.erase(std::remove_if(touching.begin(), touching.end(), involves), touching.end());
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

// The order matters: bodies move, shapes follow, contacts are found from the new places, and hooks
// run last, when detection is finished.
void Physics::OnPhysicsStep(float step) {
    impl_->Integrate(step);
    impl_->Sync();
    impl_->Detect();
    impl_->Deliver();
}

// The first call creates an entry, reusing a released id if there is one. Later calls only revive
// the entry that Remove left in place, and a collider that is already live is left alone.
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
        }
        PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
        e.collider = &collider;
        e.world = collider.GetWorldShape();
        // The shape has to be in place before the object is added, because Bullet computes its
        // bounds then. SyncEntry comes after that, as it needs the proxy that adding creates.
        ApplyShape(e, true);
        e.object.setUserIndex(id);
        e.object.setCollisionFlags(0);
        e.object.setActivationState(DISABLE_DEACTIVATION);
        collider.proxy = id;
        e.live = true;
        m.collisionWorld.addCollisionObject(&e.object);
        m.SyncEntry(e, true);
        return;
    }
    PhysicsEntry& e = *m.entries[static_cast<size_t>(collider.proxy)];
    if (e.live) return;
    e.live = true;
    m.SyncEntry(e, true);
}

// Used for switching off: the entry and its proxy stay, which makes switching on again cheap.
// Group 0 fails the live test in the filter, and existing pairs are dropped by hand.
void Physics::Remove(Collider& collider) {
    Impl& m = *impl_;
    if (collider.proxy < 0) return;
    PhysicsEntry& e = *m.entries[static_cast<size_t>(collider.proxy)];
    if (!e.live) return;
    e.live = false;
    e.object.getBroadphaseHandle()->m_collisionFilterGroup = 0;
    m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object.getBroadphaseHandle(), &m.dispatcher);
    m.DropPairs(collider.proxy);
}

void Physics::Release(Collider& collider) {
    Impl& m = *impl_;
    if (collider.proxy < 0) return;
    // Removing first clears remembered pairs with this id, which must be gone before the id is
    // handed to another collider.
    Remove(collider);
    const int id = collider.proxy;
    PhysicsEntry& e = *m.entries[static_cast<size_t>(id)];
    m.collisionWorld.removeCollisionObject(&e.object);
    e.collider.Reset();
    e.body.Reset();
    m.freeEntries.push_back(id);
    collider.proxy = -1;
}

void Physics::AddBody(Rigidbody& body) {
    Impl& m = *impl_;
    if (body.slot >= 0) return;
    body.slot = static_cast<int>(m.bodies.size());
    m.bodies.emplace_back(&body);
    m.bodiesChanged = true;
}

void Physics::RemoveBody(Rigidbody& body) {
    Impl& m = *impl_;
    if (body.slot < 0) return;
    const auto slot = static_cast<size_t>(body.slot);
    // The last body fills the gap and is given its new slot. If the removed body was the last,
    // nothing has moved and the check below skips the update.
    m.bodies[slot] = m.bodies.back();
    m.bodies.pop_back();
    if (slot < m.bodies.size())
        if (Rigidbody* moved = m.bodies[slot].Get()) moved->slot = static_cast<int>(slot);
    body.slot = -1;
    // Makes the next Sync look up the body of each live collider again, since some may have been
    // carried by this one.
    m.bodiesChanged = true;
}

}  // namespace twinhand
