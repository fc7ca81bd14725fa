// The per-frame hook lists in scene order, the per-type lists, Start, and contact delivery.
#include "engine/core/world.h"

#include <bit>
#include <typeindex>
#include <utility>

namespace twinhand {

// The hook lists change only when a component that is on them comes, goes or moves in the scene
// order; effects and other objects without per-frame hooks leave them alone.
bool World::HasListedHooks(const GameObject& object) const {
    if (object.componentHooks_ & kListedHooks) return true;
    for (const Transform* child : object.transform.children_)
        if (HasListedHooks(child->Object())) return true;
    return false;
}

namespace {
constexpr std::uint32_t kHookOfList[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
}

void World::CollectHooks(GameObject& object) {
    if (object.componentHooks_ & kListedHooks)  // most objects (meshes of a figure) have none
        for (auto& c : object.components_)
            for (int l = 0; l < 3; ++l) {
                if (!(c->hooks_ & kHookOfList[l])) continue;
                HookList& list = hookLists_[l];
                const size_t slot = list.items.size();
                c->hookSlots_[l] = static_cast<std::uint32_t>(slot);
                list.items.push_back(c.get());
                if (slot % 64 == 0) list.live.push_back(0);
                if (c->live_) list.live[slot / 64] |= std::uint64_t{1} << (slot % 64);
            }
    for (Transform* child : object.transform.children_) CollectHooks(child->Object());
}

void World::RebuildHookLists() {
    if (!hooksDirty_) return;
    hooksDirty_ = false;
    for (HookList& list : hookLists_) {
        list.items.clear();
        list.live.clear();
    }
    for (GameObject* root : roots_) CollectHooks(*root);
}

// A slot from an older build of the lists may name another component or none: then the list is
// marked for a rebuild anyway, which reads every bit afresh.
void World::MarkLive(Component& c, bool live) {
    if (!(c.hooks_ & kListedHooks)) return;
    for (int l = 0; l < 3; ++l) {
        HookList& list = hookLists_[l];
        const size_t slot = c.hookSlots_[l];
        if (slot >= list.items.size() || list.items[slot] != &c) continue;
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if (live)
            list.live[slot / 64] |= bit;
        else
            list.live[slot / 64] &= ~bit;
    }
}

// The lists are not rebuilt while one runs, and nothing is deleted before the frame's end. The
// bits are read afresh at each step, so a hook that switches a later component on or off is seen
// as before.
void World::RunListedHooks(const HookList& list, void (Component::*hook)(), const char* what) {
    RebuildHookLists();
    const size_t n = list.items.size();
    for (size_t i = 0; i < n;) {
        const std::uint64_t rest = list.live[i / 64] >> (i % 64);
        if (rest == 0) {
            i = (i / 64 + 1) * 64;
            continue;
        }
        i += static_cast<size_t>(std::countr_zero(rest));
        Component* c = list.items[i++];
        if (!c->live_ || !c->started_) continue;
        Guard(c, what, [&] { (c->*hook)(); });
    }
}

void World::RunStarts() {
    startBatch_.clear();
    startBatch_.swap(startQueue_);
    for (Weak<Component>& w : startBatch_) {
        Component* c = w.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        if (c->hooks_ & kHookStart) Guard(c, "Start", [&] { c->Start(); });
    }
    startBatch_.clear();
}

void World::DeliverTriggerEnter(GameObject& object, Collider& other) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if ((c->hooks_ & kHookTriggerEnter) && c->live_) Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    }
}

void World::DeliverCollisionEnter(GameObject& object, const Collision& collision) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if ((c->hooks_ & kHookCollisionEnter) && c->live_)
            Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
    }
}

const std::vector<Component*>* World::TypeListOf(const std::type_info& type) const {
    const auto it = typeLists_.find(std::type_index(type));
    return it == typeLists_.end() ? nullptr : &it->second;
}

void World::JoinTypeList(Component& c) {
    std::vector<Component*>* listed = nullptr;
    if (c.type_) {
        auto [known, added] = typeListsByInfo_.try_emplace(c.type_, nullptr);
        if (added) known->second = &typeLists_[std::type_index(typeid(c))];
        listed = known->second;
    } else {
        listed = &typeLists_[std::type_index(typeid(c))];
    }
    std::vector<Component*>& typeList = *listed;
    c.typeList_ = &typeList;
    c.typeListSlot_ = typeList.size();
    typeList.push_back(&c);
}

void World::LeaveTypeList(Component& c) {
    std::vector<Component*>* typeList = std::exchange(c.typeList_, nullptr);
    if (!typeList) return;
    Component* last = typeList->back();
    (*typeList)[c.typeListSlot_] = last;
    last->typeListSlot_ = c.typeListSlot_;
    typeList->pop_back();
}

}  // namespace twinhand
