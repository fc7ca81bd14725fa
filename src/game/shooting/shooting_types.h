#pragma once
namespace twinhand {
class TypeRegistry;
// Registers the shooting components (pools, the gun, player and plain bullets, bounce walls).
void RegisterShootingTypes(TypeRegistry& registry);
}  // namespace twinhand
