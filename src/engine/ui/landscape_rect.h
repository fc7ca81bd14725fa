#pragma once
// Where a UI element sits on a screen held sideways, written like its RectTransform. A canvas that
// has a landscape layout (Canvas::landscapeLayout) lays its tree out over the whole safe area of a
// wide screen; there an element with a LandscapeRect takes these anchors, pivot, position and size
// in place of its own, and gets its upright ones back when the screen turns upright again. Elements
// without one keep their placement in both.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class RectTransform;

class LandscapeRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Gives rect the placement for this orientation; true when that changed it (the element then
    // needs laying out again).
    bool Turn(RectTransform& rect, bool landscape);

private:
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement upright_{};
    bool turned_ = false;
};

}  // namespace twinhand
