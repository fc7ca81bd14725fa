#pragma once
// The size of the window's client area in window pixels: the unit of pointer positions (origin
// bottom left, y up), and the safe-area insets: the strips at its edges that a notch, rounded
// corners or the system's bars may cover (zero on the desktop). The window keeps both current; a
// world without this service (headless runs, tests) is taken to have the default portrait window.
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/ui/rect_transform.h"

namespace twinhand {

class World;

inline constexpr Vec2 kDefaultScreenSize{540, 960};
// The UI's reference canvas: the portrait phone screen the content is authored for.
inline constexpr Vec2 kReferenceCanvasSize{1080, 1920};
// The reference of a landscape layout: the screen held sideways.
inline constexpr Vec2 kLandscapeReferenceCanvasSize{1920, 1080};
// Screens at least this much wider than tall have room beside the road's column for a landscape
// layout; squarer ones (a tablet held sideways) show the upright one.
inline constexpr float kLandscapeLayoutAspect = 1.5f;

struct ScreenInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
};

class Screen : public Service {
public:
    Vec2 size = kDefaultScreenSize;
    ScreenInsets insets;
};

[[nodiscard]] Vec2 ScreenSize(const World& world);
[[nodiscard]] ScreenInsets SafeAreaInsets(const World& world);
// Where the UI is laid out, in window pixels: the part of the screen that shows what a 9:16
// screen shows from side to side (all of a portrait phone, a column in the middle of one held
// sideways), less the safe-area insets.
[[nodiscard]] UiRect UiFrame(Vec2 screen, const ScreenInsets& insets);
// Where a landscape layout is laid out: the safe area, kept centred on the screen (and so on the
// road) by insetting both sides by the larger side inset.
[[nodiscard]] UiRect LandscapeUiFrame(Vec2 screen, const ScreenInsets& insets);
// Reference-canvas pixels per window pixel across the part of the screen that shows the road:
// pointer travel times this moves the hands as far across the picture on every screen size for
// the same swipe across it (1 on a 1080-pixel-wide portrait screen).
[[nodiscard]] float ReferencePixelsPerScreenPixel(const World& world);

}  // namespace twinhand
