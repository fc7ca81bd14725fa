/*
 * Forwards a component's requests to its object's world, so they need an attached component:
 * object_ is null until GameObject::Attach sets it.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace twinhand {

Transform& Component::GetTransform() const { return object_->transform; }

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the world is told, so OnEnabledChanged finds the new value.
    enabled_ = enabled;
    object_->GetWorld().OnEnabledChanged(*this);
}

void Component::StartRoutine(Routine routine) { object_->GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { object_->GetWorld().StopRoutines(*this); }

void Component::Invoke(std::string_view operation, float delay) {
    object_->GetWorld().InvokeLater(*this, operation, delay);
}

// A type_ of null falls back to typeid's implementation-defined name.
std::string Component::TypeName() const { return type_ ? type_->name : typeid(*this).name(); }

}  // namespace twinhand
