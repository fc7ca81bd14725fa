#pragma once
// Fails the level when an object tagged "Enemy" enters this object's trigger: stops the gun's
// firing animation, switches the level state and stops the hands' shaking tweens. Every matching
// contact repeats the sequence, also after the level was completed.
#include "engine/core/component.h"

namespace twinhand {

class GameOverCheck : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace twinhand
