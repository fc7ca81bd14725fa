#pragma once
// Every component and record type the game's content can name.
#include "engine/content/type_registry.h"

namespace twinhand {

// The engine layer's types only (transforms, physics, rendering, UI, services).
void RegisterEngineTypes(TypeRegistry& types);
// The engine layer's types and the gameplay components.
void RegisterAllTypes(TypeRegistry& types);

}  // namespace twinhand
