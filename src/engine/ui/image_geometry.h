#pragma once
// The triangles that draw a UI image in its rectangle (local canvas pixels), with texture
// coordinates from (0, 0) at the image's bottom left to (1, 1) at its top right. Kept apart from
// the renderer so that the shapes of fills and slices can be checked without a GPU.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace twinhand {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

// The whole image, or the part a fill method keeps (amount is clamped to 0..1).
void FillTriangles(const UiRect& rect, FillMethod method, float amount, int origin, bool clockwise,
                   std::vector<UiVertex>& out);
// Nine-sliced: corners of border canvas pixels keep their size (shrunk to fit a small rect);
// borderUv is the same border as a fraction of the image.
void SlicedTriangles(const UiRect& rect, float border, float borderUv, std::vector<UiVertex>& out);

}  // namespace twinhand
