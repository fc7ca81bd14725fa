#pragma once
namespace twinhand {
class TypeRegistry;
// Registers the player's hand steering, pointer grab and gun hand-over components.
void RegisterPlayerTypes(TypeRegistry& registry);
}  // namespace twinhand
