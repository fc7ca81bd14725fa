// Creating objects, and the lifecycle of their components: activation, Awake, OnEnable,
// OnDisable, and what a change of parent or active flag sets off.
#include "engine/core/world.h"

#include <algorithm>

namespace twinhand {

// The object lives on the heap behind a unique_ptr, so the returned reference stays good when
// objects_ grows. index_ is read before the push and so is the object's own place in the list. The
// object is still inactive and in neither a child list nor roots_; that is left to the caller.
GameObject& World::NewObject(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->sceneIndex_ = activeScene_;
    o->index_ = objects_.size();
    objects_.push_back(std::move(owned));
    return *o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject* o = &NewObject(std::move(name));
    if (parent) {
        // Parent links and scene index are in place before Activate runs.
        o->transform.parent_ = parent;
        parent->children_.push_back(&o->transform);
        o->sceneIndex_ = parent->Object().sceneIndex_;
    } else {
        roots_.push_back(o);
    }
    // A root counts as having an active parent. Under an inactive parent Activate returns at once,
    // and the object comes on later with that parent.
    Activate(*o, parent ? parent->Object().activeInHierarchy_ : true);
    return *o;
}

// Searches in list order, so of several objects with one name the first not being destroyed is
// found; null when there is none.
GameObject* World::FindObject(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name == name && !o->destroying_) return o.get();
    return nullptr;
}

void World::OnParentChanging(GameObject& object, Transform* newParent) {
    // Must run before parent_ is rewritten, since a null parent_ here means the object is a root
    // now. A root moved to the root again is erased and then appended, so it is listed once, at
    // the end.
    if (!object.transform.parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    if (!newParent) roots_.push_back(&object);
    if (HasListedHooks(object)) hooksDirty_ = true;
}

void World::OnParentChanged(GameObject& object) {
    if (Transform* p = object.transform.parent_) object.sceneIndex_ = p->Object().sceneIndex_;
    const bool parentActive = object.transform.parent_ ? object.transform.parent_->Object().activeInHierarchy_ : true;
    // Both calls return early when the state already fits: a move between two active parents fires
    // no hooks.
    if (parentActive && object.activeSelf_ && !object.suspended_)
        Activate(object, true);
    else if (object.activeInHierarchy_)
        Deactivate(object);
}

void World::OnActiveChanged(GameObject& object) {
    const Transform* p = object.transform.parent_;
    const bool parentActive = p ? p->Object().activeInHierarchy_ : true;
    // With an inactive parent this changes nothing yet; the parent's own activation reads
    // activeSelf_ later.
    if (object.activeSelf_)
        Activate(object, parentActive);
    else
        Deactivate(object);
}

// Goes depth first: this object's components in order, then each child's subtree.
void World::Activate(GameObject& object, bool parentActive) {
    if (object.destroying_ || object.suspended_) return;
    if (!parentActive || !object.activeSelf_ || object.activeInHierarchy_) return;
    // Set before any hook runs, so a nested call for this object stops at the check above.
    object.activeInHierarchy_ = true;
    // Components may deactivate their own object from Awake or OnEnable; stop when they do.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        // Fetched by index on each pass because a hook may attach components and so grow the list.
        // One attached here is woken by OnComponentAttached, and its awoken_ and live_ flags make
        // the loop's later visit a no-op.
        Component& c = *object.components_[i];
        WakeComponent(c);
        // Awake runs even on a disabled component, OnEnable does not. Both flags are read after
        // Awake, which may have changed them.
        if (object.activeInHierarchy_ && c.enabled_) EnableComponent(c);
    }
    if (object.transform.children_.empty()) return;
    // While the walk is on, DeferParentChange holds back moves of these children, so none drops
    // out of the list and shifts the next one past the index.
    BeginChildWalk(object);
    for (size_t i = 0; i < object.transform.children_.size() && object.activeInHierarchy_; ++i)
        Activate(object.transform.children_[i]->Object(), true);
    EndChildWalk();
}

void World::Deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    // Cleared before the hooks, so OnDisable already sees an inactive object and cannot start a
    // routine on it.
    object.activeInHierarchy_ = false;
    for (auto& c : object.components_) {
        DisableComponent(*c);
        // Routines end when the object goes inactive, not when only the component is disabled. The
        // count spares a scan of the world's whole routine list.
        if (c->routineCount_ > 0) StopRoutines(*c);
    }
    // By index, like Activate: no copy of the child list, so switching pooled objects off takes
    // nothing from the heap.
    if (object.transform.children_.empty()) return;
    BeginChildWalk(object);
    for (size_t i = 0; i < object.transform.children_.size(); ++i) Deactivate(object.transform.children_[i]->Object());
    EndChildWalk();
}

// True means the move was queued and the caller must leave the links alone. Only the old parent is
// checked: joining a parent being walked merely adds to its list.
bool World::DeferParentChange(GameObject& object, Transform* newParent, bool worldPositionStays) {
    const Transform* oldParent = object.transform.parent_;
    if (!oldParent ||
        std::find(walkingChildren_.begin(), walkingChildren_.end(), &oldParent->Object()) == walkingChildren_.end())
        return false;
    log_->Warning(object.Path() +
                  ": moved to another parent while its parent's children are being switched on or off; the move "
                  "is made once that is done");
    // Weak handles, as either object may be gone by the time the move is made. The separate flag
    // tells a wanted move to the root from a parent that has since died, as both give a null
    // handle.
    deferredParents_.push_back({Weak<GameObject>(&object), Weak<GameObject>(newParent ? &newParent->Object() : nullptr),
                                newParent == nullptr, worldPositionStays});
    return true;
}

void World::EndChildWalk() {
    walkingChildren_.pop_back();
    // Walks nest, and only the outermost one makes the moves: with a child's walk inside its
    // parent's, the end of the child's leaves one entry and the moves wait.
    if (!walkingChildren_.empty() || deferredParents_.empty()) return;
    std::vector<DeferredParentChange> moves;
    // SetParent can start new walks, which may queue more moves or reach this point again.
    // Emptying the shared list first keeps the loop's vector unchanged and each move from being
    // made twice.
    moves.swap(deferredParents_);
    for (DeferredParentChange& m : moves) {
        if (!m.object || (!m.toRoot && !m.parent)) continue;  // one of them is gone
        m.object->transform.SetParent(m.toRoot ? nullptr : &m.parent->transform, m.worldPositionStays);
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the hook, so Awake runs once at most, even if it leads back here.
    c.awoken_ = true;
    if (c.hooks_ & kHookAwake) Guard(&c, "Awake", [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    MarkLive(c, true);
    // A component switched off and on again before its start is still queued, and must not be
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
    // Comes last, so that a hook which disables its own component finds it live and
    // DisableComponent can undo the marking.
    if (c.hooks_ & kHookOnEnable) Guard(&c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    // OnDisable thus runs only for a component that was enabled before.
    if (!c.live_) return;
    c.live_ = false;
    MarkLive(c, false);
    if (c.hooks_ & kHookOnDisable) Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void World::OnComponentAttached(GameObject& object, Component& component) {
    JoinTypeList(component);
    if (component.hooks_ & kListedHooks) hooksDirty_ = true;
    // On an inactive object the component is only registered; Activate wakes it later.
    if (!object.activeInHierarchy_) return;
    WakeComponent(component);
    if (object.activeInHierarchy_ && component.enabled_) EnableComponent(component);
}

void World::OnEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        // Usually a no-op, since Activate wakes disabled components too. It matters when one
        // component's Awake enables a later one that the loop has not reached: that one still gets
        // Awake before OnEnable.
        WakeComponent(c);
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

}  // namespace twinhand
