#pragma once
namespace twinhand {
class TypeRegistry;
// Registers the game flow components (game and level managers, level end triggers, scene loading).
void RegisterFlowTypes(TypeRegistry& registry);
}  // namespace twinhand
