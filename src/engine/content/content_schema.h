#pragma once
// The JSON Schema (draft 2020-12) of every content file: the scene index, scenes, templates,
// animator controllers and music scores, with every component type, field, value type, range and
// enumeration taken from the type registries, so it cannot drift from what the loader accepts (the
// scores' part is written out by hand; their loader checks ranges too). An editor given it
// (a file's "$schema" key, or its own settings) completes and checks fields as one types. The
// loader checks more than the schema can say: references, template and file names, conditions
// between fields.
#include "engine/content/type_registry.h"

namespace twinhand {

// components: the registry scenes and templates are checked against; version: the game's.
[[nodiscard]] Json ContentSchema(const TypeRegistry& components, const std::string& version);

}  // namespace twinhand
