#pragma once
// Every component and record type the game's content can name.
#include "platform/core/type_registry.h"

namespace twinhand {

void RegisterAllTypes(TypeRegistry& types);

}  // namespace twinhand
