#pragma once
// What a level is built from, read off its live object tree for the level check: the gameplay
// component types placed in it (the rig, which every level has, left out), the markers it uses by
// tag, the bullets its gun fires and, when it has hand-overs, how the gun is tossed.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"

namespace twinhand {

struct LevelUsage {
    std::string name;
    // Distinct and in a fixed order: component types by name, then "marker <tag>", then
    // "bullets plain|player", then "toss quick|slow".
    std::vector<std::string> features;
    int smallEnemies = 0, mediumEnemies = 0, bigEnemies = 0;  // placed in the level itself
    bool idlePlayerMayWin = false;                            // its LevelCheck note
    bool rushToFinish = false;                                // its LevelCheck note
    bool slowSign = false;  // a "SlowDown" zone is signed "SLOW" (so it must not speed enemies up)
};

// engineTypes: a registry of the engine layer's types only, whose components are not gameplay.
[[nodiscard]] LevelUsage SurveyLevel(const GameObject& level, const TypeRegistry& engineTypes);

}  // namespace twinhand
