#pragma once
// Reflection of the core components, so content can set their fields.
#include "engine/content/type_registry.h"

namespace twinhand {

void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace twinhand
