// The destroy queue: objects destroyed during a frame go at its end, delayed ones when due.
#include "engine/core/world.h"

#include <algorithm>
#include <vector>

namespace twinhand {

void World::Destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Weak<GameObject>(&object), time.time + delay});
        return;
    }
    object.destroying_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform.parent_) {
        log_->Warning(object.Path() + ": only a root object can be kept across scene loads");
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneIndex_ = -1;
        for (Transform* c : o->transform.children_) stack.push_back(&c->Object());
    }
}

void World::DestroyTree(GameObject& object) {
    // Children before their parent, each object's children as they were when the walk reached it
    // (an OnDestroy may move objects about). The walk borrows the world's scratch lists, so that
    // tearing down a scene takes nothing from the heap per object.
    std::vector<Transform*> listed;
    std::vector<TreeVisit> visits;
    listed.swap(treeListed_);
    visits.swap(treeVisits_);
    const auto enter = [&](GameObject& o) {
        const size_t begin = listed.size();
        listed.insert(listed.end(), o.transform.children_.begin(), o.transform.children_.end());
        visits.push_back({&o, begin, begin});
    };
    enter(object);
    while (!visits.empty()) {
        TreeVisit& visit = visits.back();
        if (visit.next < listed.size()) {
            enter(listed[visit.next++]->Object());
            continue;
        }
        GameObject& done = *visit.object;
        listed.resize(visit.begin);
        visits.pop_back();
        for (auto& c : done.components_) {
            if (c->routineCount_ > 0) StopRoutines(*c);
            if (c->awoken_ && (c->hooks_ & kHookOnDestroy)) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    listed.swap(treeListed_);
    visits.swap(treeVisits_);
}

void World::DestroyNow(GameObject& object) {
    object.destroying_ = true;
    Deactivate(object);
    DestroyTree(object);
    if (object.transform.parent_)
        object.transform.DetachFromParent();
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    // Delete the subtree (in scratch lists, which a nested destroy leaves alone).
    std::vector<GameObject*> doomed, stack;
    doomed.swap(doomed_);
    stack.swap(doomStack_);
    stack.push_back(&object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        for (Transform* c : o->transform.children_) stack.push_back(&c->Object());
    }
    stack.swap(doomStack_);
    for (GameObject* o : doomed) {
        o->transform.children_.clear();
        o->transform.parent_ = nullptr;
        if (o->componentHooks_ & kListedHooks) hooksDirty_ = true;
    }
    for (GameObject* o : doomed) Unregister(*o);
    doomed.clear();
    doomed.swap(doomed_);
}

void World::Unregister(GameObject& object) {
    for (const auto& c : object.components_) LeaveTypeList(*c);
    const size_t i = object.index_;
    if (i >= objects_.size() || objects_[i].get() != &object) return;
    std::swap(objects_[i], objects_.back());
    objects_[i]->index_ = i;
    objects_.pop_back();
}

void World::ProcessDestroys(bool all) {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        if (!d.object) {
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else if (all || time.time + Time::kTolerance >= d.due) {
            GameObject* o = d.object.Get();
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
            Destroy(*o);
        } else {
            ++i;
        }
    }
    while (!destroyQueue_.empty()) {
        std::vector<Weak<GameObject>> batch;
        batch.swap(destroyQueue_);
        for (Weak<GameObject>& o : batch) {
            // A child queued with its parent is already gone with it.
            if (o) DestroyNow(*o);
        }
    }
}

}  // namespace twinhand
