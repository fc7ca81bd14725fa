#pragma once
// Components: the behaviour attached to scene objects.
//
// Hooks, and when the world calls them (each only for types that override it; the set of hooks a
// type uses is worked out when the component is added, not per frame):
//   Awake        once, when the object is first active in the hierarchy (deferred while inactive)
//   OnEnable     each time the component becomes enabled on an active object (after Awake)
//   Start        once, in the frame's first-frame step, before the first Update, only while live
//   FixedUpdate  every physics step (0.02 s), in scene order
//   Update       every frame, in scene order
//   LateUpdate   every frame after all Updates, routines, tweens and animators
//   OnTriggerEnter / OnCollisionEnter   when a contact starts (see physics)
//   OnDisable    when it stops being live (disabled, object deactivated, destroyed)
//   OnDestroy    once, when its object is destroyed, if it had woken
// Scene order: depth first, children after parents, components in authored order. Components
// created during a step join from the next step on.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace twinhand {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

enum Hook : std::uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookOnDisable = 1u << 2,
    kHookStart = 1u << 3,
    kHookUpdate = 1u << 4,
    kHookLateUpdate = 1u << 5,
    kHookFixedUpdate = 1u << 6,
    kHookTriggerEnter = 1u << 7,
    kHookCollisionEnter = 1u << 8,
    kHookOnDestroy = 1u << 9,
};

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnDestroy() {}

    [[nodiscard]] GameObject& Object() const { return *object_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;

    // Enabled flag of the component itself (an object's activity is separate).
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    [[nodiscard]] bool IsLive() const { return live_; }

    // Starts a timed routine owned by this component: its first step runs now, inside this call.
    // It ends when it returns or when this component's object is deactivated or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls one of this component's bindable operations by name after delay seconds of game time.
    void Invoke(std::string_view operation, float delay);

    [[nodiscard]] const TypeInfo* Type() const { return type_; }
    [[nodiscard]] std::string TypeName() const;
    [[nodiscard]] std::uint32_t Hooks() const { return hooks_; }

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    int routineCount_ = 0;
    std::vector<Component*>* typeList_ = nullptr;  // the world's list of every component of its type
    size_t typeListSlot_ = 0;
    // Its places in the world's Update, LateUpdate and FixedUpdate lists when they were last built.
    std::uint32_t hookSlots_[3] = {~0u, ~0u, ~0u};
};

// The hooks a component type overrides, found at compile time: &T::Update names Component's
// member unless T (or a base between) declares its own.
template <class T>
constexpr std::uint32_t HooksOf() {
    static_assert(std::is_base_of_v<Component, T>, "HooksOf<T>: T must derive from Component");
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) m |= kHookAwake;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) m |= kHookOnEnable;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) m |= kHookOnDisable;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) m |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
        m |= kHookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) m |= kHookOnDestroy;
    return m;
}

}  // namespace twinhand
