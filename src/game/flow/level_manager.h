#pragma once
// The level state machine of the loaded scene. Each state change sets all three flags, then shows
// one of GameManager's four panels (hiding the others), then reports to analytics. Changes do not
// look at the current state: a later call always wins.
//
// Awake registers Instance (the last created wins). The flags are read every frame by the running
// parts of the game; only this class and the two level end triggers write them.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class LevelManager : public Component {
public:
    static inline Weak<LevelManager> Instance;
    bool levelStarted = false;
    bool levelCompleted = false;
    bool levelFailed = false;
    int kills = 0;  // enemies killed while the level ran (ObstaclesDamage counts each death)

    void Awake() override;

    void LevelStarted();
    void LevelCompleted();
    void LevelFailed();
};

}  // namespace twinhand
