#pragma once
// Reflection of the effects module's component types (fields and bindable operations).
namespace twinhand {

class TypeRegistry;
void RegisterEffectsTypes(TypeRegistry& registry);

}  // namespace twinhand
