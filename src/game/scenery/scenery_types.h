#pragma once
namespace twinhand {
class TypeRegistry;
// Registers the levels' scenery (themes, road dressing) and the game's names for the palette slots.
void RegisterSceneryTypes(TypeRegistry& registry);
}  // namespace twinhand
