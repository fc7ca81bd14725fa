/*
 * Describes the audio source to the type registry: its public fields by name, with a file-name
 * rule for the sounds folder on clip, and Play and Stop as operations.
 */
#include "engine/audio/audio_source_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"

namespace twinhand {

void RegisterAudioSourceTypes(TypeRegistry& registry) {
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, FileNameIn("sounds"))
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitchVariation", &AudioSource::pitchVariation)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace twinhand
