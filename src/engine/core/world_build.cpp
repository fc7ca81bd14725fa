// Building object trees for scene sources (scene loads, template copies), and Instantiate.
#include <memory>
#include <utility>

#include "engine/core/world.h"

namespace twinhand {

// Writes the tree links and placement straight into the fields, without going through
// OnParentChanging or OnParentChanged. Both reserves are only hints, so a spec with zero counts
// still works.
GameObject& World::NewBuiltObject(ObjectSpec spec, Transform* parent) {
    GameObject& o = NewObject(std::move(spec.name));
    o.activeSelf_ = spec.active;
    o.components_.reserve(spec.components);
    o.transform.children_.reserve(spec.children);
    if (parent) {
        o.transform.parent_ = parent;
        parent->children_.push_back(&o.transform);
        // A child takes its parent's scene index, so a copy made under an object kept by
        // DontDestroyOnLoad carries -1 as well.
        o.sceneIndex_ = parent->Object().sceneIndex_;
    }
    o.transform.localPosition_ = spec.position;
    o.transform.localRotation_ = spec.rotation;
    o.transform.localScale_ = spec.scale;
    o.transform.MarkDirty();
    return o;
}

GameObject& World::BeginBuild(ObjectSpec spec, Transform* parent) {
    GameObject& o = NewBuiltObject(std::move(spec), parent);
    o.suspended_ = true;
    // With a parent, the object is already in that parent's children_. CollectHooks walks down
    // from roots_, so an object in neither list would never get its per-frame hooks.
    if (!parent) roots_.push_back(&o);
    return o;
}

GameObject& World::BuildChild(ObjectSpec spec, Transform& parent) { return NewBuiltObject(std::move(spec), &parent); }

Component& World::BuildComponent(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    ref.object_ = &object;
    ref.type_ = &type;
    ref.hooks_ = type.hooks;
    if (ref.hooks_ & kListedHooks) hooksDirty_ = true;
    object.components_.push_back(std::move(c));
    // The object holds the union of its components' hook bits. CollectHooks and HasListedHooks
    // test it first, so a bit missing here would keep the component off the Update lists.
    object.componentHooks_ |= ref.hooks_;
    // Must follow the type_ assignment, because JoinTypeList picks its lookup by that pointer.
    JoinTypeList(ref);
    return ref;
}

void World::FinishBuild(GameObject& root) {
    root.suspended_ = false;
    const Transform* parent = root.transform.parent_;
    // A root without a parent counts as having an active one, so only its own active flag matters.
    Activate(root, parent ? parent->Object().activeInHierarchy_ : true);
}

GameObject* World::Instantiate(const TemplateRef& source, Transform* parent) {
    return Copy(source, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const TemplateRef& source, Vec3 position, const Quat& rotation, Transform* parent) {
    return Copy(source, parent, &position, &rotation);
}

// Null position and rotation mean the template's own placement; the two Instantiate overloads pass
// either both or neither.
GameObject* World::Copy(const TemplateRef& source, Transform* parent, const Vec3* position, const Quat* rotation) {
    if (!source) return nullptr;
    if (!scenes_) {
        log_->Warning("the world has no scene source to copy a template from; set one with World::SetSceneSource");
        return nullptr;
    }
    return scenes_->BuildCopy(*this, source, parent, position, rotation);
}

}  // namespace twinhand
