#include "engine/effects/effects_types.h"

#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/effects/particle_effect.h"

namespace twinhand {

namespace {
// Particles of one effect: its storage is made up front (three bursts' worth unless capacity says
// otherwise), so these bound its memory to under 1 MB.
constexpr int kMostParticlesPerPlay = 5000;
constexpr int kMostParticlesKept = 15000;
}  // namespace

void RegisterEffectsTypes(TypeRegistry& registry) {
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
