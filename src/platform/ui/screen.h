#pragma once
// The size of the window's client area in window pixels: the unit of pointer positions (origin
// bottom left, y up). The window keeps it current; a world without this service (headless runs,
// tests) is taken to have the default portrait window.
#include "platform/core/math.h"
#include "platform/core/service.h"

namespace twinhand {

class World;

inline constexpr Vec2 kDefaultScreenSize{540, 960};

class Screen : public Service {
public:
    Vec2 size = kDefaultScreenSize;
};

[[nodiscard]] Vec2 ScreenSize(const World& world);

}  // namespace twinhand
