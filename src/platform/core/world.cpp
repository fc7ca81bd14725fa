/*
 * Runs a tree of game objects frame by frame and decides when the hooks of their components are
 * called. objects_ owns the objects; roots_, child lists, rosters and hook lists hold plain
 * pointers that must be dropped or rebuilt before their next use. Structural changes are mostly
 * put off: a scene request waits for the next frame, Start calls wait in startQueue_, and destroys
 * wait for the end of the frame. Frame fixes the order: scene load, physics steps, starts,
 * updates, routines and delayed calls, tweens, animators, late updates, rendering, destroys.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/content/blueprint.h"
#include "platform/content/content_library.h"
#include "platform/core/require.h"

namespace twinhand {

namespace {
// Slack for comparing summed times. Frame steps are floats, so fifty steps of 0.02f add up to
// about 0.99999998; without the slack, something due at 1.0 would run a frame late.
constexpr double kTimeEpsilon = 1e-6;
}

World::World(const TypeRegistry& types, Log& log, std::uint64_t seed) : random(seed), types_(&types), log_(&log) {}

World::~World() {
    // Components may reach services while being destroyed, so objects go first.
    for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyNow(*root);
    // A coroutine handle does not free its frame when it goes away, so routines that are still
    // suspended have to be destroyed by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    services_.clear();
    slots_.clear();
    while (!owned_.empty()) owned_.pop_back();  // later services may use earlier ones
}

// ---- services ----

size_t World::NextSlot() {
    static size_t next = 0;
    return next++;
}

// One service may fill several slots, for instance under different types. services_ lists it once,
// in order of first registration, so it gets each frame callback once.
void World::AddService(size_t slot, Service& service) {
    if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
    slots_[slot] = &service;
    if (std::find(services_.begin(), services_.end(), &service) == services_.end()) services_.push_back(&service);
}

void World::MissingService(const char* name) {
    throw Fault(std::string("the world has no service ") + name + "; add it before the scene loads");
}

// ---- objects ----

GameObject& World::NewObject(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->sceneIndex_ = activeScene_;
    // index_ is the object's place in objects_, which lets Unregister remove it without a search.
    // The object is not yet in roots_ or under a parent; the caller links it.
    o->index_ = objects_.size();
    objects_.push_back(std::move(owned));
    return *o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject* o = &NewObject(std::move(name));
    if (parent) {
        o->transform.parent_ = parent;
        parent->children_.push_back(&o->transform);
        o->sceneIndex_ = parent->Object().sceneIndex_;
    } else {
        roots_.push_back(o);
    }
    Activate(*o, parent ? parent->Object().activeInHierarchy_ : true);
    return *o;
}

GameObject* World::FindObject(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name == name && !o->destroying_) return o.get();
    return nullptr;
}

// Must run while parent_ still holds the old parent, since that tells whether the object is in
// roots_ now. A root that stays a root moves to the end of the list.
void World::OnParentChanging(GameObject& object, Transform* newParent) {
    if (!object.transform.parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    if (!newParent) roots_.push_back(&object);
    // The hook lists follow the order of the tree, so a move makes them stale even though no
    // component came or went.
    if (HasListedHooks(object)) hooksDirty_ = true;
}

// Runs once the new parent is in place. Activate and Deactivate return at once if the object is
// already in the wanted state, so a move between two active parents calls no hooks.
void World::OnParentChanged(GameObject& object) {
    if (Transform* p = object.transform.parent_) object.sceneIndex_ = p->Object().sceneIndex_;
    const bool parentActive = object.transform.parent_ ? object.transform.parent_->Object().activeInHierarchy_ : true;
    if (parentActive && object.activeSelf_ && !object.suspended_)
        Activate(object, true);
    else if (object.activeInHierarchy_)
        Deactivate(object);
}

void World::OnActiveChanged(GameObject& object) {
    const Transform* p = object.transform.parent_;
    const bool parentActive = p ? p->Object().activeInHierarchy_ : true;
    if (object.activeSelf_)
        Activate(object, parentActive);
    else
        Deactivate(object);
}

// Switches on an object and those descendants whose own activeSelf_ is set. It does nothing for an
// object that is already active, being destroyed, or still suspended by Build, so callers need not
// check first.
void World::Activate(GameObject& object, bool parentActive) {
    if (object.destroying_ || object.suspended_) return;
    if (!parentActive || !object.activeSelf_ || object.activeInHierarchy_) return;
    // Set before the hooks run, because the loops below use it as their stop signal: a hook that
    // deactivates the object clears it through Deactivate. Both loops go by index, as a hook may
    // add components or children while they run.
    object.activeInHierarchy_ = true;
    // Components may deactivate their own object from Awake or OnEnable; stop when they do.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        WakeComponent(c);
        if (object.activeInHierarchy_ && c.enabled_) EnableComponent(c);
    }
    for (size_t i = 0; i < object.transform.children_.size() && object.activeInHierarchy_; ++i)
        Activate(object.transform.children_[i]->Object(), true);
}

// Leaves activeSelf_ alone, so children that were on by themselves come back when the parent does.
// The flag is cleared before the hooks, which makes a nested call from OnDisable return at once.
void World::Deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    object.activeInHierarchy_ = false;
    for (auto& c : object.components_) {
        DisableComponent(*c);
        // Routines end with the activity of the object, even for a component that was disabled
        // already. Disabling only the component does not stop them.
        if (c->routineCount_ > 0) StopRoutines(*c);
    }
    // By index, like Activate: no copy of the child list, so switching pooled objects off takes
    // nothing from the heap.
    for (size_t i = 0; i < object.transform.children_.size(); ++i) Deactivate(object.transform.children_[i]->Object());
}

void World::WakeComponent(Component& c) {
    if (c.awoken_) return;
    // Marked before the hook runs, so that Awake is called once even if it causes its own object
    // to be activated again.
    c.awoken_ = true;
    if (c.hooks_ & kHookAwake) Guard(&c, "Awake", [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    // startQueued_ keeps a component that is switched off and on again before its Start from
    // entering the queue twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
    if (c.hooks_ & kHookOnEnable) Guard(&c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (c.hooks_ & kHookOnDisable) Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

// The component must be complete and linked to its object here. On an inactive object it is only
// enrolled, and Activate wakes it later.
void World::OnComponentAttached(GameObject& object, Component& component) {
    Enroll(component);
    if (component.hooks_ & kListedHooks) hooksDirty_ = true;
    if (!object.activeInHierarchy_) return;
    // Awake may switch the object off, so activity is tested again before enabling.
    WakeComponent(component);
    if (object.activeInHierarchy_ && component.enabled_) EnableComponent(component);
}

void World::OnEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        WakeComponent(c);
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

// Destroys at the end of the frame, or at the first end of frame after the delay has passed. Until
// then the object keeps running its hooks, but FindObject no longer returns it once destroying_ is
// set. Several delayed requests for one object do no harm: the first one due wins and the others
// find their handle empty.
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
    // Scene index -1 is what UnloadScene spares. It tests roots only, but the whole tree is
    // marked, so that a child which later becomes a root is kept too.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneIndex_ = -1;
        for (Transform* c : o->transform.children_) stack.push_back(&c->Object());
    }
}

void World::DestroyTree(GameObject& object) {
    // Walks a copy, because an OnDestroy hook may change the child list. Children get OnDestroy
    // before their parent.
    for (Transform* child : std::vector<Transform*>(object.transform.children_)) DestroyTree(child->Object());
    for (auto& c : object.components_) {
        if (c->routineCount_ > 0) StopRoutines(*c);
        // A component that never got Awake gets no OnDestroy either.
        if (c->awoken_ && (c->hooks_ & kHookOnDestroy)) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    }
}

// Takes an object down at once, in steps that rely on each other: OnDisable for the tree, then
// OnDestroy while parents and children can still be reached, then unlinking, and only then
// deletion.
void World::DestroyNow(GameObject& object) {
    object.destroying_ = true;
    Deactivate(object);
    DestroyTree(object);
    if (object.transform.parent_)
        object.transform.DetachFromParent();
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    // Delete the subtree, children first.
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        for (Transform* c : o->transform.children_) stack.push_back(&c->Object());
    }
    for (GameObject* o : doomed) {
        // Links inside the subtree are cut before any deletion, so no transform still points to an
        // object that has been freed.
        o->transform.children_.clear();
        o->transform.parent_ = nullptr;
        // The hook lists hold raw pointers to these components and must be rebuilt before they are
        // run again.
        for (const auto& c : o->components_)
            if (c->hooks_ & kListedHooks) hooksDirty_ = true;
    }
    for (GameObject* o : doomed) Unregister(*o);
}

void World::Unregister(GameObject& object) {
    for (const auto& c : object.components_) Unenroll(*c);
    const size_t i = object.index_;
    if (i >= objects_.size() || objects_[i].get() != &object) return;
    // The last object fills the gap, so removal takes constant time. With five objects, removing
    // index 1 moves the one at 4 to 1 and updates its index_. The order of objects_ is therefore
    // not the order of creation.
    std::swap(objects_[i], objects_.back());
    objects_[i]->index_ = i;
    objects_.pop_back();
}

// Finds components by their exact dynamic type; objects of a derived class are in a roster of
// their own. The result is null if the type was never enrolled, and may be an empty list after
// removals.
const std::vector<Component*>* World::RosterOf(const std::type_info& type) const {
    const auto it = rosters_.find(std::type_index(type));
    return it == rosters_.end() ? nullptr : &it->second;
}

void World::Enroll(Component& c) {
    std::vector<Component*>& roster = rosters_[std::type_index(typeid(c))];
    // The component keeps the address of its roster, so rosters_ must be a map that does not move
    // its values when it grows.
    c.roster_ = &roster;
    c.rosterSlot_ = roster.size();
    roster.push_back(&c);
}

void World::Unenroll(Component& c) {
    // Clearing roster_ first makes a second call harmless. The last entry then takes over the
    // freed slot; if the component is itself the last one, it is written onto itself and popped.
    std::vector<Component*>* roster = std::exchange(c.roster_, nullptr);
    if (!roster) return;
    Component* last = roster->back();
    (*roster)[c.rosterSlot_] = last;
    last->rosterSlot_ = c.rosterSlot_;
    roster->pop_back();
}

// Moves delayed destroys that are due into the queue, then empties the queue. With all set,
// delayed ones go whatever their due time. Removed entries are replaced by the last one, so i
// stays put to look at the replacement.
void World::ProcessDestroys(bool all) {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        if (!d.object) {
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else if (all || time.time + kTimeEpsilon >= d.due) {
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
        // OnDestroy hooks may call Destroy, which appends to destroyQueue_. Swapping the queue out
        // keeps the loop's vector still, and the outer loop picks up the additions.
        batch.swap(destroyQueue_);
        for (Weak<GameObject>& o : batch) {
            // A child queued with its parent is already gone with it.
            if (o) DestroyNow(*o);
        }
    }
}

// ---- hooks ----

// The hook lists change only when a component that is on them comes, goes or moves in the scene
// order; effects and other objects without per-frame hooks leave them alone.
bool World::HasListedHooks(const GameObject& object) const {
    for (const auto& c : object.components_)
        if (c->hooks_ & kListedHooks) return true;
    for (const Transform* child : object.transform.children_)
        if (HasListedHooks(child->Object())) return true;
    return false;
}

// Collects components whether active or not; RunHooks skips those that are not live. Switching
// objects on and off therefore needs no rebuild.
void World::CollectHooks(GameObject& object) {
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

void World::RunHooks(const std::vector<Component*>& list, void (Component::*hook)(), const char* what) {
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Started is tested as well as live, so a new component gets no FixedUpdate or Update
        // before its Start.
        if (!c->live_ || !c->started_) continue;
        Guard(c, what, [&] { (c->*hook)(); });
    }
}

void World::RunStarts() {
    startBatch_.clear();
    // Components enabled by a Start hook land in the emptied startQueue_ and wait for the next
    // frame. Swapping also lets both vectors reuse their memory.
    startBatch_.swap(startQueue_);
    for (Weak<Component>& w : startBatch_) {
        Component* c = w.Get();
        if (!c) continue;
        // Cleared even if Start is skipped, so a component that was disabled in the meantime is
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        if (c->hooks_ & kHookStart) Guard(c, "Start", [&] { c->Start(); });
    }
    startBatch_.clear();
}

// Logs a repeated fault the first time and then at powers of ten, so a hook failing every frame
// does not flood the log. On the 57th time power stops at 100 and nothing is written; on the 100th
// the two match. The count belongs to the full text, so a different message starts anew.
void World::ReportFault(const Component* c, const char* what, const char* fault) {
    std::string line = c ? c->object_->Path() + ": " + c->TypeName() + "." + what + ": " + fault
                         : std::string(what) + ": " + fault;
    const long long seen = ++faultRepeats_[line];
    long long power = 1;
    while (power < seen && power <= LLONG_MAX / 10) power *= 10;
    if (seen == 1) log_->Warning(line);
    else if (seen == power) log_->Warning(line + " (seen " + std::to_string(seen) + " times)");
}

void World::DeliverTriggerEnter(GameObject& object, Collider& other) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Tested for each component in turn, since an earlier handler may have disabled a later
        // one.
        if ((c->hooks_ & kHookTriggerEnter) && c->live_)
            Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    }
}

void World::DeliverCollisionEnter(GameObject& object, const Collision& collision) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if ((c->hooks_ & kHookCollisionEnter) && c->live_)
            Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
    }
}

// ---- calls ----

bool World::Call(Component& target, std::string_view operation, const OperationArg& arg) {
    const OperationInfo* op = target.type_ ? target.type_->FindOperation(operation) : nullptr;
    if (!op) {
        log_->Warning(target.object_->Path() + ": " + target.TypeName() + " has no operation '" + std::string(operation) +
                      "'");
        return false;
    }
    OperationArg value = arg;
    // Bindings authored with a number call int and float operations alike.
    if (op->argKind == 3 && std::holds_alternative<int>(arg)) value = static_cast<float>(std::get<int>(arg));
    if (op->argKind == 2 && std::holds_alternative<float>(arg)) value = static_cast<int>(std::get<float>(arg));
    // argKind is the index of the alternative in OperationArg, with 2 for int and 3 for float, as
    // the conversions above show. A float passed to an int operation loses its fraction: 2.9
    // arrives as 2.
    if (static_cast<int>(value.index()) != op->argKind) {
        log_->Warning(target.object_->Path() + ": " + target.TypeName() + "." + op->name +
                      " called with the wrong kind of argument");
        return false;
    }
    Guard(&target, op->name.c_str(), [&] { op->call(target, value); });
    return true;
}

void World::CallLater(Component& target, std::string_view operation, float delay) {
    // The name is copied, as the caller's view may not last until the call is due. The weak handle
    // lets the target be destroyed first, in which case the call is dropped.
    calls_.push_back({Weak<Component>(&target), std::string(operation), time.time + delay});
}

// ---- routines ----

void World::StartRoutine(Component& owner, Routine routine) {
    // From here the world owns the coroutine frame: it is destroyed on refusal, by Resume when it
    // finishes, or kept in routines_. The first step runs at once, inside the caller.
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner.object_->activeInHierarchy_) {
        log_->Warning(owner.object_->Path() + ": " + owner.TypeName() + ": a routine cannot start on an inactive object");
        h.destroy();
        return;
    }
    ScheduledRoutine r{h, Weak<Component>(&owner), &owner, 0, 0};
    // Counted before the first step, because Resume takes the count back if the routine finishes
    // in it.
    ++owner.routineCount_;
    Resume(r);
    if (r.handle) routines_.push_back(r);
}

void World::Resume(ScheduledRoutine& r) {
    Routine::Handle h = r.handle;
    h.resume();
    auto& p = h.promise();
    if (p.fault) {
        try {
            std::rethrow_exception(p.fault);
        } catch (const std::exception& e) {
            ReportFault(r.ownerRaw, "routine", e.what());
        }
        p.fault = nullptr;
    }
    if (h.done()) {
        h.destroy();
        r.handle = {};
        if (Component* c = r.owner.Get()) --c->routineCount_;
        return;
    }
    // A frame wait always gives a wakeFrame of at least 1, which leaves 0 free to mean a wait by
    // time. A routine that waits a frame during frame 7 gets wakeFrame 8.
    if (p.waitFrame) {
        r.wakeFrame = time.frameCount + 1;
        r.wakeTime = 0;
    } else {
        r.wakeFrame = 0;
        r.wakeTime = time.time + p.waitSeconds;
    }
}

// Handles are emptied but entries stay in the list, since RunRoutines may be walking it by index
// and erases empty ones at its end. A coroutine cannot be destroyed while it is executing, so the
// one now running is only flagged.
void World::StopRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r.handle && r.ownerRaw == &owner) {
            if (inRoutineStep_ && r.handle == currentRoutine_) {
                stopCurrent_ = true;  // destroyed once its step returns
                continue;
            }
            r.handle.destroy();
            r.handle = {};
        }
    }
    owner.routineCount_ = 0;
    if (inRoutineStep_ && stopCurrent_) owner.routineCount_ = 1;
}

size_t World::RunningRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return bool(r.handle); }));
}

void World::RunRoutines() {
    inRoutineStep_ = true;
    // The count is taken up front, so routines started during this pass are first considered in
    // the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduledRoutine& waiting = routines_[i];
        if (!waiting.handle) continue;
        if (!waiting.owner) {  // owner gone without stopping it
            waiting.handle.destroy();
            waiting.handle = {};
            continue;
        }
        const bool due = waiting.wakeFrame ? time.frameCount >= waiting.wakeFrame
                                           : time.time + kTimeEpsilon >= waiting.wakeTime;
        if (!due) continue;
        // A copy runs: the step may start routines, which moves the list. Only due ones are
        // copied (a copy of the owner's handle costs two atomic counts).
        ScheduledRoutine r = waiting;
        currentRoutine_ = r.handle;
        stopCurrent_ = false;
        Resume(r);
        if (stopCurrent_ && r.handle) {
            r.handle.destroy();
            r.handle = {};
            if (Component* c = r.owner.Get()) c->routineCount_ = 0;
        }
        currentRoutine_ = {};
        // Written back by index, as the reference taken above may dangle once the step has added
        // routines.
        routines_[i] = r;
    }
    inRoutineStep_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r.handle; }),
                    routines_.end());

    const size_t m = calls_.size();
    for (size_t i = 0; i < m && i < calls_.size(); ++i) {
        if (time.time + kTimeEpsilon < calls_[i].due) continue;
        // The entry is moved out and marked spent with a due time of -1 before the call, because
        // the operation may use CallLater and so reallocate calls_. Calls added here wait for the
        // next frame.
        DelayedCall call = std::move(calls_[i]);
        calls_[i].target.Reset();
        calls_[i].due = -1;
        if (Component* c = call.target.Get()) Call(*c, call.operation);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c.due < 0; }), calls_.end());
}

// ---- scenes ----

bool World::LoadScene(int buildIndex) {
    if (!content_ || !content_->Scene(buildIndex)) {
        log_->Warning("no scene with build index " + std::to_string(buildIndex) + " in the scene index; nothing loaded");
        return false;
    }
    pendingScene_ = buildIndex;
    return true;
}

void World::UnloadScene() {
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (root->sceneIndex_ != -1) Destroy(*root);
    ProcessDestroys(false);
    // Calls aimed at objects that were kept across the load remain.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c.target; }), calls_.end());
}

// The scene is looked up before anything is unloaded, so a bad index leaves the current scene as
// it is.
bool World::LoadSceneNow(int buildIndex) {
    const Blueprint* scene = content_ ? content_->Scene(buildIndex) : nullptr;
    if (!scene) {
        log_->Warning("no scene with build index " + std::to_string(buildIndex) + " in the scene index; nothing loaded");
        return false;
    }
    UnloadScene();
    // Set before Build, since NewObject stamps each object with it.
    activeScene_ = buildIndex;
    ++scenesLoaded_;
    loadErrors_.clear();
    faultRepeats_.clear();
    Build(*scene, nullptr, nullptr, nullptr, &loadErrors_);
    for (const std::string& e : loadErrors_) log_->Warning(e);
    return true;
}

// ---- frame ----

void World::Frame(float dt) {
    if (pendingScene_ >= 0) {
        // Cleared before loading, so a LoadScene call from an Awake in the new scene survives and
        // is served in the next frame.
        const int index = std::exchange(pendingScene_, -1);
        LoadSceneNow(index);
    }
    time.deltaTime = dt;
    time.time += dt;
    PointerState previous = pointer;
    if (pointerSource_) pointerSource_->Poll(previous, pointer);

    // Physics runs in whole steps and carries the rest over. A frame of 0.05 s makes two steps of
    // 0.02 and leaves 0.01 for the next frame.
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ + kTimeEpsilon >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        time.fixedTime += Time::kFixedStep;
        time.inFixedStep = true;
        const float frameDt = time.deltaTime;
        // Code that reads deltaTime within a physics step gets the step length; the frame's own
        // value is put back afterwards.
        time.deltaTime = Time::kFixedStep;
        RebuildHookLists();
        RunHooks(fixedList_, &Component::FixedUpdate, "FixedUpdate");
        EachService([](Service& s) { s.OnPhysicsStep(Time::kFixedStep); });
        time.deltaTime = frameDt;
        time.inFixedStep = false;
    }

    RunStarts();
    EachService([dt](Service& s) { s.OnUpdate(dt); });
    // Rebuilt again because starts and service updates may have added or moved components since
    // the physics steps.
    RebuildHookLists();
    RunHooks(updateList_, &Component::Update, "Update");
    RunRoutines();
    EachService([dt](Service& s) { s.OnTweens(dt); });
    EachService([dt](Service& s) { s.OnAnimators(dt); });
    RebuildHookLists();
    RunHooks(lateList_, &Component::LateUpdate, "LateUpdate");
    EachService([](Service& s) { s.OnRender(); });
    ProcessDestroys(false);
    ++time.frameCount;
}

}  // namespace twinhand
