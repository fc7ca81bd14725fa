#pragma once
// Reflection of the physics components, so content can set their fields.
namespace twinhand {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace twinhand
