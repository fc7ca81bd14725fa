#pragma once
// What the analytics events say about the level in play, read from the game when an event is
// written: the level's index and name, the coin total, how far along the road the rig is (the
// in-game distance bar) and the game time.
#include "engine/analytics/analytics.h"
#include "engine/core/world.h"

namespace twinhand {

[[nodiscard]] EventContext LevelEventContext(World& world);

}  // namespace twinhand
