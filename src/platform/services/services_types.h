#pragma once
// Reflection of the services module's component types (fields and bindable operations).
namespace twinhand {

class TypeRegistry;
void RegisterServiceTypes(TypeRegistry& registry);

}  // namespace twinhand
