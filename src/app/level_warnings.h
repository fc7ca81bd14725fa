#pragma once
// The level check's warnings: what a designer most likely did not mean, though the level may
// still pass. Each names the level and the object, and says what to do. They do not change the
// check's verdict.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace twinhand {

class Spawner;

// Of one level object as the game shows it, after the scene's first frame: enemies and gates
// standing off every road of the level, and a listed level that is never reached (it stays
// hidden under an inactive parent, or it has no finishing line to reach).
[[nodiscard]] std::vector<std::string> PlacementWarnings(const GameObject& level);

// Of the game scene: level objects (the objects that hold a rig) that GameManager.levels does
// not list, so the game never plays them.
[[nodiscard]] std::vector<std::string> SceneWarnings(const World& world);

// Watches one run of a level, frame by frame from its scene's load to its end, for pools that
// hand out copies still in use and for crowd spawners that spawn just before the finish.
class RunWarnings {
public:
    // Spawns this close to the finish (seconds of game time) end runs at the last second.
    static constexpr double kLateSpawnSeconds = 5;

    // Call after every frame of the run.
    void AfterFrame(const World& world);
    // What was seen, once the run is over. rushToFinish: the level's LevelCheck note says late
    // spawns are its idea, so they are not warned about.
    [[nodiscard]] std::vector<std::string> Warnings(bool rushToFinish) const;

private:
    struct PoolSeen {
        std::string tag;
        int size = 0;
        long long takenOver = 0;
        double firstAt = 0;  // seconds into the level of the first copy taken over
    };
    struct SpawnerSeen {
        Weak<Spawner> spawner;
        std::string path;
        int count = 0;
        std::vector<double> spawnedAt;  // seconds into the level of each spawn
    };

    bool started_ = false;
    bool ended_ = false;
    bool completed_ = false;
    double startedAt_ = 0;
    double finishAt_ = 0;  // seconds into the level at the finishing line
    std::vector<PoolSeen> pools_;
    std::vector<SpawnerSeen> spawners_;
};

}  // namespace twinhand
