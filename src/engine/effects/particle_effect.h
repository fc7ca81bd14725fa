#pragma once
// A playable burst of camera-facing sprites. Play() emits count particles from the object's world
// position in random directions; each flies at speed, falls by gravity and dies after lifetime
// seconds. Particles are simulated in the frame loop (by the world's Particles service, before
// the Update hooks, in game time), independent of rendering, so headless runs keep the same
// timing; the renderer only reads Live(). Particles of an effect that is not live stand still.
//
// Storage is allocated once (capacity particles, at least count); a Play that finds it full
// replaces the oldest particles, so playing never allocates.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace twinhand {

struct Particle {
    Vec3 position{0};  // world space
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleEffect : public Component {
public:
    int count = 20;
    float lifetime = 0.6f;  // seconds
    float speed = 3;        // units per second
    float size = 0.15f;     // world units, the sprite's side
    Color color;
    float gravity = 0;          // downward acceleration, units per second squared
    int capacity = 0;           // particles kept at once; 0: three bursts' worth
    bool playOnEnable = false;  // burst each time the effect comes on (effects made as copies)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    [[nodiscard]] bool IsAlive() const { return !particles_.empty(); }
    [[nodiscard]] std::span<const Particle> Live() const { return particles_; }

private:
    friend class Particles;
    [[nodiscard]] size_t Limit() const;
    void Reserve();
    // Ages and moves the particles by dt; false once none is left.
    bool Step(float dt);

    std::vector<Particle> particles_;  // the live ones, oldest first
    Random random_{0x5eed};            // its own stream: playing effects never shifts gameplay rolls
    int slot_ = -1;                    // place in the simulation's list while it is stepped
};

}  // namespace twinhand
