#pragma once
namespace twinhand {
class TypeRegistry;
// Registers the sound registry and its Sound record.
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace twinhand
