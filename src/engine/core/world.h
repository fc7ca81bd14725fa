#pragma once
// The World runs one game: it owns the scene objects, calls component hooks in their order, runs
// timed routines and delayed calls, loads scenes (built by its SceneSource) and hosts the services.
//
// One frame (Frame(dt), world.cpp), in this order:
//   1. apply a pending scene load
//   2. advance the clock and poll the pointer
//   3. 0..n physics steps of 0.02 s: FixedUpdate hooks, then each service's OnPhysicsStep
//   4. pending Start hooks
//   5. services' OnUpdate, then Update hooks
//   6. timed routines that are due, then delayed calls that are due
//   7. services' OnTweens, then OnAnimators
//   8. LateUpdate hooks
//   9. services' OnRender
//  10. destroys that are due (deferred to here)
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_source.h"
#include "engine/core/service.h"
#include "engine/core/template_ref.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"

namespace twinhand {

class World {
public:
    World(const TypeLookup& types, Log& log, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    PointerState pointer;

    [[nodiscard]] Log& GetLog() const { return *log_; }
    [[nodiscard]] const TypeLookup& Types() const { return *types_; }

    // ---- services ----
    template <class S>
    S& Add(std::unique_ptr<S> service) {
        S& ref = *service;
        AddService(SlotOf<S>(), ref);
        owned_.push_back(std::move(service));
        return ref;
    }
    // Not owned: the caller keeps it alive for the world's lifetime.
    template <class S>
    S& Provide(S& service) {
        AddService(SlotOf<S>(), service);
        return service;
    }
    template <class S>
    [[nodiscard]] S* Find() const {
        const size_t slot = SlotOf<S>();
        return slot < slots_.size() ? static_cast<S*>(slots_[slot]) : nullptr;
    }
    template <class S>
    [[nodiscard]] S& Get() const {
        S* s = Find<S>();
        if (!s) MissingService(typeid(S).name());
        return *s;
    }

    // ---- objects ----
    // A new active object with no components, a root of the current scene or under parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of a template at the template's own placement (relative to parent when given), built
    // by the scene source; nullptr for an empty template or a world without a scene source.
    GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);
    // A copy placed at a world position and rotation, optionally under parent.
    GameObject* Instantiate(const TemplateRef& source, Vec3 position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or after delay seconds.
    void Destroy(GameObject& object, float delay = 0);
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] const std::vector<GameObject*>& Roots() const { return roots_; }
    [[nodiscard]] GameObject* FindObject(std::string_view name) const;
    [[nodiscard]] size_t ObjectCount() const { return objects_.size(); }
    // Calls f(T&) for every component of exactly type T in the world, active or not, in no set
    // order: a look at one kind of thing without walking the scene. f must not create or destroy
    // objects.
    template <class T, class F>
    void EachOfType(F&& f) const {
        if (const std::vector<Component*>* typeList = TypeListOf(typeid(T)))
            for (Component* c : *typeList) f(*static_cast<T*>(c));
    }
    // How many components of exactly type T the world holds, active or not.
    template <class T>
    [[nodiscard]] size_t CountOfType() const {
        const std::vector<Component*>* typeList = TypeListOf(typeid(T));
        return typeList ? typeList->size() : 0;
    }

    // ---- scenes ----
    // Where scenes and template copies come from (the content library); not owned: it outlives
    // the world or is replaced first.
    void SetSceneSource(const SceneSource* source) { scenes_ = source; }
    [[nodiscard]] const SceneSource* Scenes() const { return scenes_; }
    [[nodiscard]] bool HasScene(int buildIndex) const { return scenes_ && scenes_->HasScene(buildIndex); }
    // Replaces the current scene at the start of the next frame. An index with no scene logs one
    // warning and loads nothing (returns false).
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests); false when the index has no scene.
    bool LoadSceneNow(int buildIndex);
    [[nodiscard]] int ActiveSceneIndex() const { return activeScene_; }
    [[nodiscard]] int ScenesLoaded() const { return scenesLoaded_; }

