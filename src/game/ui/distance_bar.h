#pragma once
// The bar of the in-game screen that shows how far the finish is: its fill image runs from 0 at
// the start of the level to 1 at the finishing line. The rig is the main camera's parent, the
// finish the live FinishingLine. With turns on the way the straight line to the finish is
// shorter than the road, so the fill is the road travelled over the road travelled plus that
// line: it reaches 1 at the line and never moves back. Looks only.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

class Image;

class DistanceBar : public Component {
public:
    Weak<Image> fill;
    float travelled = 0;  // run time: road travelled by the rig since the level started
    float shown = 0;      // run time: the fill drawn, never less than before

    void LateUpdate() override;

private:
    bool tracking_ = false;
    Vec3 last_{0};
};

}  // namespace twinhand
