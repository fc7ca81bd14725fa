#pragma once
// Reflection of the animation module's component types (fields and bindable operations).
namespace twinhand {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace twinhand
