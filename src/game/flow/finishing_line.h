#pragma once
// Completes the level when an object tagged "Finish" enters this object's trigger: stops the
// gun's firing animation, plays the finishing effects, switches the level state and stops the
// hands' shaking tweens. Every matching contact repeats the whole sequence.
#include "engine/core/component.h"

namespace twinhand {

class FinishingLine : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace twinhand
