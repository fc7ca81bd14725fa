#pragma once
// Reflection of the renderer's component types (fields content can set).
namespace twinhand {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace twinhand
