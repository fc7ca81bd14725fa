/*
 * Registers the Sound record and the AudioManager component, tying name strings to member
 * pointers.
 */
#include "audio/audio_types.h"

#include "audio/audio_manager.h"
#include "platform/core/field_rules.h"
#include "platform/core/type_registry.h"

namespace twinhand {

// The strings are what the registry knows the members by, so renaming a C++ member leaves them
// unchanged, while editing a string changes the registered name.
void RegisterAudioTypes(TypeRegistry& registry) {
    // `source` is made at run time and is not content.
    registry.Record<Sound>("Sound")
        .Field("name", &Sound::name)
        .Field("clip", &Sound::clip, FileNameIn("sounds"))
        .Field("volume", &Sound::volume)
        .Field("pitch", &Sound::pitch)
        .Field("loop", &Sound::loop)
        .Field("isSFX", &Sound::isSFX);

    registry.Component<AudioManager>("AudioManager")
        .Field("sounds", &AudioManager::sounds)
        .Operation("Play", &AudioManager::Play)
        .Operation("Stop", &AudioManager::Stop)
        .Operation("StopAll", &AudioManager::StopAll);
}

}  // namespace twinhand
