#pragma once
// A designer's note on a level's root object for the level check (twinhand --check-levels): what
// the check accepts of this level. It does nothing while the game plays.
#include "engine/core/component.h"

namespace twinhand {

class LevelCheck : public Component {
public:
    // A level a player may finish without ever steering, like a tutorial: the check does not
    // count it as too easy when the idle player wins it.
    bool idlePlayerMayWin = false;
    // A level whose idea is a rush to the finish: the check does not warn about enemies spawned
    // in its last seconds.
    bool rushToFinish = false;
};

}  // namespace twinhand
