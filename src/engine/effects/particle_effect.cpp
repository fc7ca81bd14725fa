/*
 * Emits, moves and retires one effect's particles in a single vector kept in order of birth. Play
 * appends a burst and joins the world's Particles, which calls Step until it returns false.
 * Disabling leaves the simulation but keeps the particles, so enabling can resume them.
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/particles.h"

namespace twinhand {

void ParticleEffect::Awake() { Reserve(); }

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
    if (!particles_.empty()) Particles::In(GetWorld()).Join(*this);
}

void ParticleEffect::OnDisable() {
    // Find rather than In, so that leaving never creates a simulation.
    if (Particles* simulation = GetWorld().Find<Particles>()) simulation->Leave(*this);
}

size_t ParticleEffect::Limit() const {
    // With count 20, capacity 0 gives 60 and capacity 5 is raised to 20, so a whole burst fits.
    return static_cast<size_t>(capacity > 0 ? std::max(capacity, count) : std::max(count, 1) * 3);
}

void ParticleEffect::Reserve() {
    if (particles_.capacity() < Limit()) particles_.reserve(Limit());
}

void ParticleEffect::Play() {
    if (count <= 0) return;
    Reserve();  // a no-op unless the fields grew since Awake
    const size_t room = Limit();
    const size_t emit = std::min(static_cast<size_t>(count), room);
    // With a limit of 60, 50 alive and 20 to emit, the 10 oldest go first, and the pushes stay
    // within the reserved storage.
    if (particles_.size() + emit > room)
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<long>(particles_.size() + emit - room));
    const Vec3 origin = GetTransform().Position();
    for (size_t i = 0; i < emit; ++i) {
        // Uniform over the sphere: z uniform in -1..1, angle uniform around it.
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, 6.28318530718f);
        // Rounding may take 1 - z * z just below zero, which sqrt would turn into NaN.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vec3 direction{r * std::cos(angle), r * std::sin(angle), z};
        particles_.push_back({origin, direction * speed, 0, lifetime, size, color});
    }
    if (IsLive()) Particles::In(GetWorld()).Join(*this);
}

bool ParticleEffect::Step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // remove_if keeps the order, which Play relies on to drop the oldest.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    return !particles_.empty();
}

}  // namespace twinhand
