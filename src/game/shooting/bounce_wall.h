#pragma once
// A wall player bullets bounce off (they recognise it by the tag "BounceWall"). Every frame it
// zeroes the velocity of the body on its own object so that no contact can push it.
#include "engine/core/component.h"

namespace twinhand {

class BounceWall : public Component {
public:
    bool left = false;  // not read by any logic

    void Update() override;
};

}  // namespace twinhand
