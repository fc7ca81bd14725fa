#pragma once
// Inside the Physics service: one entry per collider that has been live, kept while the collider
// is switched off (so pooled objects come and go without allocating) and dropped when it is
// destroyed. Only live colliders have a broadphase proxy. A collider switched on is filed at the
// next sync, where it is by then: pools switch their copies off as they make them, and a spawned
// copy is placed after it wakes. Not part of the gameplay interface.
//
// The broadphase keeps the pairs whose bounds overlap: a grid finds, at each step, what the proxies
// that moved now overlap; a pair is made when two bounds begin to overlap (as the pair filter
// allows then) and dropped when they part. The pair filter keeps colliders that can never touch
// each other (static and kinematic solids: a crowd of walkers) from ever being paired. Pairs are
// ordered by entry id (the proxies' unique ids), so that which collider is Bullet's body 0 does not
// depend on the order things were filed in.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_grid.h"
#include "engine/physics/rigidbody.h"

namespace twinhand {

// What a collider can take part in, from its trigger flag and its body.
enum ContactClass : std::uint8_t {
    kHasBody = 1,  // a rigidbody on its object or an ancestor
    kDynamic = 2,  // that body is not kinematic
    kTrigger = 4,
    // On a proxy only: switched off, its pairs to be dropped at the next step (see Physics::Remove).
    kRetired = 8,
};

// Whether a collider of this class neither moves by itself nor triggers: it never meets its like.
inline bool IsSolidOnly(int cls) { return !(cls & (kDynamic | kTrigger)); }

using BulletShape = std::variant<btSphereShape, btBoxShape, btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ>;

// The broadphase side of an entry, kept packed apart from the entries: the pair update reads
// only these.
struct BroadBox {
    Vec3 min{0}, max{-1};              // the bounds its proxy has
    Vec3 beforeMin{0}, beforeMax{-1};  // the bounds at the last pair update (min above max: none)
    bool moved = false;                // listed in the moved ids
    bool inSolidGrid = false;          // filed in the grid of solids (else in that of the others)
};

struct PhysicsEntry {
    Weak<Collider> collider;
    Weak<Rigidbody> body;
    const Transform* parent = nullptr;  // the object's parent when body was looked up
    btCollisionObject object;           // its broadphase handle is proxy while filed
    btBroadphaseProxy proxy;            // Bullet's side of the pairs; bounds in the entry's BroadBox
    BulletShape shape{std::in_place_type<btSphereShape>, 0.5f};
    WorldShape world;            // as of the last sync
    Collider::LocalShape local;  // the settings the world shape was made from
    std::uint64_t version = 0;   // transform version of the last sync
    std::uint8_t contactClass = 0;
    bool live = false;
    bool unfiled = false;  // switched on since the last sync: filed anew (and first made) then
    bool reportedNonFinite = false;
    bool bodyStale = false;     // a body came or went above it: look it up again
    bool listed = false;        // its id is in liveIds (live, or switched off since the last step)
    bool dropTouching = false;  // switched off: its touching pairs are forgotten at the next step
};

// Whether two bounds overlap (faces touching count).
inline bool BoundsOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.z <= maxB.z && minB.z <= maxA.z && minA.y <= maxB.y &&
           minB.y <= maxA.y;
}

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The point of the segment a..b nearest to p.
[[nodiscard]] Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b);

// Places the entry's Bullet object at its world shape; rebuild: make the Bullet shape anew (in
// place, without allocating) because the size changed; turned: the rotation changed.
void ApplyShape(PhysicsEntry& entry, bool rebuild, bool turned);
[[nodiscard]] inline bool SameSize(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.axis == b.axis && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.halfExtents == b.halfExtents;
}
// Whether the sphere overlaps the shape.
[[nodiscard]] bool SphereOverlaps(const WorldShape& shape, Vec3 center, float radius);

// Puts closed-form contact tests for sphere-capsule, sphere-box and capsule-box pairs into the dispatcher;
// the returned factory must outlive it.
std::unique_ptr<btCollisionAlgorithmCreateFunc> RegisterAnalyticPairs(btCollisionDispatcher& dispatcher,
                                                                      const Physics::Impl& impl);

