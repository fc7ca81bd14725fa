#pragma once
// Watches the game from outside, frame by frame, to report each level: which level object is
// played, when it ends and how, how many shots were fired and enemies killed. It only reads.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace twinhand {

class ObstaclesDamage;

struct LevelReport {
    int level = 0;
    std::string object;
    bool completed = false;
    long long frames = 0;
    long long shots = 0;
    long long kills = 0;
    int coins = 0;
};

class LevelObserver {
public:
    explicit LevelObserver(World& world) : world_(&world) {}
    // Call after every frame. Returns true when a level has just been reported (its line is in
    // Report()): that is when the scene after a finished level loads.
    bool AfterFrame();
    // The level that ended but has not been reported yet (the run stops before the next load).
    bool Flush();
    [[nodiscard]] const LevelReport& Report() const { return report_; }
    [[nodiscard]] std::string Line() const;
    // Seconds of game time the current level has run (or, before it starts, its scene has).
    [[nodiscard]] double LevelSeconds() const;

private:
    void BeginScene();
    void Watch();

    World* world_;
    int scenesSeen_ = 0;
    bool ended_ = false;
    bool started_ = false;
    double startedAt_ = 0;
    double sceneAt_ = 0;
    LevelReport current_;
    LevelReport report_;
    struct Watched {
        Weak<ObstaclesDamage> enemy;
        bool wasActive;
    };
    static constexpr long long kRescanFrames = 30;
    std::vector<Watched> enemies_, fresh_;
    size_t objectCount_ = 0;
    long long scannedAt_ = 0;
    double lastShotClock_ = 0;
};

}  // namespace twinhand
