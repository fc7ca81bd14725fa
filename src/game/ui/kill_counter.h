#pragma once
// The in-game count of enemies killed this level, on a text label of its own object. Each Add
// (from the Impact of a kill's effect) raises it by one and pops the label to popScale, easing
// back to its authored size at popDecay per second. The count starts at 0 with every scene load.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Text;

class KillCounter : public Component {
public:
    Weak<Text> label;
    float popScale = 1.25f;
    float popDecay = 10;  // share of the remaining pop lost per second
    int kills = 0;        // run time

    void Awake() override;
    void Start() override { Show(); }
    void LateUpdate() override;

    void Add();

private:
    void Show();

    float pop_ = 1;
    float baseScale_ = 1;
};

}  // namespace twinhand
