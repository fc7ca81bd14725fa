#pragma once
// Reflection of the physics components, so content can set their fields.
#include "platform/core/type_registry.h"

namespace twinhand {

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace twinhand
