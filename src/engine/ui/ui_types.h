#pragma once
// Reflection of the UI's component types (fields content can set, operations buttons can call).
namespace twinhand {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace twinhand
