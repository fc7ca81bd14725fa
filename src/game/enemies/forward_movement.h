#pragma once
// Moves its object at constant speed along (Forward) or against (Backward) its own facing, every
// frame while the level runs and wantToMove is set.
#include "engine/core/component.h"

namespace twinhand {

enum class SelectManager { Forward = 0, Backward = 1 };

class ForwardMovement : public Component {
public:
    float moveSpeed = 0;  // units per second
    bool wantToMove = false;
    SelectManager MoveType = SelectManager::Forward;

    void Update() override;
};

}  // namespace twinhand
