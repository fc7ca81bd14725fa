#pragma once
// Puts the game's services into a world, in the order their frame phases must run: physics,
// tweens, animators, then (with a window or a screenshot) the renderer, added by the caller.
#include <string>

#include "platform/core/world.h"

namespace twinhand {

struct ServiceOptions {
    std::string contentDir;
    std::string dataDir;       // settings.db and events.jsonl live here
    bool realDevices = false;  // SDL audio and haptics (a window run); silent and logged otherwise
};

// Fails (false, with a reason naming the file) only when the data directory cannot be used.
bool AddGameServices(World& world, Log& log, const ServiceOptions& options, std::string& error);

}  // namespace twinhand
