#include "platform/services/services_types.h"

#include "platform/core/type_registry.h"
#include "platform/services/audio_source.h"

namespace twinhand {

void RegisterServiceTypes(TypeRegistry& registry) {
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace twinhand
