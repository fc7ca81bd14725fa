#pragma once
// The coin volley of the level complete panel, purely visual (the coins are paid elsewhere): each
// Animate copies amount coins at this element's position, bursts each to a random point within
// xYOffset at z coinZPos (out-back, 0.3..0.6 s), then flies it linearly to destinaion (0.25..0.5
// s) and destroys it there. Random draws per coin, in order: x, y, burst time, flight time.
// With animateCashPanel every arriving coin pops cashPanel to 1.2 x its scale, decaying at 20 per
// second; the panel is put back exactly at its base once the volley's last coin has arrived.
//
// With callOnStart, the component plays one volley by itself waitTimeOnStart seconds after its
// first frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class RectTransform;

class CoinsReward : public Component {
public:
    TemplateRef rewardPrefab;        // a UI element
    Weak<RectTransform> destinaion;  // read once per coin, when the coin is made
    Weak<GameObject> parent;         // the coins are placed under it
    int amount = 0;
    float coinZPos = 100;
    float xYOffset = 15;
    bool callOnStart = false;
    float waitTimeOnStart = 0.15f;
    bool animateCashPanel = false;
    Weak<GameObject> cashPanel;
    float multiplier = 1;  // run time: current pop factor of cashPanel
    int counter = 0;       // run time: coins arrived since the pop routine began

    void Start() override;

    void Animate();

private:
    Routine CallOnStart();
    Routine AnimatePanel();
};

}  // namespace twinhand
