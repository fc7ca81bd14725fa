#pragma once
// The size of the window's client area in window pixels: the unit of pointer positions (origin
// bottom left, y up). The window keeps it current; a world without this service (headless runs,
// tests) is taken to have the default portrait window.
#include "engine/core/math.h"
#include "engine/core/service.h"

namespace twinhand {

class World;

inline constexpr Vec2 kDefaultScreenSize{540, 960};
// The UI's reference canvas: the portrait phone screen the content is authored for.
inline constexpr Vec2 kReferenceCanvasSize{1080, 1920};

class Screen : public Service {
public:
    Vec2 size = kDefaultScreenSize;
};

[[nodiscard]] Vec2 ScreenSize(const World& world);
// Reference-canvas pixels per window pixel across the screen's width: pointer travel times this
// is the same on every screen size for the same swipe (1 on a 1080-pixel-wide screen).
[[nodiscard]] float ReferencePixelsPerScreenPixel(const World& world);

}  // namespace twinhand
