/*
 * Describes three component types to a TypeRegistry, tying quoted field and operation names to
 * member pointers. Some fields also carry a rule: a file name in a given folder, an integer range,
 * or a check of its own. RegisterServiceTypes does it all in one pass and keeps no state besides
 * what it hands to the registry.
 */
#include "platform/services/services_types.h"

#include "platform/content/field_rules.h"
#include "platform/content/type_registry.h"
#include "platform/services/animator.h"
#include "platform/services/audio_source.h"
#include "platform/services/particle_effect.h"

namespace twinhand {

namespace {
// Particles of one effect: its storage is made up front (three bursts' worth unless capacity says
// otherwise), so these bound its memory to under 1 MB.
constexpr int kMostParticlesPerPlay = 5000;
// Three times kMostParticlesPerPlay: 3 * 5000 = 15000. Change the two together to keep that ratio.
constexpr int kMostParticlesKept = 15000;
}  // namespace

void RegisterServiceTypes(TypeRegistry& registry) {
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, FileNameIn("sounds"))
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitchVariation", &AudioSource::pitchVariation)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);

    // The quoted name and the method may differ: "SetTrigger" is bound to Animator::Trigger, so
    // renaming the method need not change the registered name.
    registry.Component<Animator>("Animator")
        .Field("controller", &Animator::controller, FileNameIn("animators"),
               [](const Json& v, CheckContext& ctx) {
                   // An empty name is answered here with an empty string and never reaches
                   // CheckController.
                   const std::string name = v.get<std::string>();
                   return name.empty() ? std::string() : ctx.CheckController(name);
               })
        .Operation("SetTrigger", &Animator::Trigger)
        .Operation("Disable", &Animator::Disable);

    registry.Component<ParticleEffect>("ParticleEffect")
        .Field("count", &ParticleEffect::count, IntegerIn(0, kMostParticlesPerPlay))
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("size", &ParticleEffect::size)
        .Field("color", &ParticleEffect::color)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("capacity", &ParticleEffect::capacity, IntegerIn(0, kMostParticlesKept))
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Operation("Play", &ParticleEffect::Play);
}

}  // namespace twinhand
