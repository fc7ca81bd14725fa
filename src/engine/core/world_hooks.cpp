// The per-frame hook lists in scene order, the per-type lists, Start, and contact delivery.
#include "engine/core/world.h"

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

void World::CollectHooks(GameObject& object) {
    if (object.componentHooks_ & kListedHooks)  // most objects (meshes of a figure) have none
        for (auto& c : object.components_) {
            if (c->hooks_ & kHookUpdate) updateList_.push_back(c.get());
            if (c->hooks_ & kHookLateUpdate) lateList_.push_back(c.get());
            if (c->hooks_ & kHookFixedUpdate) fixedList_.push_back(c.get());
        }
    for (Transform* child : object.transform.children_) CollectHooks(child->Object());
}

void World::RebuildHookLists() {
    if (!hooksDirty_) return;
    hooksDirty_ = false;
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
    for (GameObject* root : roots_) CollectHooks(*root);
}

void World::RunListedHooks(const std::vector<Component*>& list, void (Component::*hook)(), const char* what) {
    RebuildHookLists();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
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
