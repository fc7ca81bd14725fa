#pragma once
// Sound and touch feedback bound in content: plays a named sound and/or vibrates, both through
// the GameManager (so the sound-effects and vibration toggles apply), at one moment of its
// object's life chosen by `when`:
//   OnEnable   each time the object wakes (an effect template as it is made, a panel as it shows)
//   OnDisable  each time it stops (a flying coin as it lands and is destroyed)
//   OnTouch    each time its object meets a trigger contact tagged touchTag (a bullet hitting an
//              enemy, a gate the player's sensor passes)
//   OnCall     only when the operation Play is called (buttons, animator events)
// Play is also an operation for any mode.
//
// The vibration is one pulse of `vibrate` ms, or, with `pattern` given, that pulse followed by
// the pattern's pauses and pulses in turn (pause, pulse, pause, pulse... in ms), each pulse a call
// of its own so that the vibration toggle holds for all of them. Later pulses are timed in game
// time and end with the object (a coin destroyed as it lands buzzes once).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace twinhand {

enum class CueMoment { OnEnable = 0, OnDisable = 1, OnTouch = 2, OnCall = 3 };

class FeedbackCue : public Component {
public:
    std::string sound;         // a name of the sound registry; empty: no sound
    int vibrate = 0;           // milliseconds; 0: no vibration
    std::vector<int> pattern;  // after the first pulse: pause, pulse, pause, pulse... (ms)
    CueMoment when = CueMoment::OnEnable;
    std::string touchTag = "Enemy";

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    void Play();

private:
    Routine RestOfPattern();
};

}  // namespace twinhand
