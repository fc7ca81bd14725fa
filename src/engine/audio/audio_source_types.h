#pragma once
// Reflection of the audio module's component types (fields and bindable operations).
namespace twinhand {

class TypeRegistry;
void RegisterAudioSourceTypes(TypeRegistry& registry);

}  // namespace twinhand
