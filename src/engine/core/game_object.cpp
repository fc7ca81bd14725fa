/*
 * Records activity changes and newly attached components on the object first, then tells its
 * world, which therefore sees the updated state.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace twinhand {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, const std::type_info& type) {
    // Stays valid after the move below, since components_ holds pointers and not the components
    // themselves.
    Component& c = *component;
    c.object_ = this;
    c.hooks_ = hooks;
    c.type_ = world_->Types().Find(std::type_index(type));
    components_.push_back(std::move(component));
    componentHooks_ |= hooks;
    world_->OnComponentAttached(*this, c);
}

std::string GameObject::Path() const {
    std::string path = name;
    // Each ancestor's name is prepended, so the root ends up first.
    for (const Transform* p = transform.Parent(); p; p = p->Parent()) path = p->Object().name + "/" + path;
    return path;
}

}  // namespace twinhand
