#include "platform/services/services_types.h"

#include "platform/core/type_registry.h"
#include "platform/services/animator.h"
#include "platform/services/audio_source.h"
#include "platform/services/particle_effect.h"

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

    registry.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Operation("SetTrigger", &Animator::Trigger)
        .Operation("Disable", &Animator::Disable);

    registry.Component<ParticleEffect>("ParticleEffect")
        .Field("count", &ParticleEffect::count)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("size", &ParticleEffect::size)
        .Field("color", &ParticleEffect::color)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("capacity", &ParticleEffect::capacity)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Operation("Play", &ParticleEffect::Play);
}

}  // namespace twinhand
