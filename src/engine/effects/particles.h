#pragma once
// The particle simulation of a world: steps every playing effect once a frame, before the Update
// hooks, so that effects come and go without touching the world's per-frame hook lists (a death
// burst is a new object with one effect). An effect joins while it is live and has particles in
// flight; it leaves when they have all died or it stops being live. The world gets its simulation
// from the first effect that plays in it.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/service.h"

namespace twinhand {

class ParticleEffect;
class World;

class Particles final : public Service {
public:
    // The world's simulation, added to the world on first use.
    static Particles& In(World& world);

    void OnUpdate(float dt) override;

    void Join(ParticleEffect& effect);
    void Leave(ParticleEffect& effect);
    [[nodiscard]] size_t Playing() const { return playing_.size(); }

private:
    void RemoveAt(size_t slot);

    std::vector<Weak<ParticleEffect>> playing_;
};

}  // namespace twinhand
