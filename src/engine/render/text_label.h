#pragma once
// A text label in the 3D world (gate numbers, floating counters): the string drawn camera-facing
// at its object's position, height world units tall per line (times the object's scale).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class TextLabel : public Component {
public:
    std::string text;
    Color color;
    float height = 1;
    bool bold = true;
};

}  // namespace twinhand
