#pragma once
// Bought upgrades seen on the gun: each upgrade has a list of parts (objects under the gun's
// model), and part i shows once that upgrade's stored level reaches 1 + i * levelsPerPart. A
// purchase (a stored level that rises while the scene runs) also pops model to popScale, easing
// back to its size at popDecay per second, so the card's press is answered on the gun at once.
// Checked after every frame. Looks only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class UpgradeLook : public Component {
public:
    std::vector<Weak<GameObject>> speedParts;
    std::vector<Weak<GameObject>> scoreParts;
    std::vector<Weak<GameObject>> cashParts;
    int levelsPerPart = 2;
    Weak<GameObject> model;  // popped at a purchase
    float popScale = 1.35f;
    float popDecay = 8;

    void LateUpdate() override;

private:
    bool seen_ = false;
    int levels_[3] = {0, 0, 0};
    float pop_ = 1;
    float modelScale_ = 1;
};

}  // namespace twinhand
