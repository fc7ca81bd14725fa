#pragma once
// A UI image: a sprite (or plain colour) tinted by color, filling its RectTransform. As a fill
// image it draws only fillAmount (0..1) of itself, cut horizontally, vertically or radially.
//   fillOrigin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
//               radial 0 bottom, 1 right, 2 top, 3 left (the angle the fill starts from)
#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    Sprite sprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;  // takes pointer presses (and so blocks what lies under it)

    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1: a fill image never draws more than itself or less than nothing.
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    void Awake() override { SetFillAmount(fillAmount_); }

private:
    friend struct ImageFields;
    float fillAmount_ = 1;
};

// Content access to the private fill (clamped when the image wakes).
struct ImageFields {
    static float& FillAmount(Image& image) { return image.fillAmount_; }
};

}  // namespace twinhand
