/*
 * Steps the effects that have particles in flight, held as weak handles in an unordered list. Each
 * effect's slot_ is its index there, or -1 when it is out, so joining and leaving need no search.
 */
#include "engine/effects/particles.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/effects/particle_effect.h"

namespace twinhand {

Particles& Particles::In(World& world) {
    if (Particles* p = world.Find<Particles>()) return *p;
    return world.Add<Particles>(std::make_unique<Particles>());
}

void Particles::OnUpdate(float dt) {
    for (size_t i = 0; i < playing_.size();) {
        ParticleEffect* effect = playing_[i].Get();
        if (effect && effect->Step(dt)) {
            // Advances only when the effect stays; after RemoveAt the former last entry sits at i
            // and still needs its step.
            ++i;
        } else {
            if (effect) effect->slot_ = -1;
            RemoveAt(i);
        }
    }
}

void Particles::Join(ParticleEffect& effect) {
    if (effect.slot_ >= 0) return;
    effect.slot_ = static_cast<int>(playing_.size());
    playing_.emplace_back(&effect);
}

void Particles::Leave(ParticleEffect& effect) {
    if (effect.slot_ < 0) return;
    const auto slot = static_cast<size_t>(effect.slot_);
    effect.slot_ = -1;
    RemoveAt(slot);
}

void Particles::RemoveAt(size_t slot) {
    if (slot + 1 < playing_.size()) {
        // The last entry fills the gap, and its slot_ must follow or a later Leave would remove
        // another effect.
        playing_[slot] = std::move(playing_.back());
        if (ParticleEffect* moved = playing_[slot].Get()) moved->slot_ = static_cast<int>(slot);
    }
    playing_.pop_back();
}

}  // namespace twinhand
