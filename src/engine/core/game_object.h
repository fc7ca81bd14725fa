#pragma once
// Scene objects: name, tag, layer, activity, a transform and components. Objects are created and
// destroyed through their World, which owns them; everyone else holds Weak<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace twinhand {

class World;

class GameObject : public Trackable {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    Transform transform{*this};

    [[nodiscard]] World& GetWorld() const { return *world_; }
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    // Itself and all its parents active.
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component of type T (Awake/OnEnable run at once when the object is active).
    template <class T>
    T& AddComponent() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(std::move(owned), HooksOf<T>(), typeid(T));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth first from this object; inactive objects only with includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform.Children()) child->Object().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform.Parent() ? &o->transform.Parent()->Object() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Marked for destruction at the end of this frame.
    [[nodiscard]] bool IsDestroying() const { return destroying_; }
    // Build index of the scene it belongs to; -1 once it survives scene loads.
    [[nodiscard]] int SceneIndex() const { return sceneIndex_; }
    // "Root/Child/Leaf", for messages.
    [[nodiscard]] std::string Path() const;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, const std::type_info& type);

    World* world_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentHooks_ = 0;  // the hooks of its components, together (they are never taken off)
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the world has brought it in
    bool destroying_ = false;
    bool suspended_ = false;  // being built: activation waits for the whole tree
    int sceneIndex_ = 0;
    size_t index_ = 0;  // slot in the world's object list
};

}  // namespace twinhand
