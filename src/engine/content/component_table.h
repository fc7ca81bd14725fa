#pragma once
// The reference table of every component and record type content can use, in Markdown, made
// from the registration itself: each field with the value content writes and its default, and
// the bindable operations. The component reference of docs/content.md is this table
// (twinhand --list-components).
#include <string>

#include "engine/content/type_registry.h"

namespace twinhand {

[[nodiscard]] std::string ComponentTable(const TypeRegistry& registry);

}  // namespace twinhand