    // ---- frame ----
    void SetPointerSource(PointerSource* source) { pointerSource_ = source; }
    void Frame(float dt);

    // ---- calls by name ----
    // Invokes a bindable operation by name now; false (with a warning) when the type has none.
    bool Invoke(Component& target, std::string_view operation, const OperationArg& arg = {});
    // The same after delay seconds of game time (Component::Invoke).
    void InvokeLater(Component& target, std::string_view operation, float delay);
    // Runs f as a callback of component c: a fault inside it is logged and ends only that callback.
    template <class F>
    void Guard(const Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportFault(c, what, e.what());
        }
    }
    void ReportFault(const Component* c, const char* what, const char* fault);

    // ---- used by the engine's own pieces ----
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    [[nodiscard]] size_t RunningRoutines() const;
    void OnActiveChanged(GameObject& object);
    // True when object may not leave its parent now because that parent's children are being
    // switched on or off: the move is then made once the walk is over (with a warning).
    bool DeferParentChange(GameObject& object, Transform* newParent, bool worldPositionStays);
    void OnParentChanging(GameObject& object, Transform* newParent);
    void OnParentChanged(GameObject& object);
    void OnComponentAttached(GameObject& object, Component& component);
    void OnEnabledChanged(Component& component);
    // Delivers a contact to every live component of object that takes it.
    void DeliverTriggerEnter(GameObject& object, Collider& other);
    void DeliverCollisionEnter(GameObject& object, const Collision& collision);
    // Errors met by the last scene load (references that could not be applied).
    [[nodiscard]] const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

    // ---- building object trees (for scene sources) ----
    // A tree is built in steps, so that component fields may reference any object in it: make the
    // root (BeginBuild), its children (BuildChild) and every component (BuildComponent); set the
    // fields; then FinishBuild the root. No hook of the tree runs before FinishBuild, and until
    // then the root stays out even when another tree's hooks switch it on or move it.
    struct ObjectSpec {
        std::string name;
        bool active = true;
        // Relative to the parent.
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        // How many components and children it will have, when known: room is made for them at once.
        size_t components = 0;
        size_t children = 0;
    };
    // The root of a new tree under parent (a root of the current scene when null).
    GameObject& BeginBuild(ObjectSpec spec, Transform* parent);
    GameObject& BuildChild(ObjectSpec spec, Transform& parent);
    // A new component of type (which must be a component type) on an object of a tree being built;
    // type outlives the world (a registry's descriptions do).
    Component& BuildComponent(GameObject& object, const TypeInfo& type);
    // Brings the tree in like a new object: Awake and OnEnable down the tree when it is active.
    void FinishBuild(GameObject& root);

