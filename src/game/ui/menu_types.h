#pragma once
// Reflection of the menu components (fields content can set, operations buttons can call).
namespace twinhand {

class TypeRegistry;
void RegisterMenuTypes(TypeRegistry& registry);

}  // namespace twinhand
