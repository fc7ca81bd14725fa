// The broadphase of the Physics service: proxies filed in the grid, and the pairs of proxies whose
// bounds begin to overlap made, once a step (those whose bounds parted go as the narrowphase
// passes them, physics_contacts.cpp).
#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

// Drops the pairs of proxies switched off.
struct DropRetired : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        return ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kRetired) != 0;
    }
};

}  // namespace

void Physics::Impl::CreateProxy(PhysicsEntry& e, int group) {
    btBroadphaseProxy& proxy = e.proxy;
    // Switched off and on again before the step that drops its pairs: they go now, as its id is
    // their key.
    if (proxy.m_collisionFilterGroup & kRetired) pairs.removeOverlappingPairsContainingProxy(&proxy, &dispatcher);
    const int id = e.object.getUserIndex();
    proxy.m_clientObject = &e.object;
    proxy.m_collisionFilterGroup = group;
    proxy.m_collisionFilterMask = -1;
    proxy.m_uniqueId = id;  // pairs are keyed and ordered by it
    e.object.setBroadphaseHandle(&proxy);
    FileProxy(id);
    MarkMoved(id, true);
}

void Physics::Impl::FileProxy(int id) {
    BroadBox& box = boxes[static_cast<size_t>(id)];
    box.inSolidGrid = IsSolidOnly(entries[static_cast<size_t>(id)]->proxy.m_collisionFilterGroup);
    (box.inSolidGrid ? solidGrid : otherGrid).Insert(id, box.min, box.max);
}

void Physics::Impl::MarkMoved(int id, bool fresh) {
    BroadBox& box = boxes[static_cast<size_t>(id)];
    if (!box.moved) {
        box.moved = true;
        box.beforeMin = box.min;
        box.beforeMax = box.max;
        movedIds.push_back(id);
    }
    if (fresh) {
        box.beforeMin = Vec3(0);
        box.beforeMax = Vec3(-1);
    }
}

void Physics::Impl::RetireProxy(PhysicsEntry& e) {
    e.proxy.m_collisionFilterGroup |= kRetired;  // pairs with nothing from now on
    (boxes[static_cast<size_t>(e.object.getUserIndex())].inSolidGrid ? solidGrid : otherGrid)
        .Erase(e.object.getUserIndex());
    e.object.setBroadphaseHandle(nullptr);
    retiredIds.push_back(e.object.getUserIndex());
}

void Physics::Impl::DropBroadphasePairs(PhysicsEntry& e) {
    // Removes the pairs themselves: cleaning them would only free their algorithms, and the
    // narrowphase would take such pairs up again at every step (a switched-off bullet resting in a
    // wall stayed in the work of every step until it was fired again).
    pairs.removeOverlappingPairsContainingProxy(e.object.getBroadphaseHandle(), &dispatcher);
}

void Physics::Impl::Settle() {
    if (!retiredIds.empty()) {
        // One pass over the pairs for every proxy switched off since the last step.
        DropRetired dropRetired;
        pairs.processAllOverlappingPairs(&dropRetired, &dispatcher);
        for (const int id : retiredIds) {
            PhysicsEntry& e = *entries[static_cast<size_t>(id)];
            if (!e.object.getBroadphaseHandle()) e.proxy.m_collisionFilterGroup &= ~kRetired;
        }
        retiredIds.clear();
    }
    if (!forgetTouching.empty()) {
        const auto dropped = [this](std::uint64_t key) {
            return entries[static_cast<size_t>(key >> 32)]->dropTouching ||
                   entries[static_cast<size_t>(key & 0xFFFFFFFFu)]->dropTouching;
        };
        touching.erase(std::remove_if(touching.begin(), touching.end(), dropped), touching.end());
        for (const int id : forgetTouching) entries[static_cast<size_t>(id)]->dropTouching = false;
        forgetTouching.clear();
    }
    if (unlisted > 0) {
        const auto off = [this](int id) {
            PhysicsEntry& e = *entries[static_cast<size_t>(id)];
            if (e.live) return false;
            e.listed = false;
            return true;
        };
        liveIds.erase(std::remove_if(liveIds.begin(), liveIds.end(), off), liveIds.end());
        unlisted = 0;
    }
}

void Physics::Impl::UpdatePairs() {
    if (movedIds.empty()) return;
    for (const int id : movedIds) {
        PhysicsEntry& e = *entries[static_cast<size_t>(id)];
        if (e.object.getBroadphaseHandle() != &e.proxy) continue;  // switched off since it moved
        const BroadBox& box = boxes[static_cast<size_t>(id)];
        // Visits what the bounds overlap now.
        const auto pairWith = [&](int otherId) {
            if (otherId == id) return;
            const BroadBox& other = boxes[static_cast<size_t>(otherId)];
            // Two moved proxies find each other: the pair is left to the higher id's search.
            if (other.moved && otherId > id) return;
            // Pairs that overlapped before are as they were (made then, or refused by the filter).
            const Vec3 otherMin = other.moved ? other.beforeMin : other.min;
            const Vec3 otherMax = other.moved ? other.beforeMax : other.max;
            if (BoundsOverlap(box.beforeMin, box.beforeMax, otherMin, otherMax)) return;
            pairs.addOverlappingPair(&e.proxy, &entries[static_cast<size_t>(otherId)]->proxy);
        };
        otherGrid.Query(box.min, box.max, pairWith);
        if (!box.inSolidGrid) solidGrid.Query(box.min, box.max, pairWith);  // two solids never meet
    }
    for (const int id : movedIds) boxes[static_cast<size_t>(id)].moved = false;
    movedIds.clear();
}

}  // namespace twinhand