private:
    struct ScheduledRoutine {
        Routine::Handle handle;
        Weak<Component> owner;
        Component* ownerRaw;
        double wakeTime;  // kUntilHolds with a wakeFrame: from then on, due once its Until holds
        std::uint64_t wakeFrame;
    };
    static constexpr double kUntilHolds = -1;
    struct DelayedCall {
        Weak<Component> target;
        std::string operation;
        double due;
    };
    struct DelayedDestroy {
        Weak<GameObject> object;
        double due;
    };
    struct DeferredParentChange {
        Weak<GameObject> object;
        Weak<GameObject> parent;  // empty with toRoot: the object becomes a root
        bool toRoot;
        bool worldPositionStays;
    };

    static size_t NextSlot();
    template <class S>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    void AddService(size_t slot, Service& service);
    // Runs one phase of every service, by index: a service may be added while a phase runs.
    template <class F>
    void EachService(F&& phase) {
        for (size_t i = 0; i < services_.size(); ++i) phase(*services_[i]);
    }
    [[noreturn]] static void MissingService(const char* name);

    void Activate(GameObject& object, bool parentActive);
    void Deactivate(GameObject& object);
    // Brackets a walk over object's children, so that hooks cannot pull a sibling out of the list
    // being walked; the outermost walk's end makes the moves that waited.
    void BeginChildWalk(const GameObject& object) { walkingChildren_.push_back(&object); }
    void EndChildWalk();
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    static constexpr std::uint32_t kListedHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
    [[nodiscard]] bool HasListedHooks(const GameObject& object) const;
    // A hook list in scene order, with a bit per entry that is set while the component is live:
    // a run reads the bits, not the components, so the many objects switched off (the levels not
    // in play, spare pooled objects) cost a bit each.
    struct HookList {
        std::vector<Component*> items;
        std::vector<std::uint64_t> live;
    };
    void RebuildHookLists();
    void CollectHooks(GameObject& object);
    void MarkLive(Component& c, bool live);
    void RunStarts();
    // Runs one hook over its list (rebuilt first when the scene changed), live started ones only.
    void RunListedHooks(const HookList& list, void (Component::*hook)(), const char* what);
    void ApplyPendingScene();
    void AdvanceClock(float dt);
    void RunPhysicsSteps(float dt);
    void RunRoutines();
    void RunDelayedCalls();
    void Resume(ScheduledRoutine& r);
    // Whether the Until a routine waits on holds; a test that throws ends the routine as a fault.
    [[nodiscard]] bool UntilHolds(ScheduledRoutine& r);
    void ProcessDestroys(bool all);
    void DestroyNow(GameObject& object);
    void DestroyTree(GameObject& object);
    void UnloadScene();
    GameObject& NewObject(std::string name);
    void Unregister(GameObject& object);
    [[nodiscard]] const std::vector<Component*>* TypeListOf(const std::type_info& type) const;
    void JoinTypeList(Component& c);
    void LeaveTypeList(Component& c);
    GameObject& NewBuiltObject(ObjectSpec spec, Transform* parent);
    GameObject* Copy(const TemplateRef& source, Transform* parent, const Vec3* position, const Quat* rotation);

    const TypeLookup* types_;
    Log* log_;
    // Faults seen since the scene loaded, by their warning line: a fault that repeats every frame
    // is written once and then at 10, 100, 1000... repeats, not sixty times a second.
    std::unordered_map<std::string, long long> faultRepeats_;
    const SceneSource* scenes_ = nullptr;
    PointerSource* pointerSource_ = nullptr;
    std::vector<Service*> slots_;
    std::vector<Service*> services_;
    std::vector<std::unique_ptr<Service>> owned_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::type_index, std::vector<Component*>> typeLists_;  // by exact type
    // The same lists by the description a component was made from: a pointer is hashed for
    // nothing, a type's name is not (a scene load files thousands of components).
    std::unordered_map<const TypeInfo*, std::vector<Component*>*> typeListsByInfo_;
    bool hooksDirty_ = true;
    HookList hookLists_[3];  // Update, LateUpdate, FixedUpdate
    std::vector<Weak<Component>> startQueue_, startBatch_;

    std::vector<ScheduledRoutine> routines_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<const GameObject*> walkingChildren_;
    // Scratch lists of the destroy walks (DestroyTree, DestroyNow), kept for their capacity.
    struct TreeVisit {
        GameObject* object;
        size_t begin;  // its children in the listed scratch start here
        size_t next;   // the next of them to visit
    };
    std::vector<Transform*> treeListed_;
    std::vector<TreeVisit> treeVisits_;
    std::vector<GameObject*> doomed_, doomStack_;
    std::vector<DeferredParentChange> deferredParents_;
    bool inRoutineStep_ = false;
    bool stopCurrent_ = false;
    Routine::Handle currentRoutine_;

    std::vector<std::string> loadErrors_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int scenesLoaded_ = 0;
    double fixedAccumulator_ = 0;
};

}  // namespace twinhand
