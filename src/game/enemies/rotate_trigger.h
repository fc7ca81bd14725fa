#pragma once
// Makes a marker pulse: from before its first frame, the local scale on z and/or x goes to 1 and
// back (1 s each way, endless yoyo), each axis on its own loop.
#include "engine/core/component.h"

namespace twinhand {

class RotateTrigger : public Component {
public:
    bool scaleZ = false;
    bool scaleX = false;

    void Start() override;
};

}  // namespace twinhand
