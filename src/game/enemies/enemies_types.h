#pragma once
// Registers the enemies subsystem's components, their content fields and bindable operations.

namespace twinhand {

class TypeRegistry;

void RegisterEnemiesTypes(TypeRegistry& registry);

}  // namespace twinhand
