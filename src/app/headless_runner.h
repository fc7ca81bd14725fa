#pragma once
// The headless game: no window, no GPU, no sound device; a fixed frame step; the autoplay bot (or
// a replay) on the pointer. Prints one line per level:
//   level=7 object=<level object name> result=completed|failed frames=N shots=N kills=N coins=N
// (coins: the stored total after the level) and returns 0. Returns 1 with one error line when the
// game cannot go on: a level that ends before it starts or at once after every reload, or no
// level line in 600 s of game time (across scene reloads). A stop signal returns its exit code.
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace twinhand {

int RunHeadless(World& world, const Options& options, Log& log);

}  // namespace twinhand