struct PendingContact {
    std::uint64_t key = 0;  // the pair, lower entry id first
    Weak<Collider> a, b;
    bool trigger = false;
    Vec3 velocityA{0}, velocityB{0};
    std::array<ContactPoint, 4> contacts{};  // normals point towards a
    int contactCount = 0;
};

struct Physics::Impl : btOverlapFilterCallback {
    explicit Impl(World& w);
    ~Impl() override;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    [[nodiscard]] PhysicsEntry& EntryOf(const btCollisionObject* o) const {
        return *entries[static_cast<size_t>(o->getUserIndex())];
    }
    [[nodiscard]] static std::uint8_t ClassOf(const Collider& c, const Rigidbody* body);
    void Sync();
    // Brings one entry up to date with its collider; force: rebuild its broadphase pairs.
    void SyncEntry(PhysicsEntry& e, bool force);
    void UpdateAabb(PhysicsEntry& e, bool force);
    void CreateProxy(PhysicsEntry& e, int group);
    // Files the entry's proxy in the grid of its class.
    void FileProxy(int id);
    // Notes that the entry's proxy moves (before its bounds change); fresh: as if it had overlapped
    // nothing before, so that it is paired with everything it overlaps (the pair filter decides).
    void MarkMoved(int id, bool fresh);
    // Takes the entry's proxy out of the grid; its pairs are dropped at the next step.
    void RetireProxy(PhysicsEntry& e);
    // At the start of a step: pairs of retired proxies dropped, touching pairs and live ids of the
    // colliders switched off since the last step forgotten.
    void Settle();
    // After the moves of a step: pairs of the moved proxies whose bounds began to overlap made
    // (those whose bounds parted are dropped by Detect, on its pass over the pairs).
    void UpdatePairs();
    // Forgets the pairs of a proxy; they are found again where they still overlap.
    void DropBroadphasePairs(PhysicsEntry& e);
    // The colliders of o and below it look their body up again at their next sync.
    void MarkBodiesStale(GameObject& o);
    // Room in the per-step contact lists, the live list, the lists of colliders switched off and
    // the body list for the colliders there are, made as colliders are first added (scene loads, pools filling), so
    // that the lists do not grow during play.
    void ReserveContacts();
    void Integrate(float step);
    void Detect();
    void Deliver();
    void DeliverSide(Collider& receiver, Collider& other, const PendingContact& c, bool asA);

    World* world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<btCollisionAlgorithmCreateFunc> analyticPairs;
    btHashedOverlappingPairCache pairs;
    // The entries with a proxy, in two grids: solids, which only meet the others, and the others
    // (triggers and bodies that move by themselves), which meet everything.
    BroadphaseGrid solidGrid, otherGrid;
    std::vector<BroadBox> boxes;  // index = entry id
    btDispatcherInfo dispatchInfo;
    std::vector<std::unique_ptr<PhysicsEntry>> entries;  // index = Collider::proxy
    std::vector<int> freeEntries;
    // Ids of the live entries, ascending: the per-step passes read only these (most entries belong
    // to pooled copies that are switched off). A collider switched off stays listed, skipped as not
    // live, until the next step: taking each out at once moved the rest, n^2 over a crowd.
    std::vector<int> liveIds;
    size_t unlisted = 0;                               // listed entries that are not live
    std::vector<int> movedIds;                         // entries whose proxies moved since the last pair update
    std::vector<int> retiredIds;                       // entries whose proxies were switched off since the last step
    std::vector<int> forgetTouching;                   // entries whose touching pairs go at the next step
    std::vector<Weak<Rigidbody>> bodies;               // index = Rigidbody::slot
    std::vector<std::uint64_t> touching, touchingNow;  // sorted pair keys
    std::vector<PendingContact> pending;
    std::vector<int> queryIds;  // scratch of OverlapSphere
};

}  // namespace twinhand
